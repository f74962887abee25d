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
class SettingValue;
class StoreService;

// How a tile shows a value: " - " without one; with the catalog item's suffix after a space
// when it has one ("21.5 °C").
QString formatValue(const ActualData &entry, const std::optional<QString> &text);

// What a tile is given: its product and the catalog records its identifier names.
class WidgetContext
{
public:
    // None when the product's list version lacks any of the identifier's indices.
    static QCoro::Task<std::optional<WidgetContext>> fromIdentifier(std::shared_ptr<ProductInfo> product,
                                                                    WidgetIdentifier identifier, StoreService &store);
    // The same from the list version's settings and actual data, read once for many tiles.
    static std::optional<WidgetContext> fromCatalog(std::shared_ptr<ProductInfo> product,
                                                    const WidgetIdentifier &identifier, const QList<Setting> &settings,
                                                    const QList<ActualData> &actualData);

    const std::shared_ptr<ProductInfo> &product() const { return _product; }
    const QList<Setting> &settings() const { return _settings; }
    const QList<ActualData> &actualData() const { return _actualData; }

    // The catalog entry of this actual-data index, among the tile's items.
    const ActualData *getDataWithIndex(int index) const;
    // The product's formatted value of this actual-data index; none before the first value.
    std::optional<QString> getDataValueWithIndex(int index) const;
    // The value as the tile shows it; " - " when the tile has no catalog entry for the index.
    QString getFormattedDataValueWithIndex(int index) const;
    // The product's setting at this index, when the table reaches it; it may not have been
    // received yet (value 0).
    std::shared_ptr<SettingValue> getSettingValueWithIndex(int index) const;

    bool hasReadAccess(const QString &userLevel) const;
    bool hasWriteAccess(const QString &userLevel) const;
    QStringList noReadAccessSettings(const QString &userLevel) const;
    QStringList noReadAccessData(const QString &userLevel) const;

private:
    std::shared_ptr<ProductInfo> _product;
    QList<Setting> _settings;
    QList<ActualData> _actualData;
};
