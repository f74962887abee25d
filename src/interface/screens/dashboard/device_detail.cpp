#include "device_detail.h"

#include "communication/rf_service.h"
#include "interface/partials/app_header_bar.h"
#include "interface/partials/app_navigation_bar.h"
#include "interface/partials/device_actions_button.h"
#include "interface/partials/floating_action_button.h"
#include "interface/navigator.h"
#include "interface/partials/message_box.h"
#include "interface/routes.h"
#include "interface/screens/discovery/loading_devices_widget.h"
#include "interface/theme/app_icons.h"
#include "interface/theme/app_themes.h"
#include "interface/theme/breakpoints.h"
#include "interface/widgets/tile_grid/tile_grid_widget.h"
#include "interface/widgets/tiles/tile_widget_maker.h"
#include "service/app_services.h"
#include "service/connected_device_service.h"
#include "service/device_determination_service.h"
#include "service/product_service.h"
#include "service/support_request_service.h"
#include "service/widget_service.h"
#include "utils/detached_task.h"
#include "utils/logging.h"
#include "widget_chooser_box.h"

#include <QGestureEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPinchGesture>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// A gesture that changes the scale by less than this leaves the columns as they are.
constexpr qreal scaleThreshold = 0.1;
constexpr int columnItemHeight = 48;
constexpr int scrollBarWidth = 6;

// Runs the work on the next turn of the event loop, while the screen still exists.
void nextTurn(QObject *screen, std::function<QCoro::Task<>()> work)
{
    QTimer::singleShot(0, screen, [work = std::move(work)] { runDetached(work()); });
}

} // namespace

DeviceDetail::DeviceDetail(const AppContext &context, QList<std::shared_ptr<DisplayProductInfo>> products,
                           QWidget *parent)
    : QWidget(parent), _context(context), _products(std::move(products))
{
    setObjectName(QStringLiteral("deviceDetail"));
    setAutoFillBackground(true);
    setMinimumSize(320, 320);
    grabGesture(Qt::PinchGesture);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppHeaderBar(context, true, false, this));

    _title = new QLabel;
    _title->setObjectName(QStringLiteral("dashboardTitle"));
    _title->setTextFormat(Qt::PlainText);
    column->addWidget(_title);

    auto *addressRow = new QHBoxLayout;
    addressRow->setObjectName(QStringLiteral("addressRow"));
    QStringList addresses;
    for (const std::shared_ptr<DisplayProductInfo> &product : std::as_const(_products))
        addresses.append(product->identifier());
    _addresses = new QLabel(addresses.join(QStringLiteral(" / ")));
    _addresses->setObjectName(QStringLiteral("dashboardAddresses"));
    _addresses->setTextFormat(Qt::PlainText);
    addressRow->addWidget(_addresses, 1);

    const QColor iconColor = Themes::activeIconColor();
    _actions = new DeviceActionsButton({}, false);
    _actions->setObjectName(QStringLiteral("dashboardActions"));
    // The start entry comes and goes with the state of the support request.
    connect(&context.services.support(), &SupportRequestService::statusChanged, this, &DeviceDetail::updateActions);
    updateActions();
    addressRow->addWidget(_actions);

    _columnButton = new QToolButton;
    _columnButton->setObjectName(QStringLiteral("columnButton"));
    _columnButton->setIcon(AppIcons::icon(QStringLiteral("columns"), iconColor));
    _columnButton->setIconSize(QSize(24, 24));
    _columnButton->setToolTip(tr("Change column count"));
    _columnButton->setAccessibleName(tr("Change column count"));
    _columnButton->setAutoRaise(true);
    _columnButton->setEnabled(false);
    _columnMenu = new QMenu(this);
    _columnMenu->setObjectName(QStringLiteral("columnMenu"));
    _columnMenu->setAccessibleName(tr("Change column count"));
    // popup(), not exec(): the menu never runs an event loop of its own.
    connect(_columnButton, &QToolButton::clicked, this, [this] {
        rebuildColumnMenu();
        _columnMenu->popup(_columnButton->mapToGlobal(QPoint(0, _columnButton->height())));
    });
    addressRow->addWidget(_columnButton);
    column->addLayout(addressRow);

    _body = new QStackedWidget;
    _body->addWidget(new LoadingDevicesWidget(isCombinedDashboard()));
    _scroll = new QScrollArea;
    _scroll->setObjectName(QStringLiteral("dashboardScroll"));
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setFocusPolicy(Qt::NoFocus);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A thin bar, so that the grid keeps the same margin on both sides.
    _scroll->verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { width: %1px; background: transparent; margin: 0; }"
                       "QScrollBar::handle:vertical { background: #818181; border-radius: 3px; min-height: 32px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
            .arg(scrollBarWidth));
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("gridHolder"));
    auto *holderColumn = new QVBoxLayout(holder);
    holderColumn->setSpacing(0);
    _grid = new TileGridWidget(this);
    _grid->setWidgetMaker(
        [maker = TileWidgetMaker(context.services.settingWrites(), context.services.options().assetsDir())](
            const Tile &tile) { return maker.make(tile); });
    holderColumn->addWidget(_grid);
    holderColumn->addStretch(1);
    _scroll->setWidget(holder);
    _body->addWidget(_scroll);
    column->addWidget(_body, 1);

    _bottomBar = AppNavigationBar::create(context, false, this);
    column->addWidget(_bottomBar);

    _add = new FloatingActionButton(QStringLiteral("add"), tr("Add tile"), this);
    _add->setObjectName(QStringLiteral("addTilesButton"));
    _add->setEnabled(false);
    connect(_add, &QToolButton::clicked, this, &DeviceDetail::addTiles);

    for (const std::shared_ptr<DisplayProductInfo> &product : std::as_const(_products))
        connect(product->productInfo().get(), &ProductInfo::changed, this, &DeviceDetail::updateTitle);
    updateTitle();
    relayout();
    runDetached(start());
}

