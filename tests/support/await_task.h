#pragma once

#include <QCoroTask>

#include <exception>
#include <optional>

// Runs a task to its end in a nested event loop and returns its result or rethrows its
// exception. (QCoro::waitFor never returns when the task throws.)
template<typename T>
T awaitTask(QCoro::Task<T> task)
{
    std::exception_ptr error;
    if constexpr (std::is_void_v<T>) {
        auto runner = [](QCoro::Task<T> inner, std::exception_ptr *failure) -> QCoro::Task<> {
            try {
                co_await std::move(inner);
            } catch (...) {
                *failure = std::current_exception();
            }
        };
        QCoro::waitFor(runner(std::move(task), &error));
        if (error)
            std::rethrow_exception(error);
    } else {
        std::optional<T> result;
        auto runner = [](QCoro::Task<T> inner, std::optional<T> *value, std::exception_ptr *failure) -> QCoro::Task<> {
            try {
                value->emplace(co_await std::move(inner));
            } catch (...) {
                *failure = std::current_exception();
            }
        };
        QCoro::waitFor(runner(std::move(task), &result, &error));
        if (error)
            std::rethrow_exception(error);
        return std::move(*result);
    }
}
