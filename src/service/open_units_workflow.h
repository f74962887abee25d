#pragma once

#include "models/persisted/connected_device.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QStringList>

class ConnectedDeviceService;
class RfService;

// Opening connected units: their stored records are read and the units asked whether they are
// in range; then the screen opens them as its list shows them. When a check of the radio runs
// already (the refresh control's), that one is not waited for. Owned by the screen; a new
// start or the screen's end abandons the run in progress.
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
    // Whether this run's own check ran (the list is out of date then).
    bool checked() const { return _checked; }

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
    void setState(State state);

    ConnectedDeviceService &_connected;
    RfService &_rf;
    State _state = State::idle;
    QStringList _identifiers;
    QList<ConnectedDevice> _records;
    bool _checked = false;
    quint64 _run = 0;
};
