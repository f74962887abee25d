#pragma once

#include <QCoroTask>
#include <QObject>

class RfService;

// Keeps trying to connect to the dongle, once a second, until the link is open. One loop at
// a time; it ends when the link opens or when stopped.
class DongleConnector : public QObject
{
    Q_OBJECT

public:
    enum class State { idle, connecting };
    Q_ENUM(State)

    static constexpr int retryMs = 1000;

    explicit DongleConnector(RfService &rf, QObject *parent = nullptr);

    State state() const { return _state; }
    // Starts the loop unless it runs already.
    void start();
    // Ends the loop after the attempt in progress.
    void stop();

signals:
    void stateChanged(DongleConnector::State state);

private:
    QCoro::Task<> loop(quint64 run);
    void setState(State state);

    RfService &_rf;
    State _state = State::idle;
    quint64 _run = 0;
};
