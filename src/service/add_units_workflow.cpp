/*
 * Takes one batch of units through storing, determining and recording. start() launches store()
 * detached; once the units are stored, each gets a determination, whose completed signal leads to
 * determinationCompleted(), and that starts record() when the last has ended. The coroutines watch
 * the workflow through a QPointer, since it may be destroyed while they wait.
 */
#include "add_units_workflow.h"

#include "connected_device_service.h"
#include "device_determination_service.h"
#include "storage/store_error.h"
#include "utils/detached_task.h"

#include <QPointer>

#include <algorithm>

AddUnitsWorkflow::AddUnitsWorkflow(ConnectedDeviceService &connected, ProductService &products, StoreService &store,
                                   QObject *parent)
    : QObject(parent), _connected(connected), _products(products), _store(store)
{
}

AddUnitsWorkflow::~AddUnitsWorkflow()
{
    // Determinations still polling stop with the screen.
    if (_state == State::determining) {
        for (const auto &determination : _determinations)
            determination->dispose();
    }
}

// Nothing leads from done back to idle, so a second batch needs a new workflow.
bool AddUnitsWorkflow::start(QList<std::shared_ptr<ProductInfo>> units)
{
    if (_state != State::idle || units.isEmpty())
        return false;
    _units = std::move(units);
    setState(State::storing);
    runDetached(store());
    return true;
}

QCoro::Task<> AddUnitsWorkflow::store()
{
    QPointer<AddUnitsWorkflow> self(this);
    QString failure;
    try {
        co_await _connected.addConnected(_units);
    } catch (const StoreError &error) {
        failure = error.message();
    }
    if (!self)
        co_return;
    if (!failure.isEmpty()) {
        _units.clear();
        // Idle is set before the signal, so a slot of failed() may call start() again at once.
        setState(State::idle);
        emit failed(failure);
        co_return;
    }
    for (const std::shared_ptr<ProductInfo> &product : std::as_const(_units)) {
        auto determination = std::make_unique<DeviceDeterminationService>(product, _products, _store,
                                                                          _connected.storingDeterminations());
        connect(determination.get(), &DeviceDeterminationService::completed, this,
                &AddUnitsWorkflow::determinationCompleted);
        _determinations.push_back(std::move(determination));
    }
    // Set only when the list is complete: with two of three determinations made and both ended,
    // recording would start without the third.
    setState(State::determining);
    determinationCompleted(); // all may have ended already
}

void AddUnitsWorkflow::determinationCompleted()
{
    // Drops signals that come while the list is being filled or after recording began, so record()
    // starts once.
    if (_state != State::determining)
        return;
    const bool all = std::all_of(_determinations.begin(), _determinations.end(),
                                 [](const auto &determination) { return determination->isCompleted(); });
    if (!all)
        return;
    setState(State::recording);
    runDetached(record());
}

QCoro::Task<> AddUnitsWorkflow::record()
{
    QPointer<AddUnitsWorkflow> self(this);
    for (const auto &determination : _determinations)
        determination->dispose();
    // From here the frame holds what the update needs, even if the workflow is destroyed during
    // the wait.
    ConnectedDeviceService &connected = _connected;
    const QList<std::shared_ptr<ProductInfo>> units = _units;
    co_await connected.updateDevices(units);
    if (self)
        setState(State::done);
}

void AddUnitsWorkflow::setState(State state)
{
    _state = state;
    emit stateChanged(state);
}
