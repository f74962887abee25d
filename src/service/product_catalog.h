#pragma once

#include "models/persisted/actual_data.h"
#include "models/persisted/list_version.h"
#include "models/persisted/setting.h"

#include <QCoroTask>
#include <QList>

#include <optional>

class ProductInfo;
class StoreService;

// The catalog records of a product's list version (its hardware type and list version). Every
// call reads the database anew.
class ProductCatalog
{
public:
    ProductCatalog(const ProductInfo &product, StoreService &store);

    QCoro::Task<std::optional<ListVersion>> activeListVersion() const;
    QCoro::Task<QList<Setting>> listSettings() const;
    QCoro::Task<QList<ActualData>> listData() const;
    // The records of these indices among all of them, in the order of the indices; indices
    // without a record are left out.
    static QList<Setting> settingsWithIndices(const QList<Setting> &all, const QList<int> &indices);
    static QList<ActualData> dataWithIndices(const QList<ActualData> &all, const QList<int> &indices);

private:
    int _hardwareType;
    int _listVersion;
    StoreService &_store;
};
