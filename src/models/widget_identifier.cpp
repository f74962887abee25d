/*
 * Parses, writes, compares and hashes the identifier of a tile. The three lists stay free of
 * duplicates because the constructor and fromString() both fill them through addUnique().
 * Comparison and hash work on sorted copies, so the order of insertion is kept for toString() but
 * does not count for equality.
 */
#include "widget_identifier.h"

#include <QStringList>

#include <algorithm>

namespace {

QList<int> sorted(QList<int> values)
{
    std::sort(values.begin(), values.end());
    return values;
}

} // namespace

WidgetIdentifier::WidgetIdentifier(QList<int> settings, QList<int> data, QList<int> types)
{
    for (const int s : settings)
        addUnique(_settings, s);
    for (const int d : data)
        addUnique(_data, d);
    for (const int t : types)
        addUnique(_types, t);
}

// Reads pairs of key and comma-separated numbers: "setting;4,5;d;0" gives settings 4 and 5 and
// data 0. Unknown keys and elements that are no numbers are skipped, while an odd number of parts
// is refused, so parts[i + 1] exists for every key.
std::optional<WidgetIdentifier> WidgetIdentifier::fromString(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(';'));
    if (text.isEmpty() || parts.size() % 2 != 0)
        return std::nullopt;
    WidgetIdentifier identifier;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString &key = parts[i];
        QList<int> *target = nullptr;
        if (key == QLatin1String("setting") || key == QLatin1String("s"))
            target = &identifier._settings;
        else if (key == QLatin1String("data") || key == QLatin1String("d"))
            target = &identifier._data;
        else if (key == QLatin1String("type") || key == QLatin1String("t"))
            target = &identifier._types;
        if (!target)
            continue;
        for (const QString &element : parts[i + 1].split(QLatin1Char(','))) {
            bool ok = false;
            const int value = element.toInt(&ok);
            if (ok)
                addUnique(*target, value);
        }
    }
    // A type alone names nothing to show, so "t;3" gives none.
    if (identifier.isEmpty())
        return std::nullopt;
    return identifier;
}

// Writes one short-key pair for each value and leaves the types out, so they are lost when the
// text is read back.
QString WidgetIdentifier::toString() const
{
    QStringList parts;
    for (const int s : _settings)
        parts << QStringLiteral("s") << QString::number(s);
    for (const int d : _data)
        parts << QStringLiteral("d") << QString::number(d);
    return parts.join(QLatin1Char(';'));
}

bool operator==(const WidgetIdentifier &a, const WidgetIdentifier &b)
{
    return sorted(a._settings) == sorted(b._settings) && sorted(a._data) == sorted(b._data);
}

// Must use the same fields as operator==, since equal identifiers need equal hashes; adding the
// types here alone would break lookups in a QHash.
size_t qHash(const WidgetIdentifier &identifier, size_t seed) noexcept
{
    const QList<int> settings = sorted(identifier.settings());
    const QList<int> data = sorted(identifier.data());
    return qHashMulti(seed, qHashRange(settings.cbegin(), settings.cend()), qHashRange(data.cbegin(), data.cend()));
}
