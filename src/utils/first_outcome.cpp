#include "first_outcome.h"

#include <QCoroSignal>

void FirstOutcome::finish(bool outcome)
{
    if (result)
        return;
    result = outcome;
    emit finished(outcome);
}

QCoro::Task<bool> FirstOutcome::wait()
{
    if (!result)
        co_await qCoro(this, &FirstOutcome::finished);
    co_return result.value_or(false);
}
