#pragma once

#include "models/localized_string.h"

#include <QDateTime>
#include <QVariant>
#include <QVariantMap>

#include <optional>
#include <stdexcept>
#include <utility>

// A stored row that does not fit its entity. The store layer reports it as a StoreError, so
// callers see one kind of database failure.
class RowFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Reads the columns of one result row strictly: a required column that is null or of another
// kind throws RowFormatError, so a damaged row fails its query instead of becoming a bogus entity.
// The row is held by value (a shared copy), so a reader may be made from a temporary.
class RowReader
{
public:
    RowReader(QVariantMap row, const char *entity) : _row(std::move(row)), _entity(entity) {}

    qint64 requiredInt(const char *column) const;
    std::optional<qint64> optionalInt(const char *column) const;
    QString requiredText(const char *column) const;
    std::optional<QString> optionalText(const char *column) const;
    LocalizedString requiredLocalized(const char *column) const;
    LocalizedString optionalLocalized(const char *column) const;
    QDateTime requiredTime(const char *column) const;
    std::optional<QDateTime> optionalTime(const char *column) const;

private:
    [[noreturn]] void fail(const char *column, const char *expected) const;
    QVariant value(const char *column) const;
    LocalizedString localized(const char *column, const QString &text) const;

    QVariantMap _row;
    const char *_entity;
};

// Helpers for toMap: absent optional values become SQL NULL.
template<typename T>
QVariant nullable(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// Milliseconds since the epoch, the form times are stored in.
inline QVariant storedTime(const QDateTime &time)
{
    return QVariant::fromValue(time.toMSecsSinceEpoch());
}
