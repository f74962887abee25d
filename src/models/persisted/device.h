#pragma once

#include "abstract_entity.h"
#include "models/localized_string.h"

#include <QString>

#include <optional>

// A device type of the catalog, matched against the units heard on the radio.
class Device : public AbstractEntity
{
public:
    qint64 id = 0;
    QString name;
    std::optional<QString> image; // file name of the picture in the assets folder
    LocalizedString description;
    std::optional<qint64> articleNumberSettingIndex;
    std::optional<qint64> articleNumber;
    std::optional<qint64> typeSettingIndex1;
    std::optional<qint64> typeSettingValue1;
    std::optional<qint64> typeSettingIndex2;
    std::optional<qint64> typeSettingValue2;
    qint64 controlBoardId = 0;
    std::optional<QString> defaultTiles; // JSON text of the default tile identifiers

    static Device fromMap(const QVariantMap &row);
    QVariantMap toMap() const override;
};
