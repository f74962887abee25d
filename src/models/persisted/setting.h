#pragma once

#include "abstract_entity.h"
#include "models/localized_string.h"

#include <QString>

#include <optional>

// The definition of one setting, with its index when read for a list version.
class Setting : public AbstractEntity
{
public:
    qint64 id = 0;
    QString name;
    QString readAccess;  // access level word
    QString writeAccess; // access level word
    LocalizedString description;
    LocalizedString term;
    std::optional<qint64> index; // setting_index of the joined list-version row
    std::optional<QString> suffix;
    std::optional<QString> icon; // file name of the icon in the assets folder

    static Setting fromMap(const QVariantMap &row);
    // Only the columns of the setting table.
    QVariantMap toMap() const override;
};
