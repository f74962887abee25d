/*
 * Turns the stored identifier texts of a dashboard into tiles, offers the tiles that can still be
 * added, and keeps the last data point that tiles reported. Both the building and the choosing
 * parse an identifier, join it with the catalog in a WidgetContext and check the user's read
 * access. A built tile gets a sink that writes into the shared point table under product identity
 * and identifier text; getDataPointsForDevice later reads that table under the same two keys.
 * Saving and loading of layouts is left to the layout store.
 */
#include "widget_service.h"

#include "access.h"
#include "models/display_product_info.h"
#include "models/widget_identifier.h"
#include "account_service.h"
#include "product_catalog.h"
#include "tile_layout_store.h"

#include <algorithm>

namespace {

bool byLabel(const WidgetService::Candidate &a, const WidgetService::Candidate &b)
{
    return a.label < b.label; // character-code order, as the chooser lists them
}

// The term in the language, else in Dutch, else the fallback.
QString chooserLabel(const LocalizedString &term, const QString &language, const QString &fallback)
{
    QString label = term.get(language);
    // The second lookup is skipped when the language already is Dutch, as it would give the same
    // empty term.
    if (label.isEmpty() && language != QLatin1String("nl"))
        label = term.get(QStringLiteral("nl"));
    return label.isEmpty() ? fallback : label;
}

QString settingFallback(const QString &identifier)
{
    return QStringLiteral("Setting(%1)").arg(identifier);
}

QString dataFallback(const QString &identifier)
{
    return QStringLiteral("Data(%1)").arg(identifier);
}

} // namespace

WidgetService::WidgetService(AccountService &account, StoreService &store, TileLayoutStore &layouts)
    : _account(account), _store(store), _layouts(layouts)
{
    const QString combined = QStringLiteral("Combined");
    // The entries for single settings and single data must stay: widgetKindFor fetches them by
    // kind, not by their text, and counts on finding them.
    _registry = {
        {QStringLiteral("t;18;s;4,5,6,29;d;0,1,2,3,4,5,6,7"), WidgetKind::dwtw, {2, 1}, combined},
        {QStringLiteral("t;29;d;1,3,6,8,9,10,11,12,13"), WidgetKind::vmc, {2, 1}, combined},
        {QStringLiteral("t;121;d;3,7,8,9,10;s;0,82,83"), WidgetKind::vmb, {2, 1}, combined},
        {QStringLiteral("t;131;d;2,3,11,12,15,17;s;0,150"), WidgetKind::vmd, {2, 1}, combined},
        {QStringLiteral("setting"), WidgetKind::setting, {1, 1}, QString()},
        {QStringLiteral("data"), WidgetKind::data, {1, 1}, QString()},
    };
}

QString WidgetService::letter(int position)
{
    // Just two products are told apart: position 0 gives A, any other position gives B. color
    // splits in the same way.
    return position == 0 ? QStringLiteral("A") : QStringLiteral("B");
}

QColor WidgetService::color(int position)
{
    return QColor::fromRgba(position == 0 ? firstColor : secondColor);
}

QCoro::Task<> WidgetService::setTileIdentifiersForDevice(QStringList identifiers, std::shared_ptr<ProductInfo> product,
                                                         Products products, std::optional<Products> tileOrder)
{
    co_await _layouts.save(std::move(identifiers), std::move(product), std::move(products), std::move(tileOrder));
}

QCoro::Task<> WidgetService::removeTileIdentifiersForDevice(std::shared_ptr<ProductInfo> product, Products products)
{
    // An empty list stands for the product alone, so callers with a plain dashboard need not build
    // one.
    if (products.isEmpty())
        products = {std::move(product)};
    co_await _layouts.remove(std::move(products));
}

std::optional<WidgetService::RegistryEntry> WidgetService::widgetKindFor(const WidgetIdentifier &identifier) const
{
    for (const RegistryEntry &entry : _registry) {
        const std::optional<WidgetIdentifier> registered = WidgetIdentifier::fromString(entry.text);
        // The parsed identifiers are compared rather than the texts, and an entry whose text does
        // not parse is passed over.
        if (registered && *registered == identifier)
            return entry;
    }
    const auto single = [this](WidgetKind kind) {
        // Dereferences the search result at once, so it may be called only with a kind that the
        // registry holds.
        return *std::find_if(_registry.begin(), _registry.end(), [kind](const RegistryEntry &e) { return e.kind == kind; });
    };
    if (identifier.isSingleSetting())
        return single(WidgetKind::setting);
    if (identifier.isSingleData())
        return single(WidgetKind::data);
    // For example, an identifier of two settings that equals no registry entry is no single item
    // either, and ends here without a kind.
    return std::nullopt;
}

