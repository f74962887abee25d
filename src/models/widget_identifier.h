#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <optional>

// Names the settings and actual data a tile shows: "s;4;s;5;d;0". Sets keep the order of
// first insertion; equality ignores that order and the type restriction.
class WidgetIdentifier
{
public:
    WidgetIdentifier() = default;
    WidgetIdentifier(QList<int> settings, QList<int> data, QList<int> types = {});

    static std::optional<WidgetIdentifier> fromString(const QString &text);
    QString toString() const;

    const QList<int> &settings() const { return _settings; }
    const QList<int> &data() const { return _data; }
    const QList<int> &types() const { return _types; }

    bool isEmpty() const { return _settings.isEmpty() && _data.isEmpty(); }
    bool isNotEmpty() const { return !isEmpty(); }
    bool isSingleSetting() const { return _settings.size() == 1 && _data.isEmpty(); }
    bool isSingleData() const { return _data.size() == 1 && _settings.isEmpty(); }

    friend bool operator==(const WidgetIdentifier &a, const WidgetIdentifier &b);

private:
    QList<int> _settings;
    QList<int> _data;
    QList<int> _types;
};

// Appends a value to an insertion-ordered set.
inline void addUnique(QList<int> &set, int value)
{
    if (!set.contains(value))
        set.append(value);
}

size_t qHash(const WidgetIdentifier &identifier, size_t seed = 0) noexcept;
