/*
 * Links a setting to a list version by their ids and holds the index and optional tag it has
 * there.
 */
#pragma once

#include "abstract_entity.h"

#include <QString>

#include <optional>

// A setting's place in one list version.
class SettingListVersion : public AbstractEntity
{
public:
    qint64 id = 0;
    qint64 settingId = 0;
    qint64 listVersionId = 0;
    qint64 settingIndex = 0;
    std::optional<QString> settingTag;

    static SettingListVersion fromMap(const QVariantMap &row);
    QVariantMap toMap() const override;
};