void DeviceDetail::updateActions()
{
    const QColor iconColor = Themes::activeIconColor();
    QList<DeviceActionsButton::MenuItem> items;
    const SupportRequestStatus status = _context.services.support().status();
    if (!isCombinedDashboard() && (status == SupportRequestStatus::initial || status == SupportRequestStatus::closed)) {
        items.append(DeviceActionsButton::buildMenuItem(AppIcons::icon(QStringLiteral("support"), iconColor),
                                                        tr("Start support request"),
                                                        [this] { startSupportRequest(); }));
    }
    items.append(DeviceActionsButton::buildMenuItem(AppIcons::icon(QStringLiteral("eye"), iconColor),
                                                    tr("Open actual data list"), [this] { openActualDataList(); }));
    items.append(DeviceActionsButton::buildMenuItem(AppIcons::icon(QStringLiteral("settings"), iconColor),
                                                    tr("Open settings list"), [this] { openSettingsList(); }));
    items.append(DeviceActionsButton::buildMenuItem(AppIcons::icon(QStringLiteral("restore"), iconColor),
                                                    tr("Revert Tile Layout"), [this] { revertLayout(); }));
    _actions->setItems(std::move(items));
}

DeviceDetail::~DeviceDetail()
{
    if (_routeSubscribed && _routeObserver)
        _routeObserver->unsubscribe(this);
    unsubscribe();
    for (DeviceDeterminationService *determination : std::as_const(_determinations))
        determination->dispose();
}

DeviceDetail::Products DeviceDetail::allProducts() const
{
    Products all;
    for (const std::shared_ptr<DisplayProductInfo> &product : _products)
        all.append(product->productInfo());
    return all;
}

bool DeviceDetail::isShown() const
{
    return _context.navigator.contains(this);
}

// ---- start and tiles ------------------------------------------------------------------------

QCoro::Task<> DeviceDetail::start()
{
    QPointer<DeviceDetail> self(this);
    runDetached(updateSelectedSettingIndices());
    for (const std::shared_ptr<DisplayProductInfo> &product : std::as_const(_products)) {
        _determinations.append(new DeviceDeterminationService(
            product->productInfo(), _context.services.products(), _context.services.store(),
            _context.services.connectedDevices().storingDeterminations(), DeviceDeterminationService::fallbackMs, this));
    }
    const QList<DeviceDeterminationService *> determinations = _determinations;
    for (DeviceDeterminationService *determination : determinations) {
        QPointer<DeviceDeterminationService> alive(determination);
        co_await determination->completion();
        if (!self)
            co_return;
    }
    co_await devicesReady();
}

