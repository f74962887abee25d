#pragma once

#include "models/product_info.h"
#include "utils/logging.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QTimer>

#include <memory>

class AbstractSerialPort;
class ActualDataSeries;
class PolledProducts;

// The polling of the selected products: their settings on one timer (a period that grows with
// the settings polled), their actual data on another (the chosen interval, shared among the
// products). Both run only while something is selected for them and no screen has paused them,
// so an idle tool does not wake.
class PollingScheduler : public QObject
{
    Q_OBJECT

public:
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

    PollingScheduler(AbstractSerialPort &port, PolledProducts &selection, ActualDataSeries &series,
                     QObject *parent = nullptr);
    ~PollingScheduler() override;

    // One 0x2411 read of a setting by its index.
    QCoro::Task<bool> readSetting(DeviceAddress address, int index);
    QCoro::Task<> requestSetting(std::shared_ptr<ProductInfo> product, QList<int> indices);
    QCoro::Task<> requestActualData(std::shared_ptr<ProductInfo> product);

    void startSettings();
    void stopSettings();
    void rescheduleSettingsTick();
    void updateActualDataInterval(int ms);
    void stopActualData();
    // At shutdown.
    void stopAll();
    int actualDataIntervalMs() const { return _actualDataIntervalMs; }
    int settingsPeriodMs() const { return _settingsTimer.interval(); }
    bool isPolling() const { return _settingsTimer.isActive() || _actualDataTimer.isActive(); }
    // max(210 ms per polled setting + 1 s, 5 s).
    static int settingsPeriodFor(int settingCount);

private:
    QCoro::Task<> settingsTick();
    QCoro::Task<> actualDataTick();
    void scheduleUpdate();
    void update();

    Logger _logger{QStringLiteral("RfService")};
    AbstractSerialPort &_port;
    PolledProducts &_selection;
    ActualDataSeries &_series;
    QTimer _actualDataTimer;
    QTimer _settingsTimer;
    int _actualDataIntervalMs = defaultActualDataIntervalMs;
    // Paused by a screen (stopSettings, stopActualData) until it resumes them.
    bool _settingsPaused = false;
    bool _actualDataPaused = false;
    bool _updatePending = false;
};
