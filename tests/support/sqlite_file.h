/*
 * Opens one named Qt SQL connection per object; queries look it up again by that name, so no
 * handle is kept as a member. A failed open or exec() ends the test program through qFatal, while
 * the reading methods answer a failed query with an empty result. The version, table and column
 * helpers are built on those reads and share that behaviour.
 */
#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTest>

// Direct access to a database file from the test thread, to lay down old versions and to
// look at what the store left behind. Independent of the code under test.
class SqliteFile
{
public:
    explicit SqliteFile(const QString &path) : _name(QStringLiteral("test-%1").arg(++counter()))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), _name);
        db.setDatabaseName(path);
        if (!db.open())
            qFatal("cannot open %s", qPrintable(path));
    }
    ~SqliteFile()
    {
        // The temporary handle dies at the end of this statement. Held any longer, it would make
        // removeDatabase() warn that the connection is still in use.
        QSqlDatabase::database(_name, false).close();
        QSqlDatabase::removeDatabase(_name);
    }

    void exec(const QString &sql)
    {
        QSqlQuery query(QSqlDatabase::database(_name, false));
        if (!query.exec(sql))
            qFatal("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    }

    // First column of the first row; an invalid QVariant if the query fails or finds no row, which
    // userVersion() turns into 0.
    QVariant scalar(const QString &sql)
    {
        QSqlQuery query(QSqlDatabase::database(_name, false));
        if (!query.exec(sql) || !query.next())
            return {};
        return query.value(0);
    }

    QStringList column(const QString &sql)
    {
        QStringList values;
        QSqlQuery query(QSqlDatabase::database(_name, false));
        // After a failed exec(), next() returns false, so the list stays empty.
        query.exec(sql);
        while (query.next())
            values.append(query.value(0).toString());
        return values;
    }

    int userVersion() { return scalar(QStringLiteral("PRAGMA user_version")).toInt(); }
    QStringList tables()
    {
        return column(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                     "AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    }
    QStringList columns(const QString &table)
    {
        return column(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table));
    }

private:
    static int &counter()
    {
        static int value = 0;
        return value;
    }
    QString _name;
};
