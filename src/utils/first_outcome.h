#pragma once

#include <QCoroTask>
#include <QObject>

#include <optional>

// The first of several racing outcomes (a signal, a timeout, a finished write) counts; later
// ones are ignored. Awaiting it through this object rather than through a signal of the
// racing sender keeps the wait safe when that sender goes away or when two outcomes arrive in
// one turn of the event loop: only one resumption is ever queued, and it goes to an object the
// waiting coroutine owns.
class FirstOutcome : public QObject
{
    Q_OBJECT

public:
    std::optional<bool> result;

    void finish(bool outcome);
    // Resolves with the first outcome; hold the object (a shared_ptr) for as long as it waits.
    QCoro::Task<bool> wait();

signals:
    void finished(bool outcome);
};
