#pragma once

#include "store_error.h"

#include "utils/worker_task.h"

#include <QCoroTask>
#include <QSqlDatabase>
#include <QString>
#include <QThreadPool>

#include <memory>
#include <mutex>
#include <type_traits>

// Owns the one SQLite connection of the tool. The connection lives on a single store thread;
// every statement runs there, in the order issued, and UI-thread callers await the results.
// The open (with creation or upgrade of the schema) is the first job of that thread, issued
// with the first work, so work issued before it finished simply waits for it, and a start that
// needs nothing stored (the first page, waiting for the dongle) does not pay for it.
class StoreService
{
public:
    // Opens (or creates) the database file at databasePath; the open starts with the first work.
    explicit StoreService(const QString &databasePath);
    ~StoreService();
    StoreService(const StoreService &) = delete;
    StoreService &operator=(const StoreService &) = delete;

    // The tool's database in a data directory: database/default.db.
    static QString databasePathIn(const QString &dataDir);

    const QString &databasePath() const { return _databasePath; }

    // Completes once the open finished; throws StoreError when it failed.
    QCoro::Task<> getDatabase();

    // Runs fn(QSqlDatabase &) on the store thread after everything issued before it and
    // returns its result. Exceptions thrown by fn, and a failed open, are rethrown here.
    template<typename Fn>
    auto run(Fn fn) -> QCoro::Task<std::invoke_result_t<Fn, QSqlDatabase &>>;

    // Closes the connection once the work issued before it is done. Later work fails.
    QCoro::Task<> dispose();
    // The same at exit, waiting for it on the calling thread.
    void close();

private:
    void startOpen();

    // What lives on the store thread.
    struct Connection
    {
        QString name;
        QString path;
        std::exception_ptr openError;
        bool closed = false;

        void open();
        QSqlDatabase database() const;
        void close();
    };

    QString _databasePath;
    std::shared_ptr<Connection> _connection;
    QThreadPool _pool;
    std::once_flag _openStarted;
};

template<typename Fn>
auto StoreService::run(Fn fn) -> QCoro::Task<std::invoke_result_t<Fn, QSqlDatabase &>>
{
    startOpen();
    // The pool has one thread, so every job sees the one connection, in the order issued.
    auto job = [connection = _connection, fn = std::move(fn)]() mutable {
        QSqlDatabase db = connection->database();
        return fn(db);
    };
    if constexpr (std::is_void_v<std::invoke_result_t<Fn, QSqlDatabase &>>)
        co_await onWorker(std::move(job), &_pool);
    else
        co_return co_await onWorker(std::move(job), &_pool);
}
