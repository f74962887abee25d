#pragma once

#include "column_choice.h"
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

class ColumnButton;
class DashboardModel;
class DeviceActionsButton;
class DeviceDeterminationService;
class FloatingActionButton;
class QLabel;
class QMenu;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class TileGridWidget;

// The dashboard of one unit, or the combined dashboard of two, as its DashboardModel holds it:
// the screen lays the tiles out, takes the user's gestures and runs the dialogs. The tiles'
// settings and values are polled while the screen is on top.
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
    // What the dashboard says about units the catalog lacks; empty when none.
    QString notice() const;
    // Whether tiles are being built for a unit.
    bool isBuilding() const;
    const Tiles &deviceTiles() const;
    const Tiles &widgetTiles() const;
    DashboardModel *model() const { return _model; }
    TileGridWidget *grid() const { return _grid; }
    DeviceActionsButton *actionsButton() const { return _actions; }
    QToolButton *columnButton() const;
    QMenu *columnMenu() const;
    FloatingActionButton *addButton() const { return _add; }

    // The column counts that fit the present window, and the one in use.
    QList<int> validColumnCounts() const;
    int columnCount() const;
    std::optional<int> selectedColumnCount() const { return _columns.selected(); }
    void selectColumnCount(int count);
    // The end of a two-finger gesture (or Ctrl and the mouse wheel) with this scale.
    void applyScale(qreal scale);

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
    // "Revert Tile Layout": once the user confirmed, forget the stored layouts and show the
    // default tiles.
    void revertLayout();
    // "Open actual data list" and "Open settings list", for the unit (asking which when two).
    void openActualDataList();
    void openSettingsList();
    // Every unit of the dashboard in one report.
    void openServiceReport();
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
    QCoro::Task<> chooseAndAdd();
    // The unit to act on: the only one, or the one the user picks on a combined dashboard.
    QCoro::Task<std::shared_ptr<DisplayProductInfo>> chooseDevice();
    QCoro::Task<> openList(bool settings);
    QCoro::Task<> startSupport();
    QCoro::Task<> askToLeave();
    QCoro::Task<> askToRevert();
    void updateActions();

    // Asks for what the tiles show: their settings and the units' actual data.
    void redraw();
    void relayout();
    void updateTitle();
    void updateNotice();
    QCoro::Task<> showWithheld(QStringList settings, QStringList data);
    // A sign-in or sign-out: the tiles follow the new level.
    void followAccount();
    bool isShown() const;

    AppContext _context;
    QList<std::shared_ptr<DisplayProductInfo>> _products;
    DashboardModel *_model;
    bool _loading = true;
    bool _routeSubscribed = false;
    QPointer<RouteObserver> _routeObserver; // gone before this screen when the window closes first
    ColumnChoice _columns;
    QList<DeviceDeterminationService *> _determinations;
    std::optional<qreal> _scale;

    QLabel *_title;
    // Why a unit shows no settings or values, when the catalog lacks it.
    QLabel *_notice = nullptr;
    bool _withheldShown = false;
    QLabel *_addresses;
    DeviceActionsButton *_actions = nullptr;
    ColumnButton *_columnButton;
    QStackedWidget *_body;
    QScrollArea *_scroll;
    TileGridWidget *_grid;
    FloatingActionButton *_add;
    QWidget *_bottomBar;
};
