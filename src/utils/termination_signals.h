#pragma once

#include <QObject>

class QSocketNotifier;

// Turns the system's requests to end the process (SIGTERM, SIGINT and SIGHUP; on Windows the
// console's close, Ctrl+C, log-off and shut-down events) into an orderly quit of the event loop,
// so that the normal shutdown runs instead of the process just dying. One per process. A process
// whose event loop does not answer, or whose shutdown hangs, still ends `unansweredSeconds`
// after the first signal (on Windows the system ends it after a console's close, log-off or
// shut-down event).
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    static constexpr unsigned int unansweredSeconds = 8;

    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

signals:
    // The system asked the process to end; the number is the signal (or console event).
    void terminationRequested(int signal);

private:
    void readSignal();

    QSocketNotifier *_notifier = nullptr;
};
