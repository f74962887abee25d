/*
 * Polls the selected units over the radio on two timers, one for settings and one for actual data;
 * a tick does nothing while the command queue is not running. A selection change leads to
 * update(), which starts or stops the timers and runs a first tick at once. A settings tick goes
 * unit by unit and index by index through readOnce(), which marks the read in _settingReads while
 * it waits and stamps it in _lastSent once sent, so that several readers do not repeat each
 * other's requests. The coroutines may resume after the scheduler is gone, so they check a
 * QPointer before touching members again.
 */
#include "polling_scheduler.h"

#include "actual_data_series.h"
#include "message_class.h"
#include "polled_products.h"
#include "rf_command_queue.h"
#include "serial/abstract_serial_port.h"
#include "utils/detached_task.h"

#include <QCoroTimer>
#include <QPointer>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

QString indexSet(const QList<int> &indices)
{
    QStringList parts;
    for (const int index : indices)
        parts << QString::number(index);
    return QStringLiteral("{") + parts.join(QStringLiteral(", ")) + QStringLiteral("}");
}

} // namespace

PollingScheduler::PollingScheduler(AbstractSerialPort &port, PolledProducts &selection, ActualDataSeries &series,
                                   QObject *parent)
    : QObject(parent), _port(port), _selection(selection), _series(series)
{
    connect(&_actualDataTimer, &QTimer::timeout, this, [this] { runDetached(actualDataTick()); });
    connect(&_settingsTimer, &QTimer::timeout, this, [this] { runDetached(settingsTick()); });
    _actualDataTimer.setInterval(_port.pace().ms(_actualDataIntervalMs));
    _settingsTimer.setInterval(_port.pace().ms(settingsPeriodFor(0)));
    _selection.setSelectionListener([this] { scheduleUpdate(); });
    // Started before update(), whose first tick may already compare send times with it.
    _clock.start();
    update();
}

PollingScheduler::~PollingScheduler()
{
    // The listener captures this, and the selection lives on, so a later change would call into a
    // destroyed scheduler.
    _selection.setSelectionListener({});
}

// Leaves the pause flags as they are, so a later update() can start the timers again, unlike after
// stopSettings() or stopActualData().
void PollingScheduler::stopAll()
{
    _actualDataTimer.stop();
    _settingsTimer.stop();
}

// Touches no member after the wait, so it may resume once the scheduler is gone. The result tells
// that the request was sent, not that an answer came; exceptions of the queue pass on to
// readOnce().
QCoro::Task<bool> PollingScheduler::readSetting(DeviceAddress address, int index, std::function<bool()> stillWanted)
{
    Ramses2RFPacket packet = Ramses2RFPacket::createReadRequest(MessageClass::taggedSetting);
    packet.setAddressPhysical(_port.ownAddress(), address);
    packet.addData(TaggedSettingCodec::encodeReadByIndex(index));
    const bool sent = co_await _port.sendRamsesMessage(packet, QStringLiteral("SettingRead-T%1").arg(index),
                                                       std::move(stillWanted));
    co_return sent;
}

// A read counts from the moment it is queued until settingAnswerDueMs after it was sent, so nobody
// asks again while the answer may still be on its way.
bool PollingScheduler::isReading(DeviceAddress address, int index) const
{
    const auto found = _settingReads.constFind(address);
    return (found != _settingReads.constEnd() && found->contains(index)) || sentWithin(address, index, settingAnswerDueMs);
}

void PollingScheduler::forgetOldReads()
{
    // Only the last period counts; units that went keep nothing here.
    const qint64 limit = _clock.elapsed() - 2 * qint64(_settingsTimer.interval());
    // With an interval of 10000 and 50000 ms elapsed the limit is 30000: a read sent at 29000
    // goes, one sent at 30000 stays. A unit left without reads is erased too, and erase() gives
    // the next position.
    for (auto unit = _lastSent.begin(); unit != _lastSent.end();) {
        unit->removeIf([limit](const auto &sent) { return sent.value() < limit; });
        unit = unit->isEmpty() ? _lastSent.erase(unit) : std::next(unit);
    }
}

bool PollingScheduler::heldFresh(const ProductInfo &product, int index, qint64 ms) const
{
    // A read sent lately counts only where its answer is in this record's table: a unit the radio
    // forgot and heard again is a new record that holds none of the answers of before.
    const std::shared_ptr<SettingValue> value = product.settings().value(index);
    return value && value->initialized && sentWithin(product.address(), index, ms);
}