QString WidgetService::tileKey(const ProductInfo &product, int position, const QString &identifier)
{
    return QStringLiteral("dev;%1;idx;%2;%3").arg(product.identifier()).arg(position).arg(identifier);
}

QString WidgetService::getDeviceIdTileIdentifier(const ProductInfo &product)
{
    return QStringLiteral("dev;%1;deviceTile").arg(product.identifier());
}

DataPointSink WidgetService::sinkFor(const ProductInfo &product, const QString &identifier)
{
    // The service outlives every window and so every tile that holds this sink.
    return [this, owner = product.identity(), identifier](const SupportSyncDataPoint &point) {
        // The first point of a product creates its inner table; a later one replaces the point
        // under the same identifier. The position is not part of the key, so two tiles of one
        // product with equal identifiers share one entry and the last report wins.
        _dataPoints[owner].insert(identifier, point);
    };
}

QCoro::Task<WidgetResponse> WidgetService::getWidgetsForDevice(std::shared_ptr<ProductInfo> product, Products products,
                                                               TileActionDelegate *delegate,
                                                               std::optional<QString> letter,
                                                               std::optional<QColor> color)
{
    if (products.isEmpty())
        products = {product};
    WidgetResponse response;
    // Read once before the first await, so one level decides for all tiles of this response, even
    // if the account changes while the coroutine is suspended.
    const QString level = _account.access();
    const QStringList texts = co_await _layouts.identifiers(product, products);
    // Left unset for a single product, where there is no order among products to keep.
    if (products.size() > 1)
        response.tileOrdering = co_await _layouts.tileOrdering(products);

    // i counts stored texts, not built tiles, and goes into the tile key. If the second of three
    // texts is skipped, the keys carry idx 0 and 2, so a key keeps matching its place in the
    // stored layout.
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const std::optional<WidgetIdentifier> identifier = WidgetIdentifier::fromString(texts[i]);
        if (!identifier)
            continue;
        const std::optional<WidgetContext> context = co_await WidgetContext::fromIdentifier(product, *identifier, _store);
        if (!context)
            continue; // the product's list version lacks one of its items
        // Checked before the kind, so a tile the user may not read is reported by the names of its
        // items and does not also appear as unsupported.
        if (!context->hasReadAccess(level)) {
            response.missingSettings.append(context->noReadAccessSettings(level));
            response.missingData.append(context->noReadAccessData(level));
            continue;
        }
        // The text is written anew from the parsed identifier. The sink stores points under this
        // form and getDataPointsForDevice looks them up by it, so both must go on using toString.
        const QString text = identifier->toString();
        const std::optional<RegistryEntry> kind = widgetKindFor(*identifier);
        if (!kind) {
            response.unsupportedWidgets.append(text);
            continue;
        }
        ItemTileContent content{kind->kind, {sinkFor(*product, text), *context, level, delegate}};
        // letter and color are copied, not moved, because later rounds of the loop need them
        // again.
        response.tiles.append(
            std::make_shared<Tile>(tileKey(*product, int(i), text), kind->size, std::move(content), letter, color));
    }
    co_return response;
}

std::shared_ptr<Tile> WidgetService::deviceTile(std::shared_ptr<DisplayProductInfo> displayProduct,
                                                TileActionDelegate *delegate, std::optional<QString> letter,
                                                std::optional<QColor> color, bool isCombined)
{
    // The key must be made first, as displayProduct is moved into the tile's content below.
    const QString key = getDeviceIdTileIdentifier(*displayProduct->productInfo());
    return std::make_shared<Tile>(key, TileSize{1, 1}, DeviceTileContent{std::move(displayProduct), delegate, isCombined},
                                  std::move(letter), color);
}

