#pragma once

#include <QCoroTask>

#include <functional>

// Counts the loads in progress (a refresh control turns while it is above 0).
class Loader
{
public:
    explicit Loader(std::function<void()> onChange = {}) : _onChange(std::move(onChange)) {}

    int count() const { return _count; }
    void inc();
    void dec();

    // Counts the action as in progress until it has finished; gives its result.
    template<typename T>
    QCoro::Task<T> loadAsync(std::function<QCoro::Task<T>()> action)
    {
        inc();
        struct Done
        {
            Loader *loader;
            ~Done() { loader->dec(); }
        } done{this};
        QCoro::Task<T> running = action();
        co_return co_await std::move(running);
    }

private:
    int _count = 0;
    std::function<void()> _onChange;
};
