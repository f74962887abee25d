#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

class ProductInfo;

// Names a kind of device: a hardware type and the values of the settings that tell its
// variants apart ("t:18:s:41,2,132,1").
class GroupIdentifier
{
public:
    GroupIdentifier() = default;
    explicit GroupIdentifier(int type, QList<std::pair<int, int>> settings = {});

    static std::optional<GroupIdentifier> fromString(const QString &text);
    QString toString() const;

    // Hardware type plus the associated catalog device's type settings.
    static GroupIdentifier of(const ProductInfo &product);

    int type() const { return _type; }
    // Setting index -> value, in insertion order.
    const QList<std::pair<int, int>> &settings() const { return _settings; }
    // Enters a setting; a repeated index keeps its place and takes the new value.
    void setSetting(int index, int value);

    bool isEmpty() const { return _type < 0 && _settings.isEmpty(); }
    bool isNotEmpty() const { return !isEmpty(); }

    friend bool operator==(const GroupIdentifier &a, const GroupIdentifier &b);

    // The settings in ascending index order.
    QList<std::pair<int, int>> sortedSettings() const;

private:

    int _type = -1;
    QList<std::pair<int, int>> _settings;
};

size_t qHash(const GroupIdentifier &identifier, size_t seed = 0) noexcept;