QCoro::Task<> DeviceDetail::devicesReady()
{
    QPointer<DeviceDetail> self(this);
    co_await updateSelectedSettingIndices();
    if (!self)
        co_return;
    for (const std::shared_ptr<DisplayProductInfo> &product : std::as_const(_products)) {
        const auto entry = std::find_if(_tilesPerProduct.cbegin(), _tilesPerProduct.cend(),
                                        [&](const auto &e) { return e.first == product->productInfo(); });
        if (entry == _tilesPerProduct.cend() || entry->second.isEmpty())
            runDetached(fetchWidgets(product));
    }
    for (DeviceDeterminationService *determination : std::as_const(_determinations))
        determination->dispose();
    _loading = false;
    _actions->setEnabled(true);
    _columnButton->setEnabled(true);
    _add->setEnabled(true);
    _body->setCurrentWidget(_scroll);
}

int DeviceDetail::deviceIndex(const ProductInfo &product)
{
    const auto found = _deviceIndices.constFind(&product);
    if (found != _deviceIndices.cend())
        return *found;
    int next = 0;
    for (const int index : std::as_const(_deviceIndices))
        next = std::max(next, index + 1);
    _deviceIndices.insert(&product, next);
    return next;
}

QCoro::Task<> DeviceDetail::fetchWidgets(std::shared_ptr<DisplayProductInfo> product)
{
    QPointer<DeviceDetail> self(this);
    ++_pendingFetches;
    // Counted down however the fetch ends, unless the screen has gone.
    const auto done = qScopeGuard([self] {
        if (self)
            --self->_pendingFetches;
    });
    const std::shared_ptr<ProductInfo> info = product->productInfo();
    std::optional<QString> letter;
    std::optional<QColor> color;
    if (isCombinedDashboard()) {
        const int index = deviceIndex(*info);
        letter = WidgetService::letter(index);
        color = WidgetService::color(index);
    }
    // A unit takes its place among the units when its first fetch starts, so that without a
    // stored order the first unit's tiles come first, whichever fetch ends first.
    if (std::none_of(_tilesPerProduct.cbegin(), _tilesPerProduct.cend(), [&info](const auto &e) { return e.first == info; }))
        _tilesPerProduct.append({info, Tiles()});
    WidgetService &widgets = _context.services.widgets();
    const QString deviceKey = WidgetService::getDeviceIdTileIdentifier(*info);
    _deviceTiles.removeIf([&deviceKey](const std::shared_ptr<Tile> &tile) { return tile->key == deviceKey; });
    _deviceTiles.append(WidgetService::deviceTile(product, this, letter, color, isCombinedDashboard()));
    // The device tiles keep the order of the products, whichever answered first.
    std::sort(_deviceTiles.begin(), _deviceTiles.end(), [this](const auto &a, const auto &b) {
        const auto position = [this](const Tile &tile) {
            for (qsizetype i = 0; i < _products.size(); ++i) {
                if (tile.key == WidgetService::getDeviceIdTileIdentifier(*_products[i]->productInfo()))
                    return i;
            }
            return _products.size();
        };
        return position(*a) < position(*b);
    });

    const Products all = allProducts();
    const WidgetResponse response = co_await widgets.getWidgetsForDevice(info, all, this, letter, color);
    if (!self)
        co_return;
    if (response.hasMissingWidgets())
        showPermissionMessage(response);
    const auto entry = std::find_if(_tilesPerProduct.begin(), _tilesPerProduct.end(),
                                    [&info](const auto &e) { return e.first == info; });
    if (entry == _tilesPerProduct.end())
        _tilesPerProduct.append({info, response.tiles});
    else
        entry->second = response.tiles;
    if (isShown()) {
        _widgetTiles = sortedTiles(response.tileOrdering);
        redraw();
    }
}

DeviceDetail::Tiles DeviceDetail::sortedTiles(const std::optional<Products> &ordering) const
{
    Tiles sorted;
    if (!ordering) {
        for (const auto &[product, tiles] : _tilesPerProduct)
            sorted.append(tiles);
        return sorted;
    }
    QHash<const ProductInfo *, int> taken;
    for (const std::shared_ptr<ProductInfo> &owner : *ordering) {
        for (const auto &[product, tiles] : _tilesPerProduct) {
            if (product != owner && !(*product == *owner))
                continue;
            int &next = taken[product.get()];
            if (next < tiles.size())
                sorted.append(tiles[next]);
            ++next;
            break;
        }
    }
    return sorted;
}

