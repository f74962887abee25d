/*
 * Reads the stored records of the given units, has the radio check which are in range, and signals
 * ready once that check ends or is refused. Each start and cancel raises _run. The coroutine and
 * the check's callback compare their own number with it, so an abandoned run changes nothing more.
 */
#include "open_units_workflow.h"

#include "communication/rf_service.h"
#include "connected_device_service.h"
#include "utils/detached_task.h"

#include <QPointer>

OpenUnitsWorkflow::OpenUnitsWorkflow(ConnectedDeviceService &connected, RfService &rf, QObject *parent)
    : QObject(parent), _connected(connected), _rf(rf)
{
}

QList<DeviceAddress> OpenUnitsWorkflow::radioAddresses(const QList<ConnectedDevice> &records)
{
    QList<DeviceAddress> addresses;
    for (const ConnectedDevice &record : records) {
        if (record.deviceAddress)
            addresses.append(*record.deviceAddress);
    }
    return addresses;
}

void OpenUnitsWorkflow::start(QStringList identifiers)
{
    _identifiers = std::move(identifiers);
    _records.clear();
    _checked = false;
    setState(State::reading);
    runDetached(run(++_run));
}

void OpenUnitsWorkflow::cancel()
{
    ++_run;
    setState(State::idle);
}

QCoro::Task<> OpenUnitsWorkflow::run(quint64 run)
{
    QPointer<OpenUnitsWorkflow> self(this);
    const QList<ConnectedDevice> records = co_await _connected.devices(_identifiers);
    // self comes first, because run can only be compared while the object still exists.
    if (!self || run != _run)
        co_return;
    _records = records;
    setState(State::checking);
    const bool accepted = _rf.sendAvailabilityCheck(radioAddresses(records), [self, run] {
        if (!self || run != self->_run)
            return;
        self->_checked = true;
        self->setState(State::ready);
        emit self->ready();
    });
    // checked() stays false on this path, which tells the screen that this run made no check of
    // its own.
    if (!accepted) {
        setState(State::ready);
        emit ready();
    }
}

void OpenUnitsWorkflow::setState(State state)
{
    if (state == _state)
        return;
    _state = state;
    emit stateChanged(state);
}
