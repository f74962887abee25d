/*
 * Retries the radio connection in a detached coroutine until the serial port is open; each new run
 * and each stop raise a run number, and a loop holding an older one leaves quietly.
 */
#include "dongle_connector.h"

#include "communication/rf_service.h"
#include "utils/detached_task.h"

#include <QCoroTimer>
#include <QPointer>

DongleConnector::DongleConnector(RfService &rf, QObject *parent) : QObject(parent), _rf(rf) {}

void DongleConnector::start()
{
    if (_state == State::connecting)
        return;
    setState(State::connecting);
    runDetached(loop(++_run));
}

void DongleConnector::stop()
{
    ++_run;
    setState(State::idle);
}

QCoro::Task<> DongleConnector::loop(quint64 run)
{
    QPointer<DongleConnector> self(this);
    while (self && run == _run && _rf.serialPort().state() != SerialConnectionState::open) {
        const bool connected = co_await _rf.connect();
        // The object may be gone after the await, so self is tested before the member _run is
        // read.
        if (connected || !self || run != _run)
            break;
        co_await QCoro::sleepFor(_rf.serialPort().pace().duration(retryMs));
    }
    if (self && run == _run)
        setState(State::idle);
}

void DongleConnector::setState(State state)
{
    if (state == _state)
        return;
    _state = state;
    emit stateChanged(state);
}