bool PollingScheduler::sentWithin(DeviceAddress address, int index, qint64 ms) const
{
    const auto unit = _lastSent.constFind(address);
    if (unit == _lastSent.constEnd())
        return false;
    const auto sent = unit->constFind(index);
    return sent != unit->constEnd() && _clock.elapsed() - *sent < _port.pace().ms(int(ms));
}

void PollingScheduler::forgetRead(DeviceAddress address, int index)
{
    const auto found = _settingReads.find(address);
    if (found == _settingReads.end())
        return;
    found->remove(index);
    if (found->isEmpty())
        _settingReads.erase(found);
}

// Callers check isReading() first: the set holds a single mark per index, so with two reads of one
// index the first to end would remove the mark of the other.
QCoro::Task<> PollingScheduler::readOnce(std::shared_ptr<ProductInfo> product, int index)
{
    QPointer<PollingScheduler> self(this);
    const DeviceAddress address = product->address();
    _settingReads[address].insert(index);
    // The selection outlives the radio and its queue.
    PolledProducts *selection = &_selection;
    // Captures the selection and the product but not the scheduler, so the queue can still ask it
    // after the scheduler has gone.
    auto wanted = [selection, product, index] { return selection->wantsSetting(*product, index); };
    // Kept as text until the scheduler is known to be alive, because _logger is a member of it.
    QString failure;
    bool sent = false;
    try {
        sent = co_await readSetting(address, index, std::move(wanted));
    } catch (const CommandQueueStopped &) {
        // The radio paused (window hidden) or is ending: the read is not sent, and the queue
        // has said so. Not an error.
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    // The service may have ended while the request waited (the port's end is the error then).
    if (!self)
        co_return;
    // Nothing is awaited between removing the mark and stamping the send time, so isReading() sees
    // no gap between the two. A read that was not sent gets no stamp and can be asked for again at
    // once.
    forgetRead(address, index);
    if (sent)
        _lastSent[address].insert(index, _clock.elapsed());
    if (!failure.isEmpty())
        _logger.severe(failure);
}

bool PollingScheduler::radioRunning() const
{
    return _port.commandQueue().isRunning();
}

int PollingScheduler::settingsPeriodFor(int settingCount)
{
    return std::max(settingPollMs * settingCount + settingsBaseMs, settingsMinimumMs);
}

// Works through the list as given, while settingsPass() asks the selection anew before every
// index. The parameters are taken by value since they must outlast the caller across the waits.
QCoro::Task<> PollingScheduler::requestSetting(std::shared_ptr<ProductInfo> product, QList<int> indices)
{
    QPointer<PollingScheduler> self(this);
    _logger.fine(QStringLiteral("[%1] Requesting settings %2").arg(product->identifier(), indexSet(indices)));
    for (const int index : indices) {
        if (!_selection.wantsSetting(*product, index) || isReading(product->address(), index)
            || heldFresh(*product, index, freshReadMs))
            continue;
        co_await readOnce(product, index);
        if (!self || !radioRunning())
            co_return;
    }
}

QCoro::Task<> PollingScheduler::settingsPass(std::shared_ptr<ProductInfo> product)
{
    QPointer<PollingScheduler> self(this);
    const DeviceAddress address = product->address();
    _logger.fine(QStringLiteral("[%1] Requesting settings %2")
                     .arg(product->identifier(), indexSet(_selection.wantedSettingsOf(*product))));
    // Holds the indices this pass has dealt with, which makes it end although the wanted list may
    // change at every wait. If {3, 5} becomes {5, 7} while 3 is read, the pass goes on with 5 and
    // 7.
    QSet<int> done;
    while (true) {
        const QList<int> wanted = _selection.wantedSettingsOf(*product);
        const auto next = std::find_if(wanted.begin(), wanted.end(), [&](int index) { return !done.contains(index); });
        if (next == wanted.end())
            co_return;
        const int index = *next;
        done.insert(index);
        // Another reader has it waiting, or its answer is due, or it was read within the last
        // half period: this pass counts it as read.
        if (isReading(address, index) || heldFresh(*product, index, _settingsTimer.interval() / 2))
            continue;
        co_await readOnce(product, index);
        if (!self || !radioRunning())
            co_return;
    }
}

// A tick that falls due while another still runs is dropped, not queued.
QCoro::Task<> PollingScheduler::settingsTick()
{
    if (_tickRunning || !_selection.hasActiveSettingsSelectedProducts() || !radioRunning())
        co_return;
    QPointer<PollingScheduler> self(this);
    _tickRunning = true;
    forgetOldReads();
    // Unit after unit as selected now, so that one selected while the tick runs is visited too.
    QList<DeviceAddress> visited;
    while (true) {
        // A shared pointer of its own, as the list it comes from is a temporary that ends with the
        // loop.
        std::shared_ptr<ProductInfo> next;
        for (const auto &[product, indices] : _selection.getActiveSelectedProductsWithSettings()) {
            if (!indices.isEmpty() && !visited.contains(product->address())) {
                next = product;
                break;
            }
        }
        if (!next)
            break;
        visited.append(next->address());
        co_await settingsPass(next);
        if (!self)
            co_return;
    }
    _tickRunning = false;
}

void PollingScheduler::rescheduleSettingsTick()
{
    int count = 0;
    // Counts settings over all units: one with 3 and one with 4 make 7, and the period is
    // stretched for 7 reads.
    for (const auto &entry : _selection.getActiveSelectedProductsWithSettings())
        count += static_cast<int>(entry.second.size());
    _settingsTimer.setInterval(_port.pace().ms(settingsPeriodFor(count)));
    if (_settingsPaused || count == 0)
        _settingsTimer.stop();
    else
        _settingsTimer.start();
}

void PollingScheduler::startSettings()
{
    _settingsPaused = false;
    if (_settingsTimer.isActive())
        return;
    runDetached(settingsTick());
    // The timer starts later than the first tick. The pause flag is looked at again then, so a
    // stopSettings() in between still holds.
    QTimer::singleShot(_port.pace().ms(settingsRescheduleMs), this, [this] { rescheduleSettingsTick(); });
}

// The flag keeps update() from restarting the timer on the next selection change; a tick under way
// runs on.
void PollingScheduler::stopSettings()
{
    _settingsPaused = true;
    _settingsTimer.stop();
}

void PollingScheduler::updateActualDataInterval(int ms)
{
    // Kept unscaled, because actualDataTick() divides it among the units before applying the pace.
    _actualDataIntervalMs = ms;
    _actualDataPaused = false;
    _actualDataTimer.setInterval(_port.pace().ms(ms));
    if (_selection.hasActiveActualDataSelectedProducts())
        _actualDataTimer.start();
}

void PollingScheduler::stopActualData()
{
    _actualDataPaused = true;
    _actualDataTimer.stop();
}

void PollingScheduler::scheduleUpdate()
{
    // Once per turn, after the selection has settled (a page selects in several steps).
    if (_updatePending)
        return;
    _updatePending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the update, so that a selection change during it schedules another.
        _updatePending = false;
        update();
    });
}

