#pragma once

#include "abstract_entity.h"
#include "models/localized_string.h"

#include <QString>

#include <optional>

// The definition of one actual-data item, with its index when read for a list version.
class ActualData : public AbstractEntity
{
public:
    qint64 id = 0;
    QString name;
    QString readAccess; // access level word
    LocalizedString description;
    LocalizedString term;
    std::optional<qint64> index; // actual_data_index of the joined list-version row
    std::optional<QString> suffix;
    std::optional<QString> icon;

    static ActualData fromMap(const QVariantMap &row);
    // Only the columns of the actual_data table.
    QVariantMap toMap() const override;
};
