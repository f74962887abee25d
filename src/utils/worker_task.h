#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <optional>
#include <type_traits>
#include <variant>

// Runs fn on a thread of the pool and resumes the awaiting coroutine with its result on the
// awaiting thread; an exception fn throws is thrown there again. For work that would stall the
// user-interface thread: parsing, building, grouping. fn must not touch objects of that thread.
template<typename Fn>
auto onWorker(Fn fn, QThreadPool *pool = QThreadPool::globalInstance()) -> QCoro::Task<std::invoke_result_t<Fn>>
{
    using Result = std::invoke_result_t<Fn>;
    using Value = std::conditional_t<std::is_void_v<Result>, std::monostate, Result>;
    struct Outcome
    {
        std::optional<Value> value;
        std::exception_ptr error;
    };

    QFuture<Outcome> future = QtConcurrent::run(pool, [fn = std::move(fn)]() mutable {
        Outcome outcome;
        try {
            if constexpr (std::is_void_v<Result>) {
                fn();
                outcome.value.emplace();
            } else {
                outcome.value.emplace(fn());
            }
        } catch (...) {
            outcome.error = std::current_exception();
        }
        return outcome;
    });

    Outcome outcome = co_await future;
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    if constexpr (!std::is_void_v<Result>)
        co_return std::move(*outcome.value);
}
