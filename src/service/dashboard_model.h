#pragma once

#include "models/display_product_info.h"
#include "polling_subscription.h"
#include "tile.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

class ProductService;
class WidgetService;

// The tiles of one unit's dashboard, or of the combined dashboard of two: the units' device
// tiles, then their tiles in the stored order (product after product without one), and the
// setting indices those tiles need, which it polls for as long as the dashboard is live. Every
// move, close, addition and revert is stored for the kind of unit. It knows no widgets: a screen
// shows `tiles()`, redraws on `tilesChanged`, and pauses, resumes and ends `polling()` as it is
// covered, shown again and closed.
class DashboardModel : public QObject
{
    Q_OBJECT

public:
    using Tiles = QList<std::shared_ptr<Tile>>;
    using Products = QList<std::shared_ptr<ProductInfo>>;
    using DisplayProducts = QList<std::shared_ptr<DisplayProductInfo>>;

    // delegate: what the tiles ask of the dashboard they are shown on (their close button).
    // The polling starts paused: nothing is read before the dashboard is first shown.
    DashboardModel(WidgetService &widgets, ProductService &polled, DisplayProducts products,
                   TileActionDelegate *delegate, QObject *parent = nullptr);

    const DisplayProducts &products() const { return _products; }
    bool isCombined() const { return _products.size() > 1; }
    Products allProducts() const;

    const Tiles &deviceTiles() const { return _deviceTiles; }
    const Tiles &widgetTiles() const { return _widgetTiles; }
    Tiles tiles() const { return _deviceTiles + _widgetTiles; }
    // Whether tiles are being built for a unit.
    bool isBuilding() const { return _pendingFetches > 0; }
    bool hasTilesFor(const ProductInfo &product) const;
    // The setting indices the tiles of the product need (known once the product is determined).
    QList<int> selectedSettingIndices(const ProductInfo &product) const;

    // Builds the product's device tile and its tiles from the stored layout.
    QCoro::Task<> fetchTiles(std::shared_ptr<DisplayProductInfo> product);
    // Asks again which setting indices the tiles need.
    QCoro::Task<> updateSelectedSettingIndices();

    // Only the tiles of the units move, among themselves.
    bool shouldAcceptMove(const QString &draggedKey, const QString &targetKey) const;
    // Puts the dragged tile in front of the target; stored on the next turn.
    void move(const QString &draggedKey, const QString &targetKey);
    // A tile taken off, and where it was among the tiles.
    struct ClosedTile
    {
        std::shared_ptr<Tile> tile;
        qsizetype position = 0;
    };
    // Takes the tile off; stored on the next turn, then the setting indices follow. Gives what
    // it took, for putting it back.
    std::optional<ClosedTile> close(const QString &key);
    // Puts a closed tile back where it was (not when it is shown again meanwhile); stored on
    // the next turn.
    void putBack(const ClosedTile &closed);
    // Adds tiles of these identifiers after the product's own, stores and shows them.
    QCoro::Task<> add(QStringList identifiers, std::shared_ptr<DisplayProductInfo> product);
    // Forgets the stored layouts and shows the default tiles.
    QCoro::Task<> revert();

    // The polling of the units' tiles: their settings and actual data.
    PollingSubscription &polling() { return _polling; }

signals:
    void tilesChanged();
    // The setting indices of a product's tiles may have changed.
    void settingIndicesChanged();
    // Stored tiles the user may not see, by the names of their settings and data.
    void tilesWithheld(const QStringList &settings, const QStringList &data);

private:
    QCoro::Task<> storeLayout(Products products);
    QCoro::Task<> storeAfterClose(std::shared_ptr<ProductInfo> product);
    int deviceIndex(const ProductInfo &product);
    Tiles sortedTiles(const std::optional<Products> &ordering) const;
    std::optional<Products> tileOrder() const;
    std::shared_ptr<ProductInfo> ownerOf(const Tile &tile) const;
    QStringList keysOf(const ProductInfo &product) const;

    void pollTiles();

    WidgetService &_widgets;
    DisplayProducts _products;
    TileActionDelegate *_delegate;
    Tiles _deviceTiles;
    Tiles _widgetTiles;
    QList<std::pair<std::shared_ptr<ProductInfo>, Tiles>> _tilesPerProduct;
    QHash<const ProductInfo *, QList<int>> _selectedSettingIndices;
    QHash<const ProductInfo *, int> _deviceIndices;
    int _pendingFetches = 0;
    PollingSubscription _polling;
};
