#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <functional>
#include <QVariantMap>

// Small helpers for running statements on the store thread. Every value goes in as a bound
// parameter; a failing statement throws StoreError with the database's message.
namespace SqlStatements {

// What the database said went wrong ("database is locked"), without the driver's own words.
QString errorText(const QSqlError &error);

QSqlQuery exec(QSqlDatabase &db, const QString &sql, const QVariantList &arguments = {});

// Every result row as a map from column name to value.
QList<QVariantMap> select(QSqlDatabase &db, const QString &sql, const QVariantList &arguments = {});

// "?, ?, ?" for n values, for an "in (...)" test with one placeholder per value.
QString placeholders(qsizetype count);

// INSERT OR REPLACE of one row given as column -> value; returns the row id.
qint64 insertOrReplace(QSqlDatabase &db, const QString &table, const QVariantMap &row);

// The new rows of one table.
struct TableRows
{
    QString table;
    QList<QVariantMap> rows;
};

// Runs work in one transaction: committed when it returns, rolled back when it (or the commit)
// throws, and the error passed on.
void inTransaction(QSqlDatabase &db, const std::function<void()> &work);

// Empties the tables (last one first) and inserts their rows (first one first) in one
// transaction, then compacts the file. A failure rolls everything back and throws.
void replaceTables(QSqlDatabase &db, const QList<TableRows> &tables);

} // namespace SqlStatements
