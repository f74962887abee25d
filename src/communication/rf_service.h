#pragma once

#include "actual_data_series.h"
#include "heard_units.h"
#include "polling_scheduler.h"
#include "models/product_info.h"
#include "polled_products.h"
#include "serial/abstract_serial_port.h"
#include "serial_parser.h"
#include "utils/logging.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class PortDirectory;

// The one way to the units: owns the link to the dongle and hands the units' answers to the
// device model. Its parts each have one job: HeardUnits (the units heard, discovery and
// availability runs), PollingScheduler (the polling of the selected products), ActualDataSeries
// (the actual-data read series); every payload is built and read by its codec. Listeners are
// told when the product list changes or a run ends.
class RfService : public QObject, public SerialParserOwner
{
    Q_OBJECT

public:
    using PortFactory = std::function<std::unique_ptr<AbstractSerialPort>(SerialParserOwner &)>;
    // The first step on a newly heard product (its stored association or its candidates).
    using Determiner = HeardUnits::Determiner;
    using Clock = std::function<QDateTime()>;

    static constexpr int discoveryRunMs = HeardUnits::discoveryRunMs;
    RfService(PortFactory makePort, PolledProducts &products, Determiner determine, QObject *parent = nullptr);
    ~RfService() override;

    // The dongle on this system's serial ports (or on the one explicit path the directory holds).
    static std::unique_ptr<AbstractSerialPort> systemPort(SerialParserOwner &owner, std::unique_ptr<PortDirectory> directory);

    AbstractSerialPort &serialPort() { return *_serialPort; }
    HeardUnits &heardUnits() { return _heard; }
    void setClock(Clock clock) { _clock = std::move(clock); }

    // Finds and opens the dongle, then switches it to the RAMSES protocol.
    QCoro::Task<bool> connect();
    QCoro::Task<bool> disconnect();
    // At shutdown: lets go of the dongle without waiting and stops the polling.
    void destroy();

    // Products heard since start (or since the last reset), in the order first heard.
    QList<std::shared_ptr<ProductInfo>> products() const { return _heard.products(); }
    std::shared_ptr<ProductInfo> product(DeviceAddress address) const { return _heard.product(address); }
    bool isDiscovering() const { return _heard.isDiscovering(); }
    void resetProductList() { _heard.reset(); }

    bool startDeviceDiscovery(std::function<void()> onDone = {}) { return _heard.startDiscovery(std::move(onDone)); }
    bool sendAvailabilityCheck(QList<DeviceAddress> addresses, std::function<void()> onDone = {})
    {
        return _heard.startAvailabilityCheck(addresses, std::move(onDone));
    }
    bool joinRun(std::function<void()> onDone) { return _heard.joinRun(std::move(onDone)); }
    void stopDeviceDiscovery() { _heard.stop(); }

    // Single requests, each true once sent: a read of one setting by its tag, a write of one
    // setting (its answer reaches the product's table like any other), the unit's identify light.
    QCoro::Task<bool> createTaggedSettingReadRequest(DeviceAddress address, int index);
    QCoro::Task<bool> writeSettingValue(std::shared_ptr<ProductInfo> product, int index, double value);
    QCoro::Task<bool> identifyProduct(std::shared_ptr<ProductInfo> product);

    // The polling of the selected products and the actual-data series it reads with.
    PollingScheduler &polling() { return _polling; }
    const PollingScheduler &polling() const { return _polling; }
    ActualDataSeries &actualDataSeries() { return _series; }

signals:
    void changed();

private:
    // What the parser hands on: the units' identifications and answers.
    void updateProductList(DeviceAddress address, int value, int manufacturerSubId, int hardwareType,
                           int softwareVersion, int listVersion, const QString &name, int rssi,
                           std::optional<QDate> date) override;
    void handler2400RnpActualDataTypes(const Ramses2RFPacket &packet) override;
    void handler2401RnpActualDataValues(const Ramses2RFPacket &packet) override;
    void handler2410RnpSettingMessage(const Ramses2RFPacket &packet) override;
    void handler2411RnpSettingMessage(const Ramses2RFPacket &packet) override;

    // The product of an answer that may be taken: known, active, addressed to us where needed.
    std::shared_ptr<ProductInfo> answeringProduct(const Ramses2RFPacket &packet, bool seriesAnswer) const;

    Logger _logger{QStringLiteral("RfService")};
    PolledProducts &_productService;
    Clock _clock;
    std::unique_ptr<AbstractSerialPort> _serialPort;
    HeardUnits _heard;
    ActualDataSeries _series;
    PollingScheduler _polling;
    int _lastSettingIndex = -1;
};
