/*
 * Takes a set of identifiers through reading their stored records and a radio check to the ready
 * signal, with start, run, check and checkOver following one another. Every asynchronous step
 * carries the run number it began with and stops once _run has moved on, so start and cancel
 * abandon earlier work merely by counting up.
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
    // The object can be destroyed during the await, so the guard is tested before _run is read.
    QPointer<OpenUnitsWorkflow> self(this);
    const QList<ConnectedDevice> records = co_await _connected.devices(_identifiers);
    if (!self || run != _run)
        co_return;
    _records = records;
    setState(State::checking);
    check(run, radioAddresses(_records));
}

void OpenUnitsWorkflow::check(quint64 run, QList<DeviceAddress> addresses)
{
    QPointer<OpenUnitsWorkflow> self(this);
    if (_rf.sendAvailabilityCheck(addresses, [self, run] {
            if (self && run == self->_run)
                self->checkOver();
        }))
        return;
    // A run is under way already (the refresh control's, or a discovery): the list is current at
    // its end, not before. Units it did not hear are asked on their own then, and only they.
    const bool joined = _rf.joinRun([self, run, addresses] {
        if (!self || run != self->_run)
            return;
        // Asked for A, B and C with only B known by now, the next round goes out for A and C
        // alone.
        QList<DeviceAddress> unheard = addresses;
        unheard.removeIf([&self](DeviceAddress address) { return self->_rf.product(address) != nullptr; });
        if (unheard.isEmpty())
            self->checkOver();
        else
            self->check(run, std::move(unheard));
    });
    // With neither a check nor a run to wait for, no callback would come and the state would stay
    // at checking.
    if (!joined)
        checkOver();
}

void OpenUnitsWorkflow::checkOver()
{
    setState(State::ready);
    emit ready();
}

void OpenUnitsWorkflow::setState(State state)
{
    if (state == _state)
        return;
    _state = state;
    emit stateChanged(state);
}
