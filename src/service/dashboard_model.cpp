#include "dashboard_model.h"

#include "utils/detached_task.h"
#include "widget_response.h"
#include "widget_service.h"

#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

// Runs the work on the next turn of the event loop, while the model still exists: a change
// the user made is shown first and stored after.
void nextTurn(QObject *model, std::function<QCoro::Task<>()> work)
{
    // With the model as context the call is dropped if the model is destroyed first, so the this
    // captured in the work is not used too late.
    QTimer::singleShot(0, model, [work = std::move(work)] { runDetached(work()); });
}

} // namespace

DashboardModel::DashboardModel(WidgetService &widgets, ProductService &polled, DisplayProducts products,
                               TileActionDelegate *delegate, QObject *parent)
    : QObject(parent)
    , _widgets(widgets)
    , _products(std::move(products))
    , _delegate(delegate)
    , _polling(polled, PollingSubscription::Purpose::dashboard, PollingSubscription::State::paused)
{
    // The first pollTiles() can only register the products with empty index lists, since no
    // indices have been asked for yet; the real ones arrive through this signal.
    connect(this, &DashboardModel::settingIndicesChanged, this, &DashboardModel::pollTiles);
    pollTiles();
}

void DashboardModel::pollTiles()
{
    for (const std::shared_ptr<ProductInfo> &product : allProducts())
        _polling.poll(product, selectedSettingIndices(*product), true);
}

DashboardModel::Products DashboardModel::allProducts() const
{
    Products all;
    for (const std::shared_ptr<DisplayProductInfo> &product : _products)
        all.append(product->productInfo());
    return all;
}

// Products are compared by address. An entry alone proves nothing, because fetchTiles() adds an
// empty one before the answer arrives.
bool DashboardModel::hasTilesFor(const ProductInfo &product) const
{
    const auto entry = std::find_if(_tilesPerProduct.cbegin(), _tilesPerProduct.cend(),
                                    [&product](const auto &e) { return e.first.get() == &product; });
    return entry != _tilesPerProduct.cend() && !entry->second.isEmpty();
}

// Gives a product a number that stays the same over later fetches, and with it its letter and
// color. The first product gets 0; with 0 and 1 given out, the next gets 2.
int DashboardModel::deviceIndex(const ProductInfo &product)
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

