/*
 * Reads typed values out of one result row and throws RowFormatError when a column does not fit.
 * The public readers fetch through value, check the kind and then convert; the time and localized
 * readers build on the integer and text ones, so they share the same checks.
 */
#include "row_reader.h"

#include <QMetaType>

#include <stdexcept>

namespace {

// Checked by stored type because QVariant would convert too willingly: the text "12" would pass as
// 12. Text and floating-point values are refused.
bool isInteger(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool isText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString;
}

} // namespace

// Gives messages such as "Device: column id is not an integer".
void RowReader::fail(const char *column, const char *expected) const
{
    throw RowFormatError(QStringLiteral("%1: column %2 is not %3")
                             .arg(QLatin1StringView(_entity), QLatin1StringView(column), QLatin1StringView(expected))
                             .toStdString());
}

// A column missing from the row gives an invalid QVariant, so the readers treat it like NULL.
QVariant RowReader::value(const char *column) const
{
    return _row.value(QLatin1StringView(column));
}

qint64 RowReader::requiredInt(const char *column) const
{
    const QVariant v = value(column);
    if (v.isNull() || !isInteger(v))
        fail(column, "an integer");
    return v.toLongLong();
}

std::optional<qint64> RowReader::optionalInt(const char *column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return std::nullopt;
    if (!isInteger(v))
        fail(column, "an integer");
    return v.toLongLong();
}

QString RowReader::requiredText(const char *column) const
{
    const QVariant v = value(column);
    if (v.isNull() || !isText(v))
        fail(column, "a text");
    return v.toString();
}

std::optional<QString> RowReader::optionalText(const char *column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return std::nullopt;
    if (!isText(v))
        fail(column, "a text");
    return v.toString();
}

LocalizedString RowReader::localized(const char *column, const QString &text) const
{
    try {
        return LocalizedString::fromJson(text);
    } catch (const std::invalid_argument &) {
        // Turns the parser's exception into a RowFormatError naming the column. As fail never
        // returns, no return value is needed here.
        fail(column, "a localized text");
    }
}

LocalizedString RowReader::requiredLocalized(const char *column) const
{
    return localized(column, requiredText(column));
}

// NULL gives an empty text, but a malformed one still throws.
LocalizedString RowReader::optionalLocalized(const char *column) const
{
    const auto text = optionalText(column);
    return text ? localized(column, *text) : LocalizedString();
}

QDateTime RowReader::requiredTime(const char *column) const
{
    return QDateTime::fromMSecsSinceEpoch(requiredInt(column), Qt::UTC);
}

std::optional<QDateTime> RowReader::optionalTime(const char *column) const
{
    // Only NULL means no time; a stored 0 is the epoch itself.
    const auto ms = optionalInt(column);
    if (!ms)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(*ms, Qt::UTC);
}
