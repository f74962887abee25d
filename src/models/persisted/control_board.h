#pragma once

#include "abstract_entity.h"

#include <QString>

// A control board of the catalog; its hardware type is what a unit announces.
class ControlBoard : public AbstractEntity
{
public:
    qint64 id = 0;
    QString name;
    qint64 hardwareType = 0;

    static ControlBoard fromMap(const QVariantMap &row);
    QVariantMap toMap() const override;
};
