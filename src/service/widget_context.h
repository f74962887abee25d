#pragma once

#include "models/persisted/actual_data.h"
#include "models/persisted/setting.h"
#include "models/widget_identifier.h"

#include <QCoroTask>
#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

class ProductInfo;
class StoreService;

// What a tile is given: its product and the catalog records its identifier names.
class WidgetContext
{
public:
    // None when the product's list version lacks any of the identifier's indices.
    static QCoro::Task<std::optional<WidgetContext>> fromIdentifier(std::shared_ptr<ProductInfo> product,
                                                                    WidgetIdentifier identifier, StoreService &store);

    const std::shared_ptr<ProductInfo> &product() const { return _product; }
    const QList<Setting> &settings() const { return _settings; }
    const QList<ActualData> &actualData() const { return _actualData; }

    bool hasReadAccess(const QString &userLevel) const;
    bool hasWriteAccess(const QString &userLevel) const;
    QStringList noReadAccessSettings(const QString &userLevel) const;
    QStringList noReadAccessData(const QString &userLevel) const;

private:
    std::shared_ptr<ProductInfo> _product;
    QList<Setting> _settings;
    QList<ActualData> _actualData;
};
