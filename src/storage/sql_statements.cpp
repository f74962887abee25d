/*
 * Runs SQL on a given connection and turns Qt's error returns into StoreError. exec prepares,
 * binds and runs one statement; select, insertOrReplace and replaceTables build on it, and
 * inTransaction makes a group of statements succeed or fail together.
 */
#include "sql_statements.h"

#include "store_error.h"

#include <QSqlError>
#include <QSqlRecord>
#include <QStringList>

namespace SqlStatements {

QString errorText(const QSqlError &error)
{
    const QString said = error.databaseText().trimmed();
    return said.isEmpty() ? error.text() : said;
}

QSqlQuery exec(QSqlDatabase &db, const QString &sql, const QVariantList &arguments)
{
    QSqlQuery query(db);
    // Rows are read once from first to last, so Qt need not cache them.
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw StoreError(errorText(query.lastError()));
    for (const QVariant &argument : arguments)
        query.addBindValue(argument);
    if (!query.exec())
        throw StoreError(errorText(query.lastError()));
    return query;
}

QList<QVariantMap> select(QSqlDatabase &db, const QString &sql, const QVariantList &arguments)
{
    QSqlQuery query = exec(db, sql, arguments);
    QList<QVariantMap> rows;
    while (query.next()) {
        const QSqlRecord record = query.record();
        QVariantMap row;
        for (int i = 0; i < record.count(); ++i)
            row.insert(record.fieldName(i), record.value(i));
        rows.append(std::move(row));
    }
    // next() returns false both at the end and on an error; without this check a broken read would
    // pass as a shorter result.
    if (query.lastError().isValid())
        throw StoreError(errorText(query.lastError()));
    return rows;
}

QString placeholders(qsizetype count)
{
    QStringList marks;
    marks.fill(QStringLiteral("?"), count);
    return marks.join(QStringLiteral(", "));
}

qint64 insertOrReplace(QSqlDatabase &db, const QString &table, const QVariantMap &row)
{
    // keys() and values() of a QVariantMap share the same sorted order, so each value meets its
    // column.
    const QStringList columns = row.keys();
    const QString sql = QStringLiteral("INSERT OR REPLACE INTO %1 (%2) VALUES (%3)")
                            .arg(table, columns.join(QStringLiteral(", ")), placeholders(columns.size()));
    QSqlQuery query = exec(db, sql, row.values());
    return query.lastInsertId().toLongLong();
}

void inTransaction(QSqlDatabase &db, const std::function<void()> &work)
{
    if (!db.transaction())
        throw StoreError(errorText(db.lastError()));
    try {
        work();
        // Thrown inside the try, so a failed commit is rolled back too.
        if (!db.commit())
            throw StoreError(errorText(db.lastError()));
    } catch (...) {
        db.rollback();
        throw;
    }
}

void replaceTables(QSqlDatabase &db, const QList<TableRows> &tables)
{
    inTransaction(db, [&db, &tables] {
        // Reverse order empties referencing tables before the tables they refer to, given a list
        // with the referenced ones first.
        for (auto it = tables.crbegin(); it != tables.crend(); ++it)
            exec(db, QStringLiteral("DELETE FROM %1").arg(it->table));
        for (const TableRows &table : tables) {
            for (const QVariantMap &row : table.rows)
                insertOrReplace(db, table.table, row);
        }
    });
    // SQLite refuses VACUUM inside a transaction, so it has to follow the commit.
    exec(db, QStringLiteral("VACUUM"));
}

} // namespace SqlStatements