std::shared_ptr<ProductInfo> DeviceDetail::ownerOf(const Tile &tile) const
{
    for (const auto &[product, tiles] : _tilesPerProduct) {
        if (std::any_of(tiles.begin(), tiles.end(), [&tile](const auto &t) { return t.get() == &tile; }))
            return product;
    }
    return nullptr;
}

std::optional<DeviceDetail::Products> DeviceDetail::tileOrder() const
{
    Products order;
    for (const std::shared_ptr<Tile> &tile : _widgetTiles) {
        std::shared_ptr<ProductInfo> owner = ownerOf(*tile);
        if (!owner)
            return std::nullopt;
        order.append(owner);
    }
    return order;
}

QStringList DeviceDetail::keysOf(const ProductInfo &product) const
{
    QStringList keys;
    for (const std::shared_ptr<Tile> &tile : _widgetTiles) {
        const std::shared_ptr<ProductInfo> owner = ownerOf(*tile);
        if (owner.get() == &product)
            keys.append(tile->key);
    }
    return keys;
}

QList<int> DeviceDetail::selectedSettingIndices(const ProductInfo &product) const
{
    return _selectedSettingIndices.value(&product);
}

QCoro::Task<> DeviceDetail::updateSelectedSettingIndices()
{
    QPointer<DeviceDetail> self(this);
    const Products all = allProducts();
    WidgetService &widgets = _context.services.widgets();
    for (const std::shared_ptr<ProductInfo> &product : all) {
        if (!product->isDetermined())
            continue;
        const QList<int> indices = co_await widgets.getSelectedSettingIndicesForDevice(product, all);
        if (!self)
            co_return;
        _selectedSettingIndices.insert(product.get(), indices);
    }
    if (_subscribed || isVisible())
        subscribe();
}

void DeviceDetail::subscribe()
{
    ProductService &service = _context.services.products();
    service.addActiveChannel(ProductService::dashboardChannel);
    for (const std::shared_ptr<ProductInfo> &product : allProducts())
        service.selectProduct(product, ProductService::dashboardChannel, selectedSettingIndices(*product), true);
    _subscribed = true;
}

void DeviceDetail::unsubscribe()
{
    if (!_subscribed)
        return;
    ProductService &service = _context.services.products();
    for (const std::shared_ptr<ProductInfo> &product : allProducts())
        service.deselectProduct(*product, ProductService::dashboardChannel);
    _subscribed = false;
}

void DeviceDetail::redraw()
{
    _grid->setTiles(_deviceTiles + _widgetTiles, columnCount());
}

// ---- changes by the user --------------------------------------------------------------------

bool DeviceDetail::shouldAcceptMove(const QString &draggedKey, const QString &targetKey) const
{
    const auto movable = [this](const QString &key) {
        return std::any_of(_widgetTiles.begin(), _widgetTiles.end(), [&key](const auto &t) { return t->key == key; });
    };
    return movable(draggedKey) && movable(targetKey);
}

void DeviceDetail::moveTiles(const QString &draggedKey, const QString &targetKey)
{
    if (!shouldAcceptMove(draggedKey, targetKey))
        return;
    if (!moveInFrontOf(_widgetTiles, draggedKey, targetKey, [](const std::shared_ptr<Tile> &t) { return t->key; }))
        return;
    redraw();
    const Products all = allProducts();
    nextTurn(this, [this, all] { return storeLayout(all); });
}

QCoro::Task<> DeviceDetail::storeLayout(Products products)
{
    QPointer<DeviceDetail> self(this);
    WidgetService &widgets = _context.services.widgets();
    const Products all = allProducts();
    const std::optional<Products> order = tileOrder();
    for (const std::shared_ptr<ProductInfo> &product : products) {
        const QStringList keys = keysOf(*product);
        co_await widgets.setTileIdentifiersForDevice(keys, product, all, order);
        if (!self)
            co_return;
    }
}

void DeviceDetail::closeTileAction(Contextable &tile)
{
    const QString key = _grid->keyShowing(dynamic_cast<const QWidget *>(&tile));
    const auto found = std::find_if(_widgetTiles.begin(), _widgetTiles.end(),
                                    [&key](const auto &t) { return t->key == key; });
    if (found == _widgetTiles.end())
        return;
    const std::shared_ptr<ProductInfo> product = tile.widgetContext().product();
    _widgetTiles.erase(found);
    redraw();
    nextTurn(this, [this, product] { return storeAfterClose(product); });
}

