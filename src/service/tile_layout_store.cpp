/*
 * Builds one preferences key from the products of a dashboard and keeps their tile identifiers
 * under it. A single product is stored as a plain list of texts. Several products share a list of
 * lists, one per product at its position in storageOrder(), with an optional extra list at the end
 * that holds the order of the tiles shown. Reading and saving both find a product's list through
 * storageIndex(), so a change to the order would attach existing layouts to the wrong product.
 */
#include "tile_layout_store.h"

#include "models/group_identifier.h"
#include "models/product_info.h"
#include "models/widget_identifier.h"
#include "prefs_wrapper.h"
#include "standard_dashboard_service.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

#include <algorithm>

namespace {

QString groupText(const ProductInfo &product)
{
    return GroupIdentifier::of(product).toString();
}

} // namespace

TileLayoutStore::TileLayoutStore(PrefsWrapper &prefs, const StandardDashboardService &standardDashboards)
    : _prefs(prefs), _standardDashboards(standardDashboards)
{
}

QString TileLayoutStore::storageKey(const Products &products)
{
    // Sorting makes the key independent of the order in which the products are given: kinds B, A
    // and kinds A, B both end in "dev;A_B;tiles".
    QStringList groups;
    for (const std::shared_ptr<ProductInfo> &product : products)
        groups.append(groupText(*product));
    if (groups.size() > 1)
        std::sort(groups.begin(), groups.end());
    return QStringLiteral("dev;%1;tiles").arg(groups.join(QLatin1Char('_')));
}

TileLayoutStore::Products TileLayoutStore::storageOrder(const Products &products)
{
    QStringList groups;
    for (const std::shared_ptr<ProductInfo> &product : products)
        groups.append(groupText(*product));
    // Products of one kind have equal texts, so sorting could not tell them apart and the given
    // order decides. An empty list also returns here, because all_of is true for an empty range
    // and first() is then not called.
    if (std::all_of(groups.begin(), groups.end(), [&groups](const QString &group) { return group == groups.first(); }))
        return products;
    QStringList sorted = groups;
    std::sort(sorted.begin(), sorted.end());
    Products ordered;
    for (const QString &text : std::as_const(sorted)) {
        // Each sorted text is turned back into a kind and takes the first product of that kind, so
        // products of kinds B, A come out as A, B.
        const std::optional<GroupIdentifier> group = GroupIdentifier::fromString(text);
        for (const std::shared_ptr<ProductInfo> &product : products) {
            if (group && GroupIdentifier::of(*product) == *group) {
                ordered.append(product);
                break;
            }
        }
    }
    return ordered;
}

int TileLayoutStore::storageIndex(const ProductInfo &product, const Products &products)
{
    const Products ordered = storageOrder(products);
    // The very same object is looked for first, so that of two products that compare equal each
    // still finds its own position.
    for (qsizetype i = 0; i < ordered.size(); ++i) {
        if (ordered[i].get() == &product)
            return int(i);
    }
    // Only when the object itself is not in the list does an equal product count, such as the same
    // unit held in another object.
    for (qsizetype i = 0; i < ordered.size(); ++i) {
        if (*ordered[i] == product)
            return int(i);
    }
    return -1;
}

QStringList TileLayoutStore::standardTiles(const GroupIdentifier &group) const
{
    return _standardDashboards.getDefaultTiles(group).value_or(QStringList());
}

std::optional<QStringList> TileLayoutStore::catalogTiles(const ProductInfo &product) const
{
    // A missing device or malformed tiles give nullopt and a blank field gives an empty list;
    // identifiers() goes on to the standard tiles in either case.
    const std::optional<Device> device = product.getAssociatedDevice();
    if (!device)
        return std::nullopt;
    if (!device->defaultTiles || device->defaultTiles->trimmed().isEmpty())
        return QStringList(); // an absent field counts as an empty list
    const QJsonDocument document = QJsonDocument::fromJson(device->defaultTiles->toUtf8());
    if (!document.isArray()) {
        _logger.warning(QStringLiteral("Default tiles of device %1 are not a list; ignored").arg(device->id));
        return std::nullopt;
    }
    QStringList tiles;
    for (const QJsonValue &value : document.array()) {
        // One element that is not a text discards the whole list, so a dashboard is not built from
        // part of its defaults.
        if (!value.isString()) {
            _logger.warning(QStringLiteral("Default tiles of device %1 are not a list of texts; ignored").arg(device->id));
            return std::nullopt;
        }
        tiles.append(value.toString());
    }
    return tiles;
}