QCoro::Task<> DashboardModel::fetchTiles(std::shared_ptr<DisplayProductInfo> product)
{
    QPointer<DashboardModel> self(this);
    // Raised before the first wait, so isBuilding() holds from the start; with two overlapping
    // fetches it turns false only after both have ended.
    ++_pendingFetches;
    // Counted down however the fetch ends, unless the model has gone.
    const auto done = qScopeGuard([self] {
        if (self)
            --self->_pendingFetches;
    });
    const std::shared_ptr<ProductInfo> info = product->productInfo();
    std::optional<QString> letter;
    std::optional<QColor> color;
    if (isCombined()) {
        const int index = deviceIndex(*info);
        letter = WidgetService::letter(index);
        color = WidgetService::color(index);
    }
    // A unit takes its place among the units when its first fetch starts, so that without a
    // stored order the first unit's tiles come first, whichever fetch ends first.
    if (std::none_of(_tilesPerProduct.cbegin(), _tilesPerProduct.cend(), [&info](const auto &e) { return e.first == info; }))
        _tilesPerProduct.append({info, Tiles()});
    const QString deviceKey = WidgetService::getDeviceIdTileIdentifier(*info);
    _deviceTiles.removeIf([&deviceKey](const std::shared_ptr<Tile> &tile) { return tile->key == deviceKey; });
    _deviceTiles.append(WidgetService::deviceTile(product, _delegate, letter, color, isCombined()));
    // The device tiles keep the order of the products, whichever answered first.
    std::sort(_deviceTiles.begin(), _deviceTiles.end(), [this](const auto &a, const auto &b) {
        // With products A and B, B fetched first gives the list B, A with positions 1 and 0, which
        // sorts to A, B. A tile that matches no product goes last.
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
    const WidgetResponse response = co_await _widgets.getWidgetsForDevice(info, all, _delegate, letter, color);
    if (!self)
        co_return;
    if (response.hasMissingWidgets())
        emit tilesWithheld(response.missingSettings, response.missingData);
    // Looked up again after the wait: another fetch may have appended to the list meanwhile, and
    // an older iterator would no longer hold.
    const auto entry = std::find_if(_tilesPerProduct.begin(), _tilesPerProduct.end(),
                                    [&info](const auto &e) { return e.first == info; });
    if (entry == _tilesPerProduct.end())
        _tilesPerProduct.append({info, response.tiles});
    else
        entry->second = response.tiles;
    _widgetTiles = sortedTiles(response.tileOrdering);
    emit tilesChanged();
}

// Each entry of the ordering takes the next unused tile of the product it names. With tiles a1, a2
// of A and b1 of B, the ordering A, B, A gives a1, b1, a2. A product must be named once per tile:
// surplus entries add nothing, and tiles beyond the entries are left out.
DashboardModel::Tiles DashboardModel::sortedTiles(const std::optional<Products> &ordering) const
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

// Finds the tile by address, not by key, so only an object from a product's latest answer has an
// owner; otherwise null.
std::shared_ptr<ProductInfo> DashboardModel::ownerOf(const Tile &tile) const
{
    for (const auto &[product, tiles] : _tilesPerProduct) {
        if (std::any_of(tiles.begin(), tiles.end(), [&tile](const auto &t) { return t.get() == &tile; }))
            return product;
    }
    return nullptr;
}

// The reverse of sortedTiles(): tiles a1, b1, a2 give A, B, A. One tile without an owner voids the
// whole order, while a dashboard without such tiles gives an empty list, not nullopt.
std::optional<DashboardModel::Products> DashboardModel::tileOrder() const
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

QStringList DashboardModel::keysOf(const ProductInfo &product) const
{
    QStringList keys;
    for (const std::shared_ptr<Tile> &tile : _widgetTiles) {
        const std::shared_ptr<ProductInfo> owner = ownerOf(*tile);
        if (owner.get() == &product)
            keys.append(tile->key);
    }
    return keys;
}

QList<int> DashboardModel::selectedSettingIndices(const ProductInfo &product) const
{
    return _selectedSettingIndices.value(&product);
}

QCoro::Task<> DashboardModel::updateSelectedSettingIndices()
{
    QPointer<DashboardModel> self(this);
    const Products all = allProducts();
    for (const std::shared_ptr<ProductInfo> &product : all) {
        if (!product->isDetermined())
            continue;
        const QList<int> indices = co_await _widgets.getSelectedSettingIndicesForDevice(product, all);
        if (!self)
            co_return;
        _selectedSettingIndices.insert(product.get(), indices);
    }
    // Sent once after the last product, so the polling is renewed with all the new indices
    // together.
    emit settingIndicesChanged();
}

// Both keys are searched in _widgetTiles alone, so a device tile is refused as the dragged tile
// and as the target.
bool DashboardModel::shouldAcceptMove(const QString &draggedKey, const QString &targetKey) const
{
    const auto movable = [this](const QString &key) {
        return std::any_of(_widgetTiles.begin(), _widgetTiles.end(), [&key](const auto &t) { return t->key == key; });
    };
    return movable(draggedKey) && movable(targetKey);
}

void DashboardModel::move(const QString &draggedKey, const QString &targetKey)
{
    if (!shouldAcceptMove(draggedKey, targetKey))
        return;
    if (!moveInFrontOf(_widgetTiles, draggedKey, targetKey, [](const std::shared_ptr<Tile> &t) { return t->key; }))
        return;
    emit tilesChanged();
    const Products all = allProducts();
    nextTurn(this, [this, all] { return storeLayout(all); });
}

QCoro::Task<> DashboardModel::storeLayout(Products products)
{
    QPointer<DashboardModel> self(this);
    const Products all = allProducts();
    // Taken once before the first wait, so every product is stored with the same order.
    const std::optional<Products> order = tileOrder();
    for (const std::shared_ptr<ProductInfo> &product : products) {
        const QStringList keys = keysOf(*product);
        co_await _widgets.setTileIdentifiersForDevice(keys, product, all, order);
        if (!self)
            co_return;
    }
}

std::optional<DashboardModel::ClosedTile> DashboardModel::close(const QString &key)
{
    const auto found = std::find_if(_widgetTiles.begin(), _widgetTiles.end(),
                                    [&key](const auto &t) { return t->key == key; });
    if (found == _widgetTiles.end())
        return std::nullopt;
    const ClosedTile closed{*found, found - _widgetTiles.begin()};
    const std::shared_ptr<ProductInfo> product = ownerOf(**found);
    _widgetTiles.erase(found);
    emit tilesChanged();
    if (product)
        nextTurn(this, [this, product] { return storeAfterClose(product); });
    return closed;
}

void DashboardModel::putBack(const ClosedTile &closed)
{
    const QString &key = closed.tile->key;
    if (std::any_of(_widgetTiles.cbegin(), _widgetTiles.cend(), [&key](const auto &t) { return t->key == key; }))
        return;
    _widgetTiles.insert(std::min(closed.position, _widgetTiles.size()), closed.tile);
    emit tilesChanged();
    if (const std::shared_ptr<ProductInfo> product = ownerOf(*closed.tile))
        nextTurn(this, [this, product] { return storeAfterClose(product); });
}

QCoro::Task<> DashboardModel::storeAfterClose(std::shared_ptr<ProductInfo> product)
{
    QPointer<DashboardModel> self(this);
    const Products one{product};
    // Storing has to end before the indices are asked for again, so that the closed tile no longer
    // counts.
    co_await storeLayout(one);
    if (!self)
        co_return;
    co_await updateSelectedSettingIndices();
}

QCoro::Task<> DashboardModel::add(QStringList identifiers, std::shared_ptr<DisplayProductInfo> product)
{
    if (!product || identifiers.isEmpty())
        co_return;
    QPointer<DashboardModel> self(this);
    const QStringList keys = keysOf(*product->productInfo()) + identifiers;
    // The order grows at its end by one entry per new tile: with A, B, A shown, two identifiers
    // for A give A, B, A, A, A. If the owners are not all known, no order is passed.
    std::optional<Products> order = tileOrder();
    if (order) {
        for (qsizetype i = 0; i < identifiers.size(); ++i)
            order->append(product->productInfo());
    }
    const Products all = allProducts();
    co_await _widgets.setTileIdentifiersForDevice(keys, product->productInfo(), all, order);
    if (!self)
        co_return;
    co_await updateSelectedSettingIndices();
    if (!self)
        co_return;
    // Comes last because it builds the tiles from the layout stored above, and it emits
    // tilesChanged.
    co_await fetchTiles(product);
}

QCoro::Task<> DashboardModel::revert()
{
    QPointer<DashboardModel> self(this);
    const Products all = allProducts();
    const DisplayProducts products = _products;
    for (const std::shared_ptr<DisplayProductInfo> &product : products) {
        co_await _widgets.removeTileIdentifiersForDevice(product->productInfo(), all);
        if (!self)
            co_return;
        // Started only once this product's stored layout is gone, and not awaited: the next
        // product is handled while these tiles are still being built.
        runDetached(fetchTiles(product));
    }
    co_await updateSelectedSettingIndices();
}
