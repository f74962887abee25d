#pragma once

#include <QVariantMap>

// A row of one of the database's tables.
class AbstractEntity
{
public:
    virtual ~AbstractEntity() = default;
    // The row as column name -> value; absent optional values are null.
    virtual QVariantMap toMap() const = 0;

protected:
    AbstractEntity() = default;
    AbstractEntity(const AbstractEntity &) = default;
    AbstractEntity &operator=(const AbstractEntity &) = default;
};
