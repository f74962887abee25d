#pragma once

#include "models/persisted/connected_device.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QStringList>

class ConnectedDeviceService;
class RfService;

// Opening connected units: their stored records are read and the units asked whether they are
// in range; then the screen opens them as its list shows them. When a run of the radio is under
// way already (the refresh control's check), its end is waited for instead, and only units it
// did not hear are asked after it. Owned by the screen; a new start or the screen's end abandons
// the run in progress.
class OpenUnitsWorkflow : public QObject
{
    Q_OBJECT

public:
    enum class State { idle, reading, checking, ready };
    Q_ENUM(State)

    OpenUnitsWorkflow(ConnectedDeviceService &connected, RfService &rf, QObject *parent = nullptr);

    State state() const { return _state; }
    const QStringList &identifiers() const { return _identifiers; }
    // The stored records of the units, as read at the start.
    const QList<ConnectedDevice> &records() const { return _records; }

    void start(QStringList identifiers);
    void cancel();

    // The radio addresses of the records that have one, in their order.
    static QList<DeviceAddress> radioAddresses(const QList<ConnectedDevice> &records);

signals:
    void stateChanged(OpenUnitsWorkflow::State state);
    // The units can be opened now.
    void ready();

private:
    QCoro::Task<> run(quint64 run);
    // Asks these units, or waits for the run under way.
    void check(quint64 run, QList<DeviceAddress> addresses);
    void checkOver();
    void setState(State state);

    ConnectedDeviceService &_connected;
    RfService &_rf;
    State _state = State::idle;
    QStringList _identifiers;
    QList<ConnectedDevice> _records;
    quint64 _run = 0;
};
