#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>
#include <stdexcept>
#include <utility>

// An answer of the backend that does not have the agreed form.
class InvalidResponse : public std::runtime_error
{
public:
    explicit InvalidResponse(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// Reads the fields of one JSON record strictly: a missing required key or a value of another
// JSON type throws InvalidResponse naming the record and the key. The record is held by value
// (a shared copy), since it is often an object just parsed from an answer.
class JsonReader
{
public:
    JsonReader(QJsonObject object, const char *record) : _object(std::move(object)), _record(record) {}

    qint64 requiredInt(const char *key) const;
    std::optional<qint64> optionalInt(const char *key) const;
    QString requiredString(const char *key) const;
    std::optional<QString> optionalString(const char *key) const;
    bool requiredBool(const char *key) const;
    QJsonObject requiredObject(const char *key) const;
    QJsonArray requiredArray(const char *key) const;
    // The value as it is; an absent key gives an undefined value.
    QJsonValue value(const char *key) const { return _object.value(QLatin1StringView(key)); }

private:
    [[noreturn]] void fail(const char *key, const char *expected) const;
    QJsonValue present(const char *key, const char *expected) const;

    QJsonObject _object;
    const char *_record;
};

// The records of an array, each of which must be a JSON object.
template<typename Record>
QList<Record> readRecords(const QJsonArray &array, const char *record)
{
    QList<Record> records;
    records.reserve(array.size());
    for (const QJsonValue &value : array) {
        if (!value.isObject())
            throw InvalidResponse(QStringLiteral("%1: an entry is not an object").arg(QLatin1StringView(record)));
        records.append(Record::fromJson(value.toObject()));
    }
    return records;
}
