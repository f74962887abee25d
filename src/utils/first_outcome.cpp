#include "first_outcome.h"

#include <QCoroSignal>
#include <QTimer>

void FirstOutcome::finish(bool outcome)
{
    // Keeps the first outcome; later calls neither change it nor emit again.
    if (result)
        return;
    result = outcome;
    if (_deadline)
        _deadline->stop();
    emit finished(outcome);
}

void FirstOutcome::finishAfter(std::chrono::milliseconds after, bool outcome)
{
    if (result)
        return;
    if (!_deadline) {
        _deadline = new QTimer(this);
        _deadline->setSingleShot(true);
    }
    // A repeated call replaces the earlier deadline; without this the old outcome's handler would
    // fire too.
    _deadline->disconnect(this);
    connect(_deadline, &QTimer::timeout, this, [this, outcome] {
        // Only ever before an outcome: the first one stops the deadline.
        _timedOut = true;
        finish(outcome);
    });
    _deadline->start(after);
}

QCoro::Task<bool> FirstOutcome::wait()
{
    // With an outcome already there, waiting for the signal would never end.
    if (!result)
        co_await qCoro(this, &FirstOutcome::finished);
    co_return result.value_or(false);
}
