/*
 * Builds, parses, prints and compares identifiers made of a hardware type and a list of setting
 * values. Settings are entered through setSetting, which keeps each index unique, and the other
 * functions rely on that. The list stays in insertion order for printing, while equality and
 * hashing work on a sorted copy, so order does not affect either.
 */
#include "group_identifier.h"

#include "product_info.h"

#include <QStringList>

#include <algorithm>

// Goes through setSetting so that duplicates collapse: {41,2}, {132,1}, {41,3} becomes {41,3},
// {132,1}.
GroupIdentifier::GroupIdentifier(int type, QList<std::pair<int, int>> settings) : _type(type)
{
    for (const auto &[index, value] : settings)
        setSetting(index, value);
}

void GroupIdentifier::setSetting(int index, int value)
{
    for (auto &entry : _settings) {
        if (entry.first == index) {
            entry.second = value;
            return;
        }
    }
    _settings.append({index, value});
}

std::optional<GroupIdentifier> GroupIdentifier::fromString(const QString &text)
{
    // The text is a flat run of keys and values, so the number of parts must be even.
    // "t:18:s:41,2,132,1" splits into four parts and gives type 18 with settings 41=2 and 132=1.
    // Unknown keys are skipped.
    const QStringList parts = text.split(QLatin1Char(':'));
    if (text.isEmpty() || parts.size() % 2 != 0)
        return std::nullopt;
    GroupIdentifier identifier;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString &key = parts[i];
        const QString &value = parts[i + 1];
        if (key == QLatin1String("type") || key == QLatin1String("t")) {
            bool ok = false;
            const int type = value.toInt(&ok);
            // toInt returns 0 on failure, so -1 is set to keep an unreadable type apart from a
            // real type 0.
            identifier._type = ok ? type : -1;
        } else if (key == QLatin1String("setting") || key == QLatin1String("s")) {
            const QStringList elements = value.split(QLatin1Char(','));
            // An odd count drops this settings list only; the loop goes on with the next key.
            if (elements.size() % 2 != 0)
                continue;
            for (qsizetype j = 0; j < elements.size(); j += 2) {
                bool indexOk = false;
                bool valueOk = false;
                const int index = elements[j].toInt(&indexOk);
                const int settingValue = elements[j + 1].toInt(&valueOk);
                if (indexOk && valueOk)
                    identifier.setSetting(index, settingValue);
            }
        }
    }
    // Text that yields neither a type nor a setting, such as "t:abc", counts as no identifier.
    if (identifier.isEmpty())
        return std::nullopt;
    return identifier;
}

QString GroupIdentifier::toString() const
{
    QString text = QStringLiteral("t:%1").arg(_type);
    if (!_settings.isEmpty()) {
        QStringList entries;
        for (const auto &[index, value] : _settings)
            entries << QStringLiteral("%1,%2").arg(index).arg(value);
        text += QStringLiteral(":s:") + entries.join(QLatin1Char(','));
    }
    return text;
}

GroupIdentifier GroupIdentifier::of(const ProductInfo &product)
{
    GroupIdentifier identifier(product.hardwareType());
    if (const auto device = product.getAssociatedDevice()) {
        // Both halves are needed to make a setting. If both pairs name the same index, the second
        // value wins.
        if (device->typeSettingIndex1 && device->typeSettingValue1)
            identifier.setSetting(int(*device->typeSettingIndex1), int(*device->typeSettingValue1));
        if (device->typeSettingIndex2 && device->typeSettingValue2)
            identifier.setSetting(int(*device->typeSettingIndex2), int(*device->typeSettingValue2));
    }
    return identifier;
}

QList<std::pair<int, int>> GroupIdentifier::sortedSettings() const
{
    // Sorts a copy, leaving the insertion order that toString prints untouched.
    QList<std::pair<int, int>> entries = _settings;
    std::sort(entries.begin(), entries.end());
    return entries;
}

bool operator==(const GroupIdentifier &a, const GroupIdentifier &b)
{
    return a._type == b._type && a.sortedSettings() == b.sortedSettings();
}

// Equal identifiers must hash alike, so this uses the same sorted settings as operator==.
size_t qHash(const GroupIdentifier &identifier, size_t seed) noexcept
{
    size_t hash = qHash(identifier.type(), seed);
    for (const auto &[index, value] : identifier.sortedSettings())
        hash = qHashMulti(hash, index, value);
    return hash;
}
