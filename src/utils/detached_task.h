#pragma once

#include <QCoroTask>

// Starts a coroutine that nobody awaits. QCoro keeps an exception of such a task in its
// promise and drops it silently; this wrapper logs it as SEVERE instead and swallows it, so
// background work never takes the process down and never fails unnoticed.
void runDetached(QCoro::Task<> task);

template<typename T>
void runDetached(QCoro::Task<T> task)
{
    runDetached([](QCoro::Task<T> inner) -> QCoro::Task<> { co_await std::move(inner); }(std::move(task)));
}
