#pragma once

#include "communication/rf_service.h"
#include "service/product_service.h"
#include "support/await_task.h"
#include "support/packet_bytes.h"
#include "support/recording_serial_port.h"

#include <QDateTime>
#include <QStringList>

// The RF service over a recording port with a clock of the test's own, and the product
// selection it polls.
struct ServiceFixture
{
    ProductService products;
    RecordingSerialPort *port = nullptr;
    QDateTime now = QDateTime(QDate(2026, 1, 1), QTime(12, 0));
    RfService service;

    // The side of the service the port hands the parsed packets to.
    SerialParserOwner &radio() { return service; }

    // determine: the first step on a newly heard unit, none by default.
    explicit ServiceFixture(RfService::Determiner determine = {})
        : service(
              [this](SerialParserOwner &owner) {
                  auto created = std::make_unique<RecordingSerialPort>(owner);
                  port = created.get();
                  return created;
              },
              products, std::move(determine))
    {
        service.setClock([this] { return now; });
        port->commandQueue().start();
    }
    std::shared_ptr<ProductInfo> hear(qint64 address)
    {
        awaitTask(service.heardUnits().heard(DeviceAddress(address), 0x11, 18, 1, 3, "unit", -50, std::nullopt));
        return service.product(DeviceAddress(address));
    }
    // Answer packets as a unit sends them to the dongle.
    Ramses2RFPacket answer(qint64 from, int messageClass, const QByteArray &data, quint8 header = 0x3C) const
    {
        QByteArray bytes(1, char(header));
        for (const DeviceAddress a : {DeviceAddress(from), port->ownAddress()})
            for (int i = 0; i < 3; ++i)
                bytes.append(char(a.getIndex(i)));
        bytes.append(char(messageClass >> 8));
        bytes.append(char(messageClass & 0xFF));
        bytes.append(char(data.size()));
        bytes.append(data);
        return Ramses2RFPacket(-50, PacketBytes::withChecksum(bytes));
    }
    // A unit polled for actual data whose 49 one-byte values need a series of two requests.
    std::shared_ptr<ProductInfo> pollable(qint64 address)
    {
        const auto product = hear(address);
        products.selectProduct(product, ProductService::defaultChannel, {}, true);
        product->dataLog().updateTypes(QByteArray(49, char(0x00)));
        return product;
    }
    void startValues(const std::shared_ptr<ProductInfo> &product)
    {
        service.actualDataSeries().requestValues(port->ownAddress(), product->address(),
                                                 product->dataLog().types(), true);
    }
    // The 0x2401 requests sent, as "unit data".
    QStringList valueRequests() const
    {
        QStringList requests;
        for (const Ramses2RFPacket &packet : port->sentPackets()) {
            if (packet.messageClass == 0x2401)
                requests.append(packet.address1->lowerHex() + ' ' + QString::fromLatin1(packet.data.toHex()));
        }
        return requests;
    }
};
