#pragma once

#include <stdexcept>
#include <QString>

// A failure of the local database: the open, a statement, or a row that does not fit its entity.
class StoreError : public std::runtime_error
{
public:
    explicit StoreError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// The database file could not be opened (or created, or upgraded); the message names the cause
// and the file.
class StoreOpenError : public StoreError
{
public:
    using StoreError::StoreError;
};
