#pragma once

#include <QCoroTask>
#include <QObject>

#include <chrono>
#include <optional>

class QTimer;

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
    // Finishes with `outcome` after `after` unless another outcome came first. The deadline is
    // this object's own and ends with the first outcome or with the object: a timer started with
    // QTimer::singleShot stays registered for its whole interval after its receiver is gone,
    // and the radio's writes start one each, dozens a second.
    void finishAfter(std::chrono::milliseconds after, bool outcome);
    // The deadline came first.
    bool timedOut() const { return _timedOut; }
    // Resolves with the first outcome; hold the object (a shared_ptr) for as long as it waits.
    QCoro::Task<bool> wait();

signals:
    void finished(bool outcome);

private:
    QTimer *_deadline = nullptr;
    bool _timedOut = false;
};
