#pragma once

#include "interface/app_context.h"
#include "interface/delegates/back_handler.h"
#include "interface/delegates/device_action_delegate.h"
#include "interface/delegates/tile_draggable_delegate.h"
#include "interface/delegates/widget_chooser_delegate.h"
#include "interface/route_observer.h"
#include "models/display_product_info.h"
#include "service/tile.h"
#include "service/tile_widget_args.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class DeviceActionsButton;
class DeviceDeterminationService;
class FloatingActionButton;
class QLabel;
class QMenu;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class TileGridWidget;
struct WidgetResponse;

// The dashboard of one unit, or the combined dashboard of two: the units' device tiles, then
// their tiles in the stored order. The tiles' settings and values are polled while the screen
// is on top; every move, close, addition and revert of tiles is stored for the kind of unit.
class DeviceDetail : public QWidget,
                     public RouteAware,
                     public TileDraggableDelegate,
                     public TileActionDelegate,
                     public WidgetChooserDelegate,
                     public DeviceActionDelegate,
                     public BackHandler
{
    Q_OBJECT

public:
    using Tiles = QList<std::shared_ptr<Tile>>;
    using Products = QList<std::shared_ptr<ProductInfo>>;

    DeviceDetail(const AppContext &context, QList<std::shared_ptr<DisplayProductInfo>> products,
                 QWidget *parent = nullptr);
    ~DeviceDetail() override;

    const QList<std::shared_ptr<DisplayProductInfo>> &products() const { return _products; }
    bool isCombinedDashboard() const { return _products.size() > 1; }
    bool isLoading() const { return _loading; }
    // Whether tiles are being built for a unit.
    bool isBuilding() const { return _pendingFetches > 0; }
    const Tiles &deviceTiles() const { return _deviceTiles; }
    const Tiles &widgetTiles() const { return _widgetTiles; }
    TileGridWidget *grid() const { return _grid; }
    DeviceActionsButton *actionsButton() const { return _actions; }
    QToolButton *columnButton() const { return _columnButton; }
    QMenu *columnMenu() const { return _columnMenu; }
    FloatingActionButton *addButton() const { return _add; }

    // The column counts that fit the present window, and the one in use.
    QList<int> validColumnCounts() const;
    int columnCount() const;
    std::optional<int> selectedColumnCount() const { return _selectedColumnCount; }
    void selectColumnCount(int count);
    // The end of a two-finger gesture (or Ctrl and the mouse wheel) with this scale.
    void applyScale(qreal scale);
    // The setting indices the tiles of the product need.
    QList<int> selectedSettingIndices(const ProductInfo &product) const;

    // The tile grid's questions.
    bool shouldAcceptMove(const QString &draggedKey, const QString &targetKey) const override;
    void moveTiles(const QString &draggedKey, const QString &targetKey) override;
    // A tile's close button.
    void closeTileAction(Contextable &tile) override;
    // The tile chooser's result.
    void didChooseWidgets(const QStringList &identifiers, std::shared_ptr<DisplayProductInfo> product) override;
    // The device tiles' buttons.
    void deviceOpenAction(std::shared_ptr<DisplayDevice>, QWidget *) override {}
    void deviceCloseAction(std::shared_ptr<DisplayDevice>) override {}
    QCoro::Task<bool> deviceIdentifyAction(std::shared_ptr<DisplayDevice> device) override;

    // The add button: the chooser for the unit (asking which on a combined dashboard).
    void addTiles();
    // "Revert Tile Layout": forget the stored layouts and show the default tiles.
    void revertLayout();
    // "Open actual data list" and "Open settings list", for the unit (asking which when two).
    void openActualDataList();
    void openSettingsList();
    // "Start support request": an engineer may watch this unit's values.
    void startSupportRequest();
    // Going back asks first while a support request runs.
    bool handleBack() override;

    void didPush() override;
    void didPop() override;
    void didPushNext() override;
    void didPopNext() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;

private:
    QCoro::Task<> start();
    QCoro::Task<> devicesReady();
    QCoro::Task<> fetchWidgets(std::shared_ptr<DisplayProductInfo> product);
    QCoro::Task<> updateSelectedSettingIndices();
    QCoro::Task<> storeLayout(Products products);
    QCoro::Task<> storeAfterClose(std::shared_ptr<ProductInfo> product);
    QCoro::Task<> addChosen(QStringList keys, int added, std::shared_ptr<DisplayProductInfo> product);
    QCoro::Task<> revert();
    QCoro::Task<> chooseAndAdd();
    // The unit to act on: the only one, or the one the user picks on a combined dashboard.
    QCoro::Task<std::shared_ptr<DisplayProductInfo>> chooseDevice();
    QCoro::Task<> openList(bool settings);
    QCoro::Task<> startSupport();
    QCoro::Task<> askToLeave();
    void updateActions();
    void showPermissionMessage(const WidgetResponse &response);

    void subscribe();
    void unsubscribe();
    void redraw();
    void relayout();
    void updateTitle();
    void rebuildColumnMenu();
    int deviceIndex(const ProductInfo &product);
    // The tiles of every product in the stored order (or product after product without one).
    Tiles sortedTiles(const std::optional<Products> &ordering) const;
    // The product of every shown tile; none when a tile belongs to no product.
    std::optional<Products> tileOrder() const;
    std::shared_ptr<ProductInfo> ownerOf(const Tile &tile) const;
    QStringList keysOf(const ProductInfo &product) const;
    Products allProducts() const;
    bool isShown() const;

    AppContext _context;
    QList<std::shared_ptr<DisplayProductInfo>> _products;
    Tiles _deviceTiles;
    Tiles _widgetTiles;
    QList<std::pair<std::shared_ptr<ProductInfo>, Tiles>> _tilesPerProduct;
    QHash<const ProductInfo *, QList<int>> _selectedSettingIndices;
    QHash<const ProductInfo *, int> _deviceIndices;
    bool _loading = true;
    int _pendingFetches = 0;
    bool _subscribed = false;
    bool _routeSubscribed = false;
    QPointer<RouteObserver> _routeObserver; // gone before this screen when the window closes first
    std::optional<int> _selectedColumnCount;
    QList<DeviceDeterminationService *> _determinations;
    std::optional<qreal> _scale;

    QLabel *_title;
    QLabel *_addresses;
    DeviceActionsButton *_actions = nullptr;
    QToolButton *_columnButton;
    QMenu *_columnMenu;
    QStackedWidget *_body;
    QScrollArea *_scroll;
    TileGridWidget *_grid;
    FloatingActionButton *_add;
    QWidget *_bottomBar;
};
