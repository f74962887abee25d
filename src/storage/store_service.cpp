#include "store_service.h"

#include "database_schema.h"
#include "sql_statements.h"
#include "utils/logging.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QUuid>


namespace {

const Logger &logger()
{
    static const Logger instance(QStringLiteral("StoreService"));
    return instance;
}

// Unique among the open stores of the process (the tests open many), without a counter.
QString nextConnectionName()
{
    return QStringLiteral("tervane-store-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

int userVersion(QSqlDatabase &db)
{
    const auto rows = SqlStatements::select(db, QStringLiteral("PRAGMA user_version"));
    return rows.isEmpty() ? 0 : rows.constFirst().first().toInt();
}

void setUserVersion(QSqlDatabase &db, int version)
{
    SqlStatements::exec(db, QStringLiteral("PRAGMA user_version = %1").arg(version));
}

void beginTransaction(QSqlDatabase &db)
{
    if (!db.transaction())
        throw StoreError(SqlStatements::errorText(db.lastError()));
}

void commit(QSqlDatabase &db)
{
    if (!db.commit())
        throw StoreError(SqlStatements::errorText(db.lastError()));
}

} // namespace

void StoreService::Connection::open()
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        throw StoreError(QStringLiteral("The SQLite driver is not available"));

    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw StoreError(QStringLiteral("Cannot create the folder %1").arg(folder));

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    if (!db.open())
        throw StoreError(SqlStatements::errorText(db.lastError()));

    const int stored = userVersion(db);
    if (stored == DatabaseSchema::version)
        return;
    if (stored > DatabaseSchema::version) {
        // Written by a later release: leave its schema alone, it is a superset of ours.
        logger().warning(QStringLiteral("Database version %1 is newer than %2; opened without changes")
                             .arg(stored)
                             .arg(DatabaseSchema::version));
        return;
    }

    beginTransaction(db);
    if (stored == 0) {
        try {
            DatabaseSchema::create(db, DatabaseSchema::version);
        } catch (const StoreError &error) {
            // A file without a version whose tables do not let ours be made is someone else's
            // database: it is left exactly as it was, not marked as ours.
            logger().severe(error.message());
            db.rollback();
            throw;
        }
        setUserVersion(db, DatabaseSchema::version);
        commit(db);
        return;
    }
    try {
        DatabaseSchema::migrate(db, stored, DatabaseSchema::version);
        setUserVersion(db, DatabaseSchema::version);
        commit(db);
    } catch (...) {
        // The stored version stays, so the upgrade is tried again at the next start.
        db.rollback();
        throw;
    }
}

QSqlDatabase StoreService::Connection::database() const
{
    if (openError)
        std::rethrow_exception(openError);
    if (closed)
        throw StoreError(QStringLiteral("The database is closed"));
    return QSqlDatabase::database(name, false);
}

void StoreService::Connection::close()
{
    if (closed)
        return;
    closed = true;
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

StoreService::StoreService(const QString &databasePath)
    : _databasePath(databasePath), _connection(std::make_shared<Connection>())
{
    _connection->name = nextConnectionName();
    _connection->path = databasePath;
    // One thread that never expires: the connection must stay on the thread that opened it,
    // and a single worker runs the jobs strictly in the order they were issued.
    _pool.setMaxThreadCount(1);
    _pool.setExpiryTimeout(-1);
}

void StoreService::startOpen()
{
    std::call_once(_openStarted, [this] {
        _pool.start([connection = _connection] {
            if (connection->closed)
                return; // closed before any work came
            try {
                connection->open();
            } catch (const std::exception &error) {
                const QString cause = QString::fromUtf8(error.what());
                logger().severe(QStringLiteral("Opening the database failed: %1").arg(cause));
                connection->openError = std::make_exception_ptr(
                    StoreOpenError(QStringLiteral("%1 (%2)").arg(cause, QDir::toNativeSeparators(connection->path))));
            }
        });
    });
}

StoreService::~StoreService()
{
    close();
}

void StoreService::close()
{
    _pool.start([connection = _connection] { connection->close(); });
    _pool.waitForDone();
}

QString StoreService::databasePathIn(const QString &dataDir)
{
    return QDir(dataDir).filePath(QStringLiteral("database/default.db"));
}

QCoro::Task<> StoreService::getDatabase()
{
    auto nothing = [](QSqlDatabase &) {};
    co_await run(nothing);
}

QCoro::Task<> StoreService::dispose()
{
    QFuture<void> done = QtConcurrent::run(&_pool, [connection = _connection] { connection->close(); });
    co_await done;
}