QCoro::Task<QList<WidgetService::Candidate>> WidgetService::getValidTilesForDevice(std::shared_ptr<ProductInfo> product,
                                                                                   Products products, QLocale locale)
{
    const QString level = _account.access();
    QList<WidgetIdentifier> current;
    const QStringList texts = co_await _layouts.identifiers(product, products);
    for (const QString &text : texts) {
        if (const std::optional<WidgetIdentifier> identifier = WidgetIdentifier::fromString(text))
            current.append(*identifier);
    }

    QList<Candidate> registered;
    for (const RegistryEntry &entry : std::as_const(_registry)) {
        const std::optional<WidgetIdentifier> identifier = WidgetIdentifier::fromString(entry.text);
        if (!identifier || current.contains(*identifier))
            continue;
        // An entry that names no hardware types is open to all products; otherwise the product's
        // type must be among them.
        if (!identifier->types().isEmpty() && !identifier->types().contains(product->hardwareType()))
            continue;
        const std::optional<WidgetContext> context = co_await WidgetContext::fromIdentifier(product, *identifier, _store);
        // Unlike when building tiles, an entry the user may not read is dropped without a report:
        // the chooser simply does not offer it.
        if (!context || !context->hasReadAccess(level))
            continue;
        registered.append({identifier->toString(), entry.label});
    }
    // Sorted apart from the single items, so that the registered tiles stay together ahead of them
    // in the result.
    std::stable_sort(registered.begin(), registered.end(), byLabel);

    // Keeps the part before the underscore: "nl_NL" becomes "nl".
    const QString language = locale.name().section(QLatin1Char('_'), 0, 0);
    QList<Candidate> singles;
    const ProductCatalog catalog(*product, _store);
    const QList<Setting> settings = co_await catalog.listSettings();
    const QList<ActualData> data = co_await catalog.listData();
    for (const Setting &setting : settings) {
        // A record without an index cannot be named by an identifier, so it is no candidate; the
        // check also guards the dereference below.
        if (!setting.index || !Access::hasAccess(level, setting.readAccess))
            continue;
        // The first list holds setting indices, the second data indices; the loop over actual data
        // fills them the other way round.
        const WidgetIdentifier identifier({int(*setting.index)}, {});
        if (current.contains(identifier))
            continue;
        const QString text = identifier.toString();
        singles.append({text, chooserLabel(setting.term, language, settingFallback(text))});
    }
    for (const ActualData &item : data) {
        if (!item.index || !Access::hasAccess(level, item.readAccess))
            continue;
        const WidgetIdentifier identifier({}, {int(*item.index)});
        if (current.contains(identifier))
            continue;
        const QString text = identifier.toString();
        singles.append({text, chooserLabel(item.term, language, dataFallback(text))});
    }
    std::stable_sort(singles.begin(), singles.end(), byLabel);
    co_return registered + singles;
}

QCoro::Task<QList<int>> WidgetService::getSelectedSettingIndicesForDevice(std::shared_ptr<ProductInfo> product,
                                                                         Products products)
{
    co_return co_await _layouts.selectedSettingIndices(std::move(product), std::move(products));
}

QCoro::Task<QList<SupportSyncDataPoint>> WidgetService::getDataPointsForDevice(std::shared_ptr<ProductInfo> product)
{
    const QString level = _account.access();
    // The layout of the product's own dashboard, whichever dashboard reported the points.
    const Products single{product};
    const QStringList texts = co_await _layouts.identifiers(product, single);
    // The catalog read once for all tiles: a push every second must not queue a read per tile
    // on the store's one thread.
    const ProductCatalog catalog(*product, _store);
    const QList<Setting> settings = co_await catalog.listSettings();
    const QList<ActualData> actualData = co_await catalog.listData();
    QList<SupportSyncDataPoint> points;
    for (const QString &text : texts) {
        const std::optional<WidgetIdentifier> identifier = WidgetIdentifier::fromString(text);
        if (!identifier)
            continue;
        const std::optional<WidgetContext> context = WidgetContext::fromCatalog(product, *identifier, settings, actualData);
        // Access is judged by the level of now, so a point reported earlier is held back if the
        // user may no longer read its items.
        if (!context || !context->hasReadAccess(level))
            continue;
        // Looked up after the last await on purpose: a sink may insert into the table while the
        // coroutine is suspended, which could invalidate an iterator held across it.
        const auto forProduct = _dataPoints.constFind(product->identity());
        if (forProduct == _dataPoints.cend())
            continue;
        const auto point = forProduct->constFind(identifier->toString());
        // A tile that has not reported yet adds nothing, so the result can be shorter than the
        // layout.
        if (point != forProduct->cend())
            points.append(*point);
    }
    co_return points;
}
