#pragma once

#include <QSqlDatabase>

// The tables of the local database and how an older file is brought up to date.
namespace DatabaseSchema {

inline constexpr int version = 4;

// Creates every table of a new file. Stops at the first failing statement and throws it.
void create(QSqlDatabase &db, int newVersion);

// Upgrades a file of an older version step by step; a failing statement throws.
void migrate(QSqlDatabase &db, int oldVersion, int newVersion);

} // namespace DatabaseSchema
