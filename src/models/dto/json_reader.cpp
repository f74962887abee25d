/*
 * Reads typed fields from a JSON record and reports each mismatch through fail as InvalidResponse.
 * The required readers fetch their value through present, which rejects absent and null alike. The
 * optional readers turn both into nullopt but still reject a value of the wrong type.
 */
#include "json_reader.h"

#include <cmath>

// A sign-in record without its token gives: sign-in: "token" is missing or not a string.
void JsonReader::fail(const char *key, const char *expected) const
{
    throw InvalidResponse(QStringLiteral("%1: \"%2\" is missing or not %3")
                              .arg(QLatin1StringView(_record), QLatin1StringView(key), QLatin1StringView(expected)));
}

QJsonValue JsonReader::present(const char *key, const char *expected) const
{
    const QJsonValue v = value(key);
    if (v.isUndefined() || v.isNull())
        fail(key, expected);
    return v;
}

namespace {
// JSON numbers are doubles; an integer field must hold a whole number.
bool isInteger(const QJsonValue &v)
{
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    // 3.0 passes and 3.5 does not. The limit is 2^53, up to which a double holds every whole
    // number exactly.
    return std::isfinite(d) && d == std::trunc(d) && std::abs(d) <= 9007199254740992.0;
}
} // namespace

qint64 JsonReader::requiredInt(const char *key) const
{
    const QJsonValue v = present(key, "an integer");
    if (!isInteger(v))
        fail(key, "an integer");
    return v.toInteger();
}

std::optional<qint64> JsonReader::optionalInt(const char *key) const
{
    const QJsonValue v = value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!isInteger(v))
        fail(key, "an integer");
    return v.toInteger();
}

QString JsonReader::requiredString(const char *key) const
{
    const QJsonValue v = present(key, "a string");
    // The type is tested first because toString would quietly turn a number into a null string.
    if (!v.isString())
        fail(key, "a string");
    return v.toString();
}

std::optional<QString> JsonReader::optionalString(const char *key) const
{
    const QJsonValue v = value(key);
    // An empty string is still a value and is returned as such.
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isString())
        fail(key, "a string");
    return v.toString();
}

bool JsonReader::requiredBool(const char *key) const
{
    const QJsonValue v = present(key, "a boolean");
    // toBool gives false for other types, so without this test 1 or "true" would read as false.
    if (!v.isBool())
        fail(key, "a boolean");
    return v.toBool();
}

QJsonObject JsonReader::requiredObject(const char *key) const
{
    const QJsonValue v = present(key, "an object");
    if (!v.isObject())
        fail(key, "an object");
    return v.toObject();
}

QJsonArray JsonReader::requiredArray(const char *key) const
{
    const QJsonValue v = present(key, "an array");
    // Only the type is checked; an empty array is accepted.
    if (!v.isArray())
        fail(key, "an array");
    return v.toArray();
}
