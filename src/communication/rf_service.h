#pragma once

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

// The one way to the units: owns the link to the dongle, keeps the products heard on the
// radio, runs discovery and availability checks, polls the selected products' settings and
// actual data, and hands the answers to the device model. Listeners are told when the product
// list changes or a discovery or availability run ends.
class RfService : public QObject, public SerialParserOwner
{
    Q_OBJECT

public:
    using PortFactory = std::function<std::unique_ptr<AbstractSerialPort>(SerialParserOwner &)>;
    // The first step on a newly heard product (its stored association or its candidates).
    using Determiner = std::function<QCoro::Task<>(std::shared_ptr<ProductInfo>)>;
    using Clock = std::function<QDateTime()>;

    static constexpr int discoveryPeriodMs = 500;
    static constexpr int discoveryRunMs = 5000;
    static constexpr int availabilityRunMs = 1000;
    // A run's listener hears of its end this much later, after the list was cleaned.
    static constexpr int runEndNoticeMs = 100;
    // A product heard again within this time is not announced again.
    static constexpr int reannounceAfterSecs = 2;
    // During a run, products not heard for this long (and not selected) leave the list.
    static constexpr int forgetAfterSecs = 10;
    // The settings period: this much per polled setting plus the base, at least the minimum.
    static constexpr int settingPollMs = 210;
    static constexpr int settingsBaseMs = 1000;
    static constexpr int settingsMinimumMs = 5000;
    // After the first settings pass, the period follows the selection this much later.
    static constexpr int settingsRescheduleMs = 150;
    static constexpr int defaultActualDataIntervalMs = 2000;
    // Kept free at the end of each product's share of the actual-data period.
    static constexpr int actualDataSpareMs = 100;
    // How long the types request gets before the values are asked for.
    static constexpr int typesAnswerWaitMs = 150;
    static constexpr int maxSeriesBytes = 48;
    // A series request sent this long ago without an answer counts as lost; one still waiting
    // in the command queue (behind settings reads) counts as lost only after the longer time.
    static constexpr int seriesAnswerTimeoutMs = 1000;
    static constexpr int seriesQueueTimeoutMs = 10000;

    RfService(PortFactory makePort, PolledProducts &products, Determiner determine, QObject *parent = nullptr);
    ~RfService() override;

    // The dongle on this system's serial ports (or on the one explicit path the directory holds).
    static std::unique_ptr<AbstractSerialPort> systemPort(SerialParserOwner &owner, std::unique_ptr<PortDirectory> directory);

    AbstractSerialPort &serialPort() { return *_serialPort; }
    void setClock(Clock clock) { _clock = std::move(clock); }

    // Finds and opens the dongle, then switches it to the RAMSES protocol.
    QCoro::Task<bool> connect();
    QCoro::Task<bool> disconnect();
    // At shutdown: lets go of the dongle without waiting and stops the polling.
    void destroy();

    // Products heard since start (or since the last reset), in the order first heard.
    QList<std::shared_ptr<ProductInfo>> products() const;
    std::shared_ptr<ProductInfo> product(DeviceAddress address) const { return _products.value(address); }
    bool isDiscovering() const { return _discovering; }
    void resetProductList();

    bool startDeviceDiscovery(std::function<void()> onDone = {});
    bool sendAvailabilityCheck(QList<DeviceAddress> addresses, std::function<void()> onDone = {});
    void stopDeviceDiscovery();

    QCoro::Task<bool> createTaggedSettingReadRequest(DeviceAddress address, int index);
    QCoro::Task<bool> writeSettingValue(std::shared_ptr<ProductInfo> product, int index, double value);
    QCoro::Task<bool> identifyProduct(std::shared_ptr<ProductInfo> product);
    void create2400ActualDataTypesReadRequest(DeviceAddress sender, DeviceAddress address, bool restart);
    void create2401ActualDataValuesReadRequest(DeviceAddress sender, DeviceAddress address, const QByteArray &types,
                                               bool restart);

