#pragma once

#include "models/product_info.h"
#include "utils/logging.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QSet>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

class AbstractSerialPort;
class ActualDataSeries;
class PolledProducts;

// The polling of the selected products: their settings on one timer (a period that grows with
// the settings polled), their actual data on another (the chosen interval, shared among the
// products). Both run only while something is selected for them and no screen has paused them,
// so an idle tool does not wake. Radio time is spent only on what is still selected: a pass over
// a unit's settings follows the selection as it goes, a queued read whose selection ended is
// dropped unsent, and no read of a unit's setting is queued while the same one waits or its
// answer is due.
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
    // After a setting read is sent, how long its answer counts as due.
    static constexpr int settingAnswerDueMs = 300;
    // A setting read this recently counts as current for a screen that asks for its settings.
    static constexpr int freshReadMs = 2000;

    PollingScheduler(AbstractSerialPort &port, PolledProducts &selection, ActualDataSeries &series,
                     QObject *parent = nullptr);
    ~PollingScheduler() override;

    // One 0x2411 read of a setting by its index; stillWanted as the command queue takes it.
    QCoro::Task<bool> readSetting(DeviceAddress address, int index, std::function<bool()> stillWanted = {});
    // One read of each of these settings that a selection still wants and that is not already
    // waiting, due or fresh (read within freshReadMs); done when the last is sent.
    QCoro::Task<> requestSetting(std::shared_ptr<ProductInfo> product, QList<int> indices);
    // The unit's types first where it has none; its values then follow the types answer.
    void requestActualData(const std::shared_ptr<ProductInfo> &product);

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
    // Whether actual-data reads go out at the interval.
    bool isPollingActualData() const { return _actualDataTimer.isActive(); }
    // max(210 ms per polled setting + 1 s, 5 s).
    static int settingsPeriodFor(int settingCount);
    // Whether a read of one of these settings went out to the unit less than radioMs ago.
    bool askedWithin(DeviceAddress address, const QSet<int> &indices, qint64 radioMs) const
    {
        return std::any_of(indices.begin(), indices.end(),
                           [&](int index) { return sentWithin(address, index, radioMs); });
    }

private:
    QCoro::Task<> settingsTick();
    // One read of every setting of the unit the selection wants, taken from the selection before
    // each read: one deselected meanwhile is skipped, one selected meanwhile is read too.
    QCoro::Task<> settingsPass(std::shared_ptr<ProductInfo> product);
    // Marks the read as queued and sends it while still wanted; once sent its answer is due for
    // settingAnswerDueMs.
    QCoro::Task<> readOnce(std::shared_ptr<ProductInfo> product, int index);
    bool isReading(DeviceAddress address, int index) const;
    // Read within ms, with the answer in the product's own table.
    bool heldFresh(const ProductInfo &product, int index, qint64 ms) const;
    // False while the queue is stopped (window hidden, tool ending): nothing would be sent.
    bool radioRunning() const;
    // Sent less than `ms` ago.
    bool sentWithin(DeviceAddress address, int index, qint64 ms) const;
    // Drops the send times older than two periods.
    void forgetOldReads();
    void forgetRead(DeviceAddress address, int index);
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
    // A settings tick is walking the units; a further tick leaves it to that one.
    bool _tickRunning = false;
    // The setting reads of each unit waiting in the queue.
    QHash<DeviceAddress, QSet<int>> _settingReads;
    // When each setting read of a unit last went out: a tick leaves a setting read within the
    // last half period (by a list's own pass, say) to the next one.
    QHash<DeviceAddress, QHash<int, qint64>> _lastSent;
    QElapsedTimer _clock;
};
