/*
 * Joins the dongle link to the device model along two separate paths. Requests go down as packets
 * through the port's command queue, and their result tells only that a packet was sent. Answers
 * arrive later through the parser's handler calls, which look up the sending product among the
 * heard units, then update its settings or feed the actual-data series.
 */
#include "rf_service.h"

#include "message_class.h"
#include "serial/dongle_serial_port.h"
#include "serial/serial_port_transport.h"
#include "utils/detached_task.h"

#include <QPointer>

// Members are built in the order the header declares them, and later parts hold on to earlier
// ones, so the port must stay ahead of the heard units, the series and the polling. The parts get
// a lambda that reads _clock at each call, so setClock() still reaches them after construction.
RfService::RfService(PortFactory makePort, PolledProducts &products, Determiner determine, QObject *parent)
    : QObject(parent)
    , _productService(products)
    , _clock([] { return QDateTime::currentDateTime(); })
    , _serialPort(makePort(*this))
    , _heard(*_serialPort, products, std::move(determine), [this] { return _clock(); })
    , _series(
          *_serialPort, [this] { return _clock(); },
          [this](DeviceAddress address) {
              const std::shared_ptr<ProductInfo> product = _heard.product(address);
              return product && _productService.wantsActualDataOf(*product);
          })
    , _polling(*_serialPort, products, _series)
{
    QObject::connect(&_heard, &HeardUnits::changed, this, &RfService::changed);
}

RfService::~RfService() = default;

std::unique_ptr<AbstractSerialPort> RfService::systemPort(SerialParserOwner &owner,
                                                          std::unique_ptr<PortDirectory> directory)
{
    return std::make_unique<DongleSerialPort>(owner, std::move(directory), std::make_unique<SerialPortTransport>());
}

QCoro::Task<bool> RfService::connect()
{
    const bool opened = co_await _serialPort->connect();
    if (!opened)
        co_return false;
    // The selection frame can only be written to an open port; the result tells that it was
    // written, not that the dongle replied.
    const bool selected = co_await _serialPort->selectRamsesProtocol();
    co_return selected;
}

QCoro::Task<bool> RfService::disconnect()
{
    const bool done = co_await _serialPort->disconnect();
    co_return done;
}

void RfService::destroy()
{
    // Started before the signals are cut, so listeners still hear the state change to closing, but
    // not the later one to closed. The qualified call below is QObject's own, which drops every
    // connection to the port's signals; the plain name would be the port's coroutine.
    runDetached(disconnect());
    _serialPort->QObject::disconnect();
    _polling.stopAll();
}

// ---- product list ---------------------------------------------------------------------------

void RfService::updateProductList(DeviceAddress address, int, int manufacturerSubId, int hardwareType,
                                  int softwareVersion, int listVersion, const QString &name, int rssi,
                                  std::optional<QDate> date)
{
    // The parser calls this synchronously and cannot wait, so the task runs on by itself.
    runDetached(_heard.heard(address, manufacturerSubId, hardwareType, softwareVersion, listVersion, name, rssi, date));
}

// ---- requests -------------------------------------------------------------------------------

QCoro::Task<bool> RfService::createTaggedSettingReadRequest(DeviceAddress address, int index)
{
    return _polling.readSetting(address, index);
}

QCoro::Task<bool> RfService::writeSettingValue(std::shared_ptr<ProductInfo> product, int index, double value)
{
    const std::optional<QByteArray> payload = product->settings().getMessageDataTagWithValue(index, value);
    if (!payload)
        co_return false;
    Ramses2RFPacket packet = Ramses2RFPacket::createWrite(MessageClass::taggedSetting);
    packet.setAddressPhysical(_serialPort->ownAddress(), product->address());
    packet.addData(*payload);
    // The description carries the index, "SettingWriteD-T5" for 5, which keeps writes of different
    // settings apart when the queue looks for duplicates.
    const bool sent = co_await _serialPort->sendRamsesMessage(packet, QStringLiteral("SettingWriteD-T%1").arg(index));
    co_return sent;
}

QCoro::Task<bool> RfService::identifyProduct(std::shared_ptr<ProductInfo> product)
{
    Ramses2RFPacket packet = Ramses2RFPacket::createWrite(MessageClass::identify);
    packet.setAddressPhysical(_serialPort->ownAddress(), product->address());
    packet.addData(IdentifyCodec::encodeWrite());
    const bool sent = co_await _serialPort->sendRamsesMessage(packet, QStringLiteral("PageRequest"));
    co_return sent;
}

// ---- answers --------------------------------------------------------------------------------

std::shared_ptr<ProductInfo> RfService::answeringProduct(const Ramses2RFPacket &packet, bool seriesAnswer) const
{
    if (!packet.address0)
        return nullptr;
    const std::shared_ptr<ProductInfo> product = _heard.product(*packet.address0);
    if (!product || !_productService.isActiveProduct(*product))
        return nullptr;
    if (seriesAnswer) {
        // A series answer must be a non-empty response addressed to this dongle; a packet without
        // a second address fails the comparison too. Setting messages are taken more widely: an
        // information packet from an active product passes there but is refused for the series.
        if (packet.serviceType() != Ramses2RFPacket::response || packet.data.isEmpty()
            || packet.address1 != _serialPort->ownAddress())
            return nullptr;
    } else if (packet.serviceType() != Ramses2RFPacket::response
               && packet.serviceType() != Ramses2RFPacket::information) {
        return nullptr;
    }
    return product;
}

void RfService::handler2400RnpActualDataTypes(const Ramses2RFPacket &packet)
{
    if (const std::shared_ptr<ProductInfo> product = answeringProduct(packet, true))
        _series.typesAnswered(*product, packet);
}

void RfService::handler2401RnpActualDataValues(const Ramses2RFPacket &packet)
{
    if (const std::shared_ptr<ProductInfo> product = answeringProduct(packet, true))
        _series.valuesAnswered(*product, packet);
}

void RfService::handler2410RnpSettingMessage(const Ramses2RFPacket &packet)
{
    const std::shared_ptr<ProductInfo> product = answeringProduct(packet, false);
    // Without a product nothing is decoded, so the one check below covers both an unaccepted
    // sender and an undecodable payload.
    const std::optional<SettingReport> report = product ? SettingListCodec::decodeAnswer(packet.data) : std::nullopt;
    if (!report)
        return;
    product->settings().update(*report);
    _lastSettingIndex = report->index;
    _logger.fine(QStringLiteral("Setting[%1] %2").arg(_lastSettingIndex).arg(product->getFormattedSetting(_lastSettingIndex)));
}

void RfService::handler2411RnpSettingMessage(const Ramses2RFPacket &packet)
{
    const std::shared_ptr<ProductInfo> product = answeringProduct(packet, false);
    const std::optional<SettingReport> report = product ? TaggedSettingCodec::decodeAnswer(packet.data) : std::nullopt;
    if (!report)
        return;
    // writeSettingValue() leaves the table alone; a written value shows up once the unit's answer
    // is stored here.
    product->settings().update(*report);
    _lastSettingIndex = report->index;
    _logger.fine(QStringLiteral("Setting[%1] %2").arg(_lastSettingIndex).arg(product->getFormattedSetting(_lastSettingIndex)));
}
