#include "heard_units.h"

#include "polled_products.h"
#include "serial/abstract_serial_port.h"

#include <QPointer>
#include <QScopeGuard>

HeardUnits::HeardUnits(AbstractSerialPort &port, PolledProducts &selection, Determiner determine, Clock clock,
                       QObject *parent)
    : QObject(parent), _port(port), _selection(selection), _determine(std::move(determine)), _clock(std::move(clock))
{
    _discoveryTimer.setInterval(_port.pace().ms(discoveryPeriodMs));
    connect(&_discoveryTimer, &QTimer::timeout, this, [this] { runDetached(_port.sendDiscoveryMessage()); });
    _runEndTimer.setSingleShot(true);
    connect(&_runEndTimer, &QTimer::timeout, this, &HeardUnits::runTimeUp);
}

QList<std::shared_ptr<ProductInfo>> HeardUnits::products() const
{
    QList<std::shared_ptr<ProductInfo>> list;
    for (const DeviceAddress &address : _order)
        list.append(_products.value(address));
    return list;
}

void HeardUnits::reset()
{
    _products.clear();
    _order.clear();
    _lastSeen.clear();
    emit changed();
}

QCoro::Task<> HeardUnits::heard(DeviceAddress address, int manufacturerSubId, int hardwareType, int softwareVersion,
                                int listVersion, QString name, int rssi, std::optional<QDate> date)
{
    QPointer<HeardUnits> self(this);
    if (const std::shared_ptr<ProductInfo> known = _products.value(address)) {
        known->updateIdentification(manufacturerSubId, hardwareType, softwareVersion, listVersion, rssi);
        const auto seen = _lastSeen.constFind(address);
        if (seen != _lastSeen.constEnd() && *seen >= _clock().addMSecs(-_port.pace().ms(reannounceAfterSecs * 1000))) {
            answered(address);
            co_return;
        }
    } else {
        auto product = std::make_shared<ProductInfo>(address, manufacturerSubId, hardwareType, softwareVersion,
                                                     listVersion, LocalizedString::fromString(name), rssi, date);
        // Counted until it is listed, or its determination has failed.
        ++_determining;
        const auto over = qScopeGuard([self] {
            if (self)
                self->determinationOver();
        });
        if (_determine) {
            QCoro::Task<> determining = _determine(product);
            co_await std::move(determining);
        }
        if (!self)
            co_return;
        // The first stored unit wins over one that was determined at the same time.
        if (!_products.contains(address)) {
            _products.insert(address, product);
            _order.append(address);
        }
    }
    _lastSeen.insert(address, _clock());
    emit changed();
    answered(address);
}

void HeardUnits::answered(DeviceAddress address)
{
    // Removal fails for a unit that was not asked or has already answered, so only the last
    // awaited answer shortens the run. A discovery in progress keeps its full time.
    if (_awaitedAnswers.remove(address) && _awaitedAnswers.isEmpty() && _runEndTimer.isActive()
        && !_discoveryTimer.isActive()) {
        // Every unit asked has answered; the run ends on the next turn, after this answer's
        // listeners.
        _runEndTimer.start(0);
    }
}

void HeardUnits::runTimeUp()
{
    // A unit heard in the run's last moments is still being matched to the catalog (a lookup in
    // the store, slow on a busy machine): the run ends once it is listed, so that the list at
    // the run's end holds every unit heard in it. A determination that takes longer than another
    // run's time does not hold the run up.
    if (_determining > 0 && !_endDue) {
        _endDue = true;
        _discoveryTimer.stop();
        _runEndTimer.start(_port.pace().ms(discoveryRunMs));
        return;
    }
    endRun();
}

void HeardUnits::determinationOver()
{
    --_determining;
    if (_determining == 0 && _endDue)
        endRun();
}

bool HeardUnits::startDiscovery(std::function<void()> onDone)
{
    if (_discoveryTimer.isActive())
        return false;
    _discovering = true;
    _discoveryTimer.start();
    if (onDone)
        _runWaiters.append(std::move(onDone));
    // Restarting the timer extends an availability check that was under way; its waiters stay in
    // the list and hear of the later end.
    _runEndTimer.start(_port.pace().ms(discoveryRunMs));
    return true;
}

bool HeardUnits::startAvailabilityCheck(const QList<DeviceAddress> &addresses, std::function<void()> onDone)
{
    // The end timer runs during both kinds of run, so a check is refused during a discovery too.
    if (_runEndTimer.isActive())
        return false;
    _discovering = true;
    _awaitedAnswers = QSet<DeviceAddress>(addresses.begin(), addresses.end());
    for (const DeviceAddress &address : addresses)
        runDetached(_port.sendAvailabilityCheck(address));
    if (onDone)
        _runWaiters.append(std::move(onDone));
    _runEndTimer.start(_port.pace().ms(availabilityRunMs));
    return true;
}

bool HeardUnits::joinRun(std::function<void()> onDone)
{
    if (!_runEndTimer.isActive())
        return false;
    _runWaiters.append(std::move(onDone));
    return true;
}

void HeardUnits::endRun()
{
    // This must come before stop(), which clears the flag that forgetOld() tests. The waiters are
    // also taken out first, or stop() would notify them without the delay.
    forgetOld();
    const QList<std::function<void()>> waiters = std::exchange(_runWaiters, {});
    stop();
    emit changed();
    for (const std::function<void()> &waiter : waiters)
        QTimer::singleShot(_port.pace().ms(runEndNoticeMs), this, waiter);
}

void HeardUnits::stop()
{
    _endDue = false;
    _awaitedAnswers.clear();
    _discovering = false;
    _discoveryTimer.stop();
    _runEndTimer.stop();
    // A run cut short has ended too: whoever waited for it would otherwise wait for ever.
    for (const std::function<void()> &waiter : std::exchange(_runWaiters, {}))
        QTimer::singleShot(0, this, waiter);
}

void HeardUnits::forgetOld()
{
    if (!_discovering)
        return;
    const QDateTime limit = _clock().addMSecs(-_port.pace().ms(forgetAfterSecs * 1000));
    for (auto it = _order.begin(); it != _order.end();) {
        const auto seen = _lastSeen.constFind(*it);
        const std::shared_ptr<ProductInfo> product = _products.value(*it);
        // A unit leaves only if it has a last-seen time before the limit and is not selected; with
        // a limit of ten seconds, one heard nine seconds ago stays.
        if (seen != _lastSeen.constEnd() && *seen < limit && !_selection.isActiveProduct(*product)) {
            _products.remove(*it);
            _lastSeen.remove(*it);
            it = _order.erase(it);
        } else {
            ++it;
        }
    }
}