// An active timer means that polling already goes on, so a further selection change neither
// restarts its period nor adds an extra tick.
void PollingScheduler::update()
{
    // What becomes selected is polled at once; what is left runs on its timer until deselected.
    if (_settingsPaused || !_selection.hasActiveSettingsSelectedProducts()) {
        _settingsTimer.stop();
    } else if (!_settingsTimer.isActive()) {
        runDetached(settingsTick());
        rescheduleSettingsTick();
    }
    if (_actualDataPaused || !_selection.hasActiveActualDataSelectedProducts()) {
        _actualDataTimer.stop();
    } else if (!_actualDataTimer.isActive()) {
        runDetached(actualDataTick());
        _actualDataTimer.start();
    }
}

QCoro::Task<> PollingScheduler::actualDataTick()
{
    if (!_selection.hasActiveActualDataSelectedProducts() || !radioRunning())
        co_return;
    QPointer<PollingScheduler> self(this);
    const QList<std::shared_ptr<ProductInfo>> products = _selection.getActiveSelectedProductsWithActualData();
    // At 10000 ms and 4 units a step is 2500 ms less actualDataSpareMs, so the round takes up to 4
    // spares less than the interval. The check at the top keeps an empty selection away from the
    // division.
    const int step = _port.pace().ms(
        static_cast<int>(std::lround(double(_actualDataIntervalMs) / products.size())) - actualDataSpareMs);
    for (const std::shared_ptr<ProductInfo> &product : products) {
        // The tick spreads its units over the interval; one deselected meanwhile is left out.
        if (_selection.wantsActualDataOf(*product))
            requestActualData(product);
        // With many units the step can drop to zero or below; the requests then follow one another
        // without a wait.
        if (step > 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(step));
        if (!self || !radioRunning())
            co_return;
    }
}

void PollingScheduler::requestActualData(const std::shared_ptr<ProductInfo> &product)
{
    _logger.fine(QStringLiteral("[%1] Requesting actualData").arg(product->identifier()));
    // Values are asked for by type, so a unit whose types are not yet known is asked for those
    // first.
    if (product->dataLog().types().isEmpty())
        _series.requestTypesThenValues(_port.ownAddress(), product->address());
    else
        _series.requestValues(_port.ownAddress(), product->address(), product->dataLog().types(), true);
}
