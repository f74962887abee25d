#pragma once

#include "abstract_entity.h"

// One version of the setting and actual-data lists of a control board.
class ListVersion : public AbstractEntity
{
public:
    qint64 id = 0;
    qint64 version = 0;
    bool finalized = false;
    qint64 controlBoardId = 0;

    static ListVersion fromMap(const QVariantMap &row);
    QVariantMap toMap() const override;
};
