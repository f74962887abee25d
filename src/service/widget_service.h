#pragma once

#include "models/dto/support_request_data.h"
#include "models/product_info.h"
#include "models/tile_grid.h"
#include "tile.h"
#include "tile_widget_args.h"
#include "utils/logging.h"
#include "widget_response.h"

#include <QColor>
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QPair>
#include <QString>

#include <memory>
#include <optional>

class DisplayProductInfo;
class AccountService;
class StoreService;
class TileLayoutStore;
class WidgetIdentifier;

// Which kinds of tile exist, which tiles a device shows, and the last value every tile reported.
// It decides what goes on a dashboard without knowing how a tile is drawn: the user interface
// makes each tile's widget from the tile's content.
class WidgetService
{
public:
    using Products = QList<std::shared_ptr<ProductInfo>>;

    using WidgetKind = TileKind;

    struct RegistryEntry
    {
        QString text; // parses as the identifier of the tiles of this kind (not so for single items)
        WidgetKind kind;
        TileSize size;
        QString label; // the name under which the chooser offers it
    };

    // A candidate of the tile chooser.
    struct Candidate
    {
        QString identifier;
        QString label;
        friend bool operator==(const Candidate &, const Candidate &) = default;
    };

    static constexpr QRgb firstColor = 0xFF1B2F7F;
    static constexpr QRgb secondColor = 0xFF990066;

    WidgetService(AccountService &account, StoreService &store, TileLayoutStore &layouts);

    const QList<RegistryEntry> &registry() const { return _registry; }
    // The corner letter and colour of the product at this position of a combined dashboard.
    static QString letter(int position);
    static QColor color(int position);

    QCoro::Task<> setTileIdentifiersForDevice(QStringList identifiers, std::shared_ptr<ProductInfo> product,
                                              Products products, std::optional<Products> tileOrder = std::nullopt);
    QCoro::Task<> removeTileIdentifiersForDevice(std::shared_ptr<ProductInfo> product, Products products);

    QCoro::Task<WidgetResponse> getWidgetsForDevice(std::shared_ptr<ProductInfo> product, Products products,
                                                    TileActionDelegate *delegate,
                                                    std::optional<QString> letter = std::nullopt,
                                                    std::optional<QColor> color = std::nullopt);
    // The device tile of a dashboard; delegate is the dashboard the tile is shown on.
    static std::shared_ptr<Tile> deviceTile(std::shared_ptr<DisplayProductInfo> displayProduct,
                                            TileActionDelegate *delegate, std::optional<QString> letter,
                                            std::optional<QColor> color, bool isCombined);
    static QString getDeviceIdTileIdentifier(const ProductInfo &product);
    // "dev;<ADDR>;idx;<i>;<identifier>": unique on a dashboard, and parses as its identifier.
    static QString tileKey(const ProductInfo &product, int position, const QString &identifier);

    QCoro::Task<QList<Candidate>> getValidTilesForDevice(std::shared_ptr<ProductInfo> product, Products products,
                                                         QLocale locale);
    QCoro::Task<QList<int>> getSelectedSettingIndicesForDevice(std::shared_ptr<ProductInfo> product, Products products);
    QCoro::Task<QList<SupportSyncDataPoint>> getDataPointsForDevice(std::shared_ptr<ProductInfo> product);

    // The registry entry that draws tiles of this identifier: an equal registry identifier (the
    // hardware type plays no part), else the single setting or single data tile.
    std::optional<RegistryEntry> widgetKindFor(const WidgetIdentifier &identifier) const;

private:
    DataPointSink sinkFor(const ProductInfo &product, const QString &identifier);

    Logger _logger{QStringLiteral("WidgetService")};
    AccountService &_account;
    StoreService &_store;
    TileLayoutStore &_layouts;
    QList<RegistryEntry> _registry;
    // The last point every tile reported, per product and identifier text; kept for the life of
    // the process, also after its dashboard has closed.
    QHash<ProductIdentity, QHash<QString, SupportSyncDataPoint>> _dataPoints;
};
