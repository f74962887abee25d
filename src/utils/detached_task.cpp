#include "detached_task.h"

#include "logging.h"

#include <exception>

namespace {

QCoro::Task<> guarded(QCoro::Task<> task)
{
    static const Logger logger(QStringLiteral("Async"));
    try {
        co_await std::move(task);
    } catch (const std::exception &error) {
        logger.severe(QStringLiteral("Uncaught error: %1").arg(QString::fromUtf8(error.what())));
    } catch (...) {
        logger.severe(QStringLiteral("Uncaught error of unknown type"));
    }
}

} // namespace

void runDetached(QCoro::Task<> task)
{
    // The returned task is dropped on purpose: QCoro lets an unawaited coroutine run to its end.
    guarded(std::move(task));
}