QCoro::Task<> DeviceDetail::storeAfterClose(std::shared_ptr<ProductInfo> product)
{
    QPointer<DeviceDetail> self(this);
    const Products one{product};
    co_await storeLayout(one);
    if (!self)
        co_return;
    co_await updateSelectedSettingIndices();
}

void DeviceDetail::didChooseWidgets(const QStringList &identifiers, std::shared_ptr<DisplayProductInfo> product)
{
    if (!product || identifiers.isEmpty())
        return;
    const QStringList keys = keysOf(*product->productInfo()) + identifiers;
    const int added = int(identifiers.size());
    nextTurn(this, [this, keys, added, product] { return addChosen(keys, added, product); });
}

QCoro::Task<> DeviceDetail::addChosen(QStringList keys, int added, std::shared_ptr<DisplayProductInfo> product)
{
    QPointer<DeviceDetail> self(this);
    std::optional<Products> order = tileOrder();
    if (order) {
        for (int i = 0; i < added; ++i)
            order->append(product->productInfo());
    }
    const Products all = allProducts();
    co_await _context.services.widgets().setTileIdentifiersForDevice(keys, product->productInfo(), all, order);
    if (!self)
        co_return;
    co_await updateSelectedSettingIndices();
    if (!self)
        co_return;
    co_await fetchWidgets(product);
}

void DeviceDetail::revertLayout()
{
    nextTurn(this, [this] { return revert(); });
}

QCoro::Task<> DeviceDetail::revert()
{
    QPointer<DeviceDetail> self(this);
    const Products all = allProducts();
    WidgetService &widgets = _context.services.widgets();
    const QList<std::shared_ptr<DisplayProductInfo>> products = _products;
    for (const std::shared_ptr<DisplayProductInfo> &product : products) {
        co_await widgets.removeTileIdentifiersForDevice(product->productInfo(), all);
        if (!self)
            co_return;
        runDetached(fetchWidgets(product));
    }
    co_await updateSelectedSettingIndices();
}

void DeviceDetail::openActualDataList()
{
    runDetached(openList(false));
}

void DeviceDetail::openSettingsList()
{
    runDetached(openList(true));
}

void DeviceDetail::startSupportRequest()
{
    runDetached(startSupport());
}

QCoro::Task<> DeviceDetail::startSupport()
{
    QPointer<DeviceDetail> self(this);
    bool started = false;
    try {
        started = co_await _context.services.support().startSupportRequest();
    } catch (const std::exception &error) {
        Logger(QStringLiteral("DeviceDetail")).warning(QString::fromUtf8(error.what()));
    }
    if (!self || started || !isShown())
        co_return;
    // The service has logged why; the user learns that nothing was started.
    MessageBox::Options options;
    options.title = tr("Start support request");
    options.text = tr("The support request could not be started. Check that you are signed in and connected to "
                      "the internet, then try again.");
    options.dialogStyle = true;
    options.width = 450;
    options.height = 300;
    options.buttons = {MessageBox::closingButton(QStringLiteral("OK"), 15)};
    co_await MessageBox::simpleShowDialog(this, new MessageBox(std::move(options)));
}

bool DeviceDetail::handleBack()
{
    const SupportRequestStatus status = _context.services.support().status();
    if (status == SupportRequestStatus::initial || status == SupportRequestStatus::closed)
        return false;
    runDetached(askToLeave());
    return true;
}

QCoro::Task<> DeviceDetail::askToLeave()
{
    QPointer<DeviceDetail> self(this);
    SupportRequestService *support = &_context.services.support();
    const bool leave = co_await MessageBox::confirm(
        this, tr("Support request active"), tr("A support request is still active. Do you want to close it?"),
        [support]() -> QCoro::Task<> {
            try {
                co_await support->stopSupportRequest();
            } catch (const std::exception &error) {
                // Unreachable backend: the request goes on, its state stays in the bottom bar.
                Logger(QStringLiteral("DeviceDetail")).warning(QString::fromUtf8(error.what()));
            }
        });
    if (!self || !leave || _context.navigator.top() != this)
        co_return;
    unsubscribe();
    _context.navigator.pop();
}