    QCoro::Task<> requestSetting(std::shared_ptr<ProductInfo> product, QList<int> indices);
    QCoro::Task<> requestActualData(std::shared_ptr<ProductInfo> product);
    void startSettings();
    void stopSettings();
    void rescheduleSettingsTick();
    void updateActualDataInterval(int ms);
    void stopActualData();
    int actualDataIntervalMs() const { return _actualDataIntervalMs; }
    int settingsPeriodMs() const { return _settingDataScheduler.interval(); }
    // Whether a polling timer runs: only while a product is selected and polling is not paused.
    bool isPolling() const;
    // max(210 ms per polled setting + 1 s, 5 s).
    static int settingsPeriodFor(int settingCount);

    void updateProductList(DeviceAddress address, int value, int manufacturerSubId, int hardwareType,
                           int softwareVersion, int listVersion, const QString &name, int rssi,
                           std::optional<QDate> date) override;
    void handler2400RnpActualDataTypes(const Ramses2RFPacket &packet) override;
    void handler2401RnpActualDataValues(const Ramses2RFPacket &packet) override;
    void handler2410RnpSettingMessage(const Ramses2RFPacket &packet) override;
    void handler2411RnpSettingMessage(const Ramses2RFPacket &packet) override;

    QCoro::Task<> updateProductListAsync(DeviceAddress address, int manufacturerSubId, int hardwareType,
                                         int softwareVersion, int listVersion, QString name, int rssi,
                                         std::optional<QDate> date);

signals:
    void changed();

private:
    QCoro::Task<> settingsTick();
    QCoro::Task<> actualDataTick();
    void schedulePollingUpdate();
    void updatePolling();
    void endRun(std::function<void()> onDone);
    void cleanOldProducts();
    // The product of an answer that may be taken: known, active, addressed to us where needed.
    std::shared_ptr<ProductInfo> answeringProduct(const Ramses2RFPacket &packet, bool seriesAnswer) const;

    Logger _logger{QStringLiteral("RfService")};
    PolledProducts &_productService;
    Determiner _determine;
    Clock _clock;
    std::unique_ptr<AbstractSerialPort> _serialPort;
    QList<DeviceAddress> _order;
    QHash<DeviceAddress, std::shared_ptr<ProductInfo>> _products;
    QHash<DeviceAddress, QDateTime> _lastSeen;
    bool _discovering = false;
    QTimer _discoveryTimer;
    QTimer _discoveryEndTimer;
    QTimer _actualDataScheduler;
    QTimer _settingDataScheduler;
    int _actualDataIntervalMs = defaultActualDataIntervalMs;
    // Paused by a screen (stopSettings, stopActualData) until it resumes them.
    bool _settingsPaused = false;
    bool _actualDataPaused = false;
    bool _pollingUpdatePending = false;
    // One 0x2400 or 0x2401 read series of one product. Each product keeps its own: with several
    // products or a short interval the series of different products would otherwise run through
    // one offset and mix their answers.
    struct ReadSeries
    {
        enum class Request { none, queued, sent };
        int offset = 0;       // next index to ask for
        QByteArray buffer;    // the answers so far, without their leading byte
        bool running = false; // asked for and not yet handed on
        Request request = Request::none; // where its latest request is
        QDateTime since;      // when that request was queued or sent
        quint64 requestNumber = 0;
    };
    // Whether a tick's restart of the series begins anew. Not while a request of it is waiting
    // or its answer is due: the answer would be taken for the first of the new series (and a new
    // request would merge with the waiting one in the queue).
    bool restartSeries(ReadSeries &series) const;
    void sendSeriesRequest(ReadSeries &series, bool types, DeviceAddress address, Ramses2RFPacket packet,
                           QString description);
    QCoro::Task<> awaitSeriesRequest(bool types, DeviceAddress address, quint64 number, Ramses2RFPacket packet,
                                     QString description);
    // The series of an answer's product with the answer taken in; none outside a series.
    static ReadSeries *seriesAnswered(QHash<DeviceAddress, ReadSeries> &all, const ProductInfo &product,
                                      const Ramses2RFPacket &packet);
    QHash<DeviceAddress, ReadSeries> _typesSeries;
    QHash<DeviceAddress, ReadSeries> _valuesSeries;
    int _lastSettingIndex = -1;
};
