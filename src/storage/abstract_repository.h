#pragma once

#include "models/persisted/row_reader.h"
#include "storage/sql_statements.h"
#include "storage/store_service.h"
#include "utils/logging.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

// Note on the coroutines below: each job lambda is a named local before it is awaited. GCC 12
// destroys the captures of a lambda temporary inside a co_await expression twice.
//
// The operations every table offers, for an entity with toMap() and fromMap(). Derived is the
// concrete repository, Entity the row type.
template<typename Derived, typename Entity>
class AbstractRepository
{
public:
    AbstractRepository(StoreService &store, QString tableName) : _store(store), _tableName(std::move(tableName)) {}

    const QString &tableName() const { return _tableName; }

    // Inserts the row, replacing one with the same primary or unique key; returns the row id.
    QCoro::Task<qint64> insertOrUpdate(Entity entity)
    {
        auto job = [table = _tableName, entity = std::move(entity)](QSqlDatabase &db) {
            return SqlStatements::insertOrReplace(db, table, entity.toMap());
        };
        co_return co_await _store.run(std::move(job));
    }

    // Inserts or replaces all rows in one transaction: either every row is stored or none.
    QCoro::Task<> insertOrUpdateAll(QList<Entity> entities)
    {
        auto job = [table = _tableName, entities = std::move(entities)](QSqlDatabase &db) {
            SqlStatements::inTransaction(db, [&] {
                for (const Entity &entity : entities)
                    SqlStatements::insertOrReplace(db, table, entity.toMap());
            });
        };
        co_await _store.run(std::move(job));
    }

    // The same, for work that already runs on the store thread (inside one transaction).
    void insertOrUpdateIn(QSqlDatabase &db, const Entity &entity) const
    {
        SqlStatements::insertOrReplace(db, _tableName, entity.toMap());
    }

    QCoro::Task<int> deleteById(qint64 id)
    {
        auto job = [table = _tableName, id](QSqlDatabase &db) {
            return SqlStatements::exec(db, QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(table), {id})
                .numRowsAffected();
        };
        co_return co_await _store.run(std::move(job));
    }

    // Empties the table and compacts the file.
    QCoro::Task<> truncate()
    {
        auto job = [table = _tableName](QSqlDatabase &db) {
            SqlStatements::exec(db, QStringLiteral("DELETE FROM %1").arg(table));
            SqlStatements::exec(db, QStringLiteral("VACUUM"));
        };
        co_await _store.run(std::move(job));
    }

    // Rows matching a where clause written by our own code; values only as arguments.
    QCoro::Task<QList<Entity>> find(QString where, QVariantList arguments)
    {
        const QString sql = QLatin1StringView("SELECT * FROM ") + _tableName + QLatin1StringView(" WHERE ") + where;
        co_return co_await query(sql, std::move(arguments));
    }

    QCoro::Task<QList<Entity>> findById(qint64 id) { return find(QStringLiteral("id = ?"), {id}); }

    QCoro::Task<QList<Entity>> findAll() { return query(QStringLiteral("SELECT * FROM %1").arg(_tableName), {}); }

    QCoro::Task<bool> isEmpty()
    {
        auto job = [table = _tableName](QSqlDatabase &db) {
            return SqlStatements::select(db, QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(table)).isEmpty();
        };
        co_return co_await _store.run(std::move(job));
    }

    QCoro::Task<std::optional<Entity>> findOneById(qint64 id)
    {
        const QList<Entity> found = co_await findById(id);
        if (found.isEmpty())
            co_return std::nullopt;
        co_return found.constFirst();
    }

protected:
    // Runs a select and turns every row into an entity on the store thread.
    QCoro::Task<QList<Entity>> query(QString sql, QVariantList arguments)
    {
        auto job = [sql = std::move(sql), arguments = std::move(arguments)](QSqlDatabase &db) {
            QList<Entity> entities;
            try {
                for (const QVariantMap &row : SqlStatements::select(db, sql, arguments))
                    entities.append(Entity::fromMap(row));
            } catch (const RowFormatError &error) {
                throw StoreError(QString::fromUtf8(error.what()));
            }
            return entities;
        };
        co_return co_await _store.run(std::move(job));
    }

    // The same, skipping a row that does not fit the entity (with a warning naming its id), so
    // that one damaged row does not hide all the others.
    QCoro::Task<QList<Entity>> queryRowByRow(QString sql, QVariantList arguments)
    {
        auto job = [table = _tableName, sql = std::move(sql), arguments = std::move(arguments)](QSqlDatabase &db) {
            QList<Entity> entities;
            for (const QVariantMap &row : SqlStatements::select(db, sql, arguments)) {
                try {
                    entities.append(Entity::fromMap(row));
                } catch (const RowFormatError &error) {
                    Logger(QStringLiteral("StoreService"))
                        .warning(QStringLiteral("Skipped the damaged %1 row with id %2: %3")
                                     .arg(table, row.value(QStringLiteral("id")).toString(),
                                          QString::fromUtf8(error.what())));
                }
            }
            return entities;
        };
        co_return co_await _store.run(std::move(job));
    }

    // Distinct non-null values of one text column.
    QCoro::Task<QStringList> distinctNames(QString sql)
    {
        auto job = [sql = std::move(sql)](QSqlDatabase &db) {
            QStringList names;
            for (const QVariantMap &row : SqlStatements::select(db, sql))
                names.append(row.first().toString());
            return names;
        };
        co_return co_await _store.run(std::move(job));
    }

    StoreService &_store;
    QString _tableName;
};