QCoro::Task<> DeviceDetail::openList(bool settings)
{
    QPointer<DeviceDetail> self(this);
    const std::shared_ptr<DisplayProductInfo> product = co_await chooseDevice();
    if (!self || !product || !isShown())
        co_return;
    _context.navigator.push(settings ? Routes::settingsOverview(_context, product)
                                     : Routes::actualDataOverview(_context, product));
}

void DeviceDetail::addTiles()
{
    if (_loading)
        return;
    nextTurn(this, [this] { return chooseAndAdd(); });
}

QCoro::Task<> DeviceDetail::chooseAndAdd()
{
    QPointer<DeviceDetail> self(this);
    if (!isShown())
        co_return;
    const std::shared_ptr<DisplayProductInfo> product = co_await chooseDevice();
    if (!self || !product || !isShown())
        co_return;
    WidgetChooserBox::showChooser(product, allProducts(), this, this, _context.services.widgets());
}

QCoro::Task<std::shared_ptr<DisplayProductInfo>> DeviceDetail::chooseDevice()
{
    // Only a combined dashboard has a choice to ask for.
    if (!isCombinedDashboard())
        co_return _products.value(0);
    QPointer<DeviceDetail> self(this);
    auto chosen = std::make_shared<std::shared_ptr<DisplayProductInfo>>();
    QList<QWidget *> lines;
    for (const std::shared_ptr<DisplayProductInfo> &product : std::as_const(_products)) {
        auto *line = new QPushButton(QStringLiteral("%1 (%2)").arg(product->name(), product->identifier()));
        line->setObjectName(QStringLiteral("deviceChoice"));
        line->setFlat(true);
        line->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 12px; color: black; }"
                                           "QPushButton:focus { border: 2px solid #2EC4C5; border-radius: 4px; }"));
        connect(line, &QPushButton::clicked, line, [chosen, product] { *chosen = product; });
        lines.append(line);
    }
    MessageBox::Options options;
    options.title = tr("Choose a device");
    options.dialogStyle = true;
    options.width = 400;
    options.height = 300;
    options.content = lines;
    auto *box = new MessageBox(std::move(options));
    for (QWidget *line : std::as_const(lines))
        connect(static_cast<QPushButton *>(line), &QPushButton::clicked, box, &MessageBox::closeDialog);
    co_await MessageBox::simpleShowDialog(this, box, true);
    if (!self)
        co_return std::shared_ptr<DisplayProductInfo>();
    co_return *chosen;
}

void DeviceDetail::showPermissionMessage(const WidgetResponse &response)
{
    const auto list = [](const QStringList &names) { return QLatin1Char('[') + names.join(QStringLiteral(", ")) + QLatin1Char(']'); };
    const QString text = tr("You do not have the correct permissions to view to following settings: ")
                         + list(response.missingSettings) + tr(", view the following data: ")
                         + list(response.missingData) + QLatin1Char('.');
    MessageBox::Options options;
    options.title = tr("Something went wrong.");
    options.text = text;
    options.dialogStyle = true;
    options.width = 450;
    options.height = 300;
    options.buttons = {MessageBox::closingButton(QStringLiteral("OK"), 15)};
    runDetached(MessageBox::simpleShowDialog(this, new MessageBox(std::move(options))));
}

QCoro::Task<bool> DeviceDetail::deviceIdentifyAction(std::shared_ptr<DisplayDevice> device)
{
    for (const std::shared_ptr<DisplayProductInfo> &product : std::as_const(_products)) {
        if (product->identifier() == device->identifier())
            return _context.services.rf().identifyProduct(product->productInfo());
    }
    return notSent();
}

// ---- columns --------------------------------------------------------------------------------

QList<int> DeviceDetail::validColumnCounts() const
{
    const QWidget *shown = window();
    const int width = Breakpoints::windowWidth(this);
    if (!Breakpoints::isAtMostTablet(width))
        return {4, 6, 8};
    if (!Breakpoints::isMobile(width))
        return {4, 6};
    // A phone on its side has room for more.
    if (shown && shown->width() > shown->height())
        return {4, 6};
    return {2, 4};
}

int DeviceDetail::columnCount() const
{
    const QList<int> valid = validColumnCounts();
    if (_selectedColumnCount && valid.contains(*_selectedColumnCount))
        return *_selectedColumnCount;
    return valid.constFirst();
}

