#pragma once

#include "abstract_entity.h"

// An actual-data item's place in one list version.
class ActualDataListVersion : public AbstractEntity
{
public:
    qint64 id = 0;
    qint64 actualDataId = 0;
    qint64 listVersionId = 0;
    qint64 actualDataIndex = 0;

    static ActualDataListVersion fromMap(const QVariantMap &row);
    QVariantMap toMap() const override;
};
