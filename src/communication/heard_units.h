#pragma once

#include "models/product_info.h"
#include "utils/detached_task.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QTimer>

#include <functional>
#include <memory>

class AbstractSerialPort;
class PolledProducts;

// The units heard on the radio, in the order first heard, and the runs that look for them: a
// discovery run broadcasts for a while, an availability run asks known addresses. At the end of
// a run, units not heard for a while (and not selected) leave the list.
class HeardUnits : public QObject
{
    Q_OBJECT

public:
    // The first step on a newly heard unit (its stored association or its candidates).
    using Determiner = std::function<QCoro::Task<>(std::shared_ptr<ProductInfo>)>;
    using Clock = std::function<QDateTime()>;

    static constexpr int discoveryPeriodMs = 500;
    static constexpr int discoveryRunMs = 5000;
    static constexpr int availabilityRunMs = 1000;
    // A run's listener hears of its end this much later, after the list was cleaned.
    static constexpr int runEndNoticeMs = 100;
    // A unit heard again within this time is not announced again.
    static constexpr int reannounceAfterSecs = 2;
    // During a run, units not heard for this long (and not selected) leave the list.
    static constexpr int forgetAfterSecs = 10;

    HeardUnits(AbstractSerialPort &port, PolledProducts &selection, Determiner determine, Clock clock,
               QObject *parent = nullptr);

    void setClock(Clock clock) { _clock = std::move(clock); }

    QList<std::shared_ptr<ProductInfo>> products() const;
    std::shared_ptr<ProductInfo> product(DeviceAddress address) const { return _products.value(address); }
    bool isDiscovering() const { return _discovering; }
    void reset();

    // False, and nothing started, while a run of the same kind goes on.
    bool startDiscovery(std::function<void()> onDone);
    bool startAvailabilityCheck(const QList<DeviceAddress> &addresses, std::function<void()> onDone);
    // Hears of the end of the run under way like its own starter; false when none is.
    bool joinRun(std::function<void()> onDone);
    void stop();

    // A unit's identification: a new unit is determined, then listed; a known one is updated.
    QCoro::Task<> heard(DeviceAddress address, int manufacturerSubId, int hardwareType, int softwareVersion,
                        int listVersion, QString name, int rssi, std::optional<QDate> date);

signals:
    void changed();

private:
    // An answer of an availability check's unit: the check ends once all have answered.
    void answered(DeviceAddress address);
    // The run's time is up: it ends now, or once the units heard in it are determined.
    void runTimeUp();
    void determinationOver();
    void endRun();
    void forgetOld();

    AbstractSerialPort &_port;
    PolledProducts &_selection;
    Determiner _determine;
    Clock _clock;
    QList<DeviceAddress> _order;
    QHash<DeviceAddress, std::shared_ptr<ProductInfo>> _products;
    QHash<DeviceAddress, QDateTime> _lastSeen;
    bool _discovering = false;
    // Heard units still being matched to the catalog, and whether a run waits for them to end.
    int _determining = 0;
    bool _endDue = false;
    // The units an availability check still waits for: once all have answered, the run ends
    // without waiting out its time (a dashboard opens after it).
    QSet<DeviceAddress> _awaitedAnswers;
    QTimer _discoveryTimer;
    QTimer _runEndTimer;
    // Who waits for the end of the run: every one hears of it, also when a discovery takes the
    // run over or the run is stopped before its time.
    QList<std::function<void()>> _runWaiters;
};