void DeviceDetail::selectColumnCount(int count)
{
    _selectedColumnCount = count;
    redraw();
}

void DeviceDetail::applyScale(qreal scale)
{
    _scale.reset();
    if (std::abs(scale - 1) <= scaleThreshold)
        return;
    const QList<int> valid = validColumnCounts();
    if (!_selectedColumnCount)
        _selectedColumnCount = columnCount();
    const qsizetype at = valid.indexOf(*_selectedColumnCount);
    if (at < 0)
        return;
    // Spreading the fingers makes the tiles bigger: fewer columns.
    const qsizetype next = scale >= 1 ? at - 1 : at + 1;
    if (next < 0 || next >= valid.size())
        return;
    selectColumnCount(valid[next]);
}

void DeviceDetail::rebuildColumnMenu()
{
    _columnMenu->clear();
    for (const int count : validColumnCounts()) {
        QAction *item = _columnMenu->addAction(QString::number(count) + QStringLiteral(" Columns"));
        item->setCheckable(true);
        item->setChecked(_selectedColumnCount == count);
        connect(item, &QAction::triggered, this, [this, count] { selectColumnCount(count); });
    }
    _columnMenu->setStyleSheet(QStringLiteral("QMenu::item { min-height: %1px; padding: 0 24px; }")
                                   .arg(columnItemHeight - 8));
}

void DeviceDetail::wheelEvent(QWheelEvent *event)
{
    // Ctrl and the wheel do on a desktop what two fingers do on a touch screen.
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->angleDelta().y() != 0 && !_loading)
            applyScale(event->angleDelta().y() > 0 ? 1.25 : 0.8);
        event->accept();
        return;
    }
    QWidget::wheelEvent(event);
}

bool DeviceDetail::event(QEvent *event)
{
    if (event->type() == QEvent::Gesture) {
        auto *gestures = static_cast<QGestureEvent *>(event);
        if (auto *pinch = static_cast<QPinchGesture *>(gestures->gesture(Qt::PinchGesture))) {
            _scale = pinch->totalScaleFactor();
            if (pinch->state() == Qt::GestureFinished && !_loading)
                applyScale(*_scale);
            else if (pinch->state() == Qt::GestureCanceled)
                _scale.reset();
            return true;
        }
    }
    return QWidget::event(event);
}

// ---- look and routes ------------------------------------------------------------------------

void DeviceDetail::updateTitle()
{
    _title->setText(isCombinedDashboard() ? tr("Combined dashboard") : _products.constFirst()->name());
}

void DeviceDetail::relayout()
{
    const bool narrow = Breakpoints::isAtMostTablet(Breakpoints::windowWidth(this));
    _title->setStyleSheet(QStringLiteral("color: black; font-weight: bold; font-size: %1px;").arg(narrow ? 24 : 32));
    _title->setContentsMargins(narrow ? 22 : 72, narrow ? 8 : 42, narrow ? 22 : 72, 0);
    _addresses->setStyleSheet(QStringLiteral("color: #5F5F5F; font-size: %1px;").arg(narrow ? 20 : 28));
    if (auto *row = findChild<QHBoxLayout *>(QStringLiteral("addressRow")))
        row->setContentsMargins(narrow ? 22 : 72, 0, narrow ? 22 : 72, narrow ? 8 : 42);
    const int side = narrow ? 16 : 72;
    // The grid keeps 10 around its tiles itself.
    const int inset = side - int(TileGeometry::spacing);
    _scroll->widget()->layout()->setContentsMargins(inset, 0, inset - scrollBarWidth, FloatingActionButton::diameter);
    _add->place(_bottomBar->isVisible() ? _bottomBar->height() : 0);
    if (_grid->columnCount() != columnCount())
        redraw();
}

void DeviceDetail::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void DeviceDetail::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!_routeSubscribed) {
        _context.routes.subscribe(this, this);
        _routeObserver = &_context.routes;
        _routeSubscribed = true;
        subscribe();
    }
    relayout();
}

void DeviceDetail::didPush() {}

void DeviceDetail::didPop()
{
    unsubscribe();
    _context.services.support().reset();
}

void DeviceDetail::didPushNext()
{
    unsubscribe();
}

void DeviceDetail::didPopNext()
{
    subscribe();
}
