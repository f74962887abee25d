#pragma once

#include "utils/logging.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class GroupIdentifier;
class PrefsWrapper;
class ProductInfo;
class StandardDashboardService;

// Where the tile layouts of dashboards are kept: one list of tile identifiers per kind of device,
// and for a pair of kinds one list per product plus, optionally, the order in which their tiles
// are shown. All units of a kind share their layout. Reading falls back to the catalog device's
// default tiles and then to the standard dashboard of the kind.
class TileLayoutStore
{
public:
    using Products = QList<std::shared_ptr<ProductInfo>>;

    TileLayoutStore(PrefsWrapper &prefs, const StandardDashboardService &standardDashboards);
    // The table is kept by reference: it must outlive the store, so a temporary cannot be given.
    TileLayoutStore(PrefsWrapper &prefs, const StandardDashboardService &&standardDashboards) = delete;

    // "dev;<group>;tiles" for one product; for two, their group texts sorted and joined by "_".
    static QString storageKey(const Products &products);
    // The products in the order their lists are stored: as given when all are of one kind,
    // otherwise by the sorted texts of their kinds.
    static Products storageOrder(const Products &products);
    // The product's position in the storage order; -1 when it is not one of them.
    static int storageIndex(const ProductInfo &product, const Products &products);

    // The identifier texts of product on the dashboard of products.
    QCoro::Task<QStringList> identifiers(std::shared_ptr<ProductInfo> product, Products products);
    // Stores them in normal form (tile keys reduce to their identifiers; what does not parse is
    // dropped). tileOrder, for a combined dashboard: the product of every tile shown, in order.
    QCoro::Task<> save(QStringList identifiers, std::shared_ptr<ProductInfo> product, Products products,
                       std::optional<Products> tileOrder = std::nullopt);
    QCoro::Task<> remove(Products products);
    // The stored product of every tile of a combined dashboard, in the order shown; none when
    // nothing usable is stored.
    QCoro::Task<std::optional<Products>> tileOrdering(Products products);
    // The setting indices of the product's tiles, in order of first appearance.
    QCoro::Task<QList<int>> selectedSettingIndices(std::shared_ptr<ProductInfo> product, Products products);

private:
    // The standard dashboard of the kind, or an empty list.
    QStringList standardTiles(const GroupIdentifier &group) const;
    // The catalog device's default tiles; none when it has none or they are not a list of texts.
    std::optional<QStringList> catalogTiles(const ProductInfo &product) const;

    // The storage part of the widget service logs under that service's name.
    Logger _logger{QStringLiteral("WidgetService")};
    PrefsWrapper &_prefs;
    const StandardDashboardService &_standardDashboards;
};