QCoro::Task<QStringList> TileLayoutStore::identifiers(std::shared_ptr<ProductInfo> product, Products products)
{
    // Without a list of products the product stands alone, which also selects the single-product
    // key and format below.
    if (products.isEmpty())
        products = {product};
    std::optional<QStringList> stored;
    const QString key = storageKey(products);
    if (products.size() <= 1) {
        stored = co_await _prefs.getStringList(key);
    } else {
        std::optional<QList<QStringList>> lists;
        // A stored value that cannot be read must not keep the dashboard from opening: the
        // exception is logged, and the default tiles are used.
        try {
            lists = co_await _prefs.getListOfStringList(key);
        } catch (const std::exception &error) {
            _logger.warning(QStringLiteral("Stored tiles of %1 are damaged: %2").arg(key, QString::fromUtf8(error.what())));
        }
        const int index = storageIndex(*product, products);
        // A product that is not in the list (index -1) or a stored value with too few lists leaves
        // stored unset, which leads to the defaults.
        if (lists && index >= 0 && index < lists->size())
            stored = lists->at(index);
    }
    // A stored list stays as it is, an empty one too: a dashboard whose tiles were all closed.
    if (stored)
        co_return *stored;
    const std::optional<QStringList> catalog = catalogTiles(*product);
    // An empty catalog list counts as none here, unlike an empty stored list, which is the user's
    // own choice.
    if (catalog && !catalog->isEmpty())
        co_return *catalog;
    co_return standardTiles(GroupIdentifier::of(*product));
}

QCoro::Task<> TileLayoutStore::save(QStringList identifiers, std::shared_ptr<ProductInfo> product, Products products,
                                    std::optional<Products> tileOrder)
{
    if (products.isEmpty())
        products = {product};
    QStringList normal;
    for (const QString &text : std::as_const(identifiers)) {
        if (const std::optional<WidgetIdentifier> identifier = WidgetIdentifier::fromString(text))
            normal.append(identifier->toString());
    }
    const QString key = storageKey(products);
    // A single product's list is the whole value and can be overwritten unread. With several
    // products the value also holds the other lists, so it is read first, changed in one place and
    // written back whole.
    if (products.size() <= 1) {
        co_await _prefs.setStringList(key, normal);
        co_return;
    }

    const Products ordered = storageOrder(products);
    std::optional<QList<QStringList>> lists;
    try {
        lists = co_await _prefs.getListOfStringList(key);
    } catch (const std::exception &error) {
        _logger.warning(QStringLiteral("Stored tiles of %1 are damaged, starting anew: %2")
                            .arg(key, QString::fromUtf8(error.what())));
    }
    QList<QStringList> value = lists.value_or(QList<QStringList>());
    if (value.isEmpty()) {
        // The first save of this pair: the other product keeps its kind's standard tiles.
        for (const std::shared_ptr<ProductInfo> &each : ordered)
            value.append(standardTiles(GroupIdentifier::of(*each)));
    }
    if (tileOrder) {
        QStringList ordering;
        // The order is kept as storage positions: with A at 0 and B at 1, tiles shown as B, A, A
        // become "1", "0", "0".
        for (const std::shared_ptr<ProductInfo> &owner : std::as_const(*tileOrder))
            ordering.append(QString::number(storageIndex(*owner, products)));
        // The length tells whether an order is already there: for two products, two lists get it
        // appended as a third, and of three lists the last is replaced. With any other length the
        // order is not stored.
        if (value.size() == ordered.size())
            value.append(ordering);
        else if (value.size() == ordered.size() + 1)
            value.last() = ordering;
    }
    const int index = storageIndex(*product, products);
    // storageIndex() stays below the number of products, so this cannot overwrite the order list
    // that follows the product lists.
    if (index >= 0 && index < value.size())
        value[index] = normal;
    co_await _prefs.setListOfStringList(key, value);
}

QCoro::Task<> TileLayoutStore::remove(Products products)
{
    // The key covers the whole dashboard, so for a pair both lists and the tile order go together.
    co_await _prefs.remove(storageKey(products));
}

QCoro::Task<std::optional<TileLayoutStore::Products>> TileLayoutStore::tileOrdering(Products products)
{
    std::optional<QList<QStringList>> lists;
    try {
        lists = co_await _prefs.getListOfStringList(storageKey(products));
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
    // Only a list beyond those of the products can be an order: for a pair, two stored lists mean
    // none was saved.
    if (!lists || lists->size() <= products.size())
        co_return std::nullopt;
    const Products ordered = storageOrder(products);
    Products tiles;
    for (const QString &element : lists->constLast()) {
        bool ok = false;
        const int index = element.toInt(&ok);
        if (!ok) {
            _logger.warning(QStringLiteral("Tile order element \"%1\" is not a number; order ignored").arg(element.left(20)));
            co_return std::nullopt;
        }
        // A position outside the products makes the whole order unusable, since leaving out one
        // tile would shift the owners of all that follow.
        if (index < 0 || index >= ordered.size())
            co_return std::nullopt;
        tiles.append(ordered[index]);
    }
    co_return tiles;
}

QCoro::Task<QList<int>> TileLayoutStore::selectedSettingIndices(std::shared_ptr<ProductInfo> product, Products products)
{
    const QStringList texts = co_await identifiers(product, std::move(products));
    QList<int> indices;
    for (const QString &text : texts) {
        // Default tiles come back from identifiers() as they were written, not normalized by
        // save(), so a text may fail to parse and is skipped.
        if (const std::optional<WidgetIdentifier> identifier = WidgetIdentifier::fromString(text)) {
            for (const int index : identifier->settings())
                addUnique(indices, index);
        }
    }
    co_return indices;
}
