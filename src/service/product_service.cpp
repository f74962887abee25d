/*
 * Keeps the products chosen on each named channel and merges those of the active channels into
 * what is to be polled. Changes to channels or selections end in notifySelectionChanged, and the
 * product queries rebuild their answers from getActiveSelectedProducts, so nothing merged is
 * cached. Products are matched by value through ProductInfo's operator==, not by pointer, so two
 * objects that compare equal count as one product.
 */
#include "product_service.h"

namespace {

QString setText(const QList<int> &values)
{
    QStringList parts;
    for (const int value : values)
        parts << QString::number(value);
    return QStringLiteral("{") + parts.join(QStringLiteral(", ")) + QStringLiteral("}");
}

} // namespace

// The default channel is active from the start, and nothing here deactivates it.
ProductService::ProductService() : _activeChannels{defaultChannel} {}

void ProductService::addActiveChannel(const QString &channel)
{
    _logger.info(QStringLiteral("[%1] Channel active").arg(channel));
    // A second entry would make getActiveSelectedProducts list the channel's selections twice.
    if (!_activeChannels.contains(channel))
        _activeChannels.append(channel);
    notifySelectionChanged();
}

void ProductService::removeActiveChannel()
{
    _logger.info(QStringLiteral("[%1] Channel deactivated").arg(determinationChannel));
    // Only the channel is dropped; its selections stay and count again once the channel is added.
    _activeChannels.removeAll(determinationChannel);
    notifySelectionChanged();
}

void ProductService::selectProduct(std::shared_ptr<ProductInfo> product, const QString &channel,
                                   const QList<int> &settingIndices, bool actualData)
{
    _logger.info(QStringLiteral("[%1] Selected %2, actualData: %3, settings: %4")
                     .arg(channel, product->identifier(), actualData ? QStringLiteral("true") : QStringLiteral("false"),
                          setText(settingIndices)));
    QList<SelectedProduct> &list = _selections[channel];
    // The earlier selection is removed while product still points to something; the next statement
    // moves it away.
    list.removeIf([&product](const SelectedProduct &s) { return *s.product == *product; });
    SelectedProduct selection{std::move(product), {}, actualData};
    for (const int index : settingIndices) {
        // Keeps the order and drops repeats: 4, 2, 4 becomes 4, 2.
        if (!selection.settingIndices.contains(index))
            selection.settingIndices.append(index);
    }
    list.append(std::move(selection));
    notifySelectionChanged();
}

void ProductService::deselectProduct(const ProductInfo &product, const QString &channel)
{
    _logger.info(QStringLiteral("[%1] Deselected %2").arg(channel, product.identifier()));
    // Unlike operator[], find adds no empty list for a channel that was never used.
    const auto it = _selections.find(channel);
    if (it != _selections.end())
        it->removeIf([&product](const SelectedProduct &s) { return *s.product == product; });
    notifySelectionChanged();
}

QList<SelectedProduct> ProductService::getActiveSelectedProducts() const
{
    QList<SelectedProduct> selected;
    // A product chosen on two active channels appears twice here; the queries that return products
    // for polling merge such entries.
    for (const QString &channel : _activeChannels)
        selected.append(_selections.value(channel));
    return selected;
}

bool ProductService::isActiveProduct(const ProductInfo &product) const
{
    const QList<SelectedProduct> selected = getActiveSelectedProducts();
    return std::any_of(selected.begin(), selected.end(), [&product](const SelectedProduct &s) {
        return *s.product == product;
    });
}

QList<std::pair<std::shared_ptr<ProductInfo>, QList<int>>> ProductService::getActiveSelectedProductsWithSettings() const
{
    QList<std::pair<std::shared_ptr<ProductInfo>, QList<int>>> result;
    // Joins the settings per product in channel order: 1, 2 on one channel and 2, 5 on the next
    // give 1, 2, 5. A product chosen without settings still gets an entry, with an empty list.
    for (const SelectedProduct &selection : getActiveSelectedProducts()) {
        auto it = std::find_if(result.begin(), result.end(),
                               [&selection](const auto &entry) { return *entry.first == *selection.product; });
        if (it == result.end()) {
            result.append({selection.product, {}});
            // The append may move the list's storage, so the iterator is taken afresh.
            it = std::prev(result.end());
        }
        for (const int index : selection.settingIndices) {
            if (!it->second.contains(index))
                it->second.append(index);
        }
    }
    return result;
}

bool ProductService::hasActiveSettingsSelectedProducts() const
{
    const QList<SelectedProduct> selected = getActiveSelectedProducts();
    return std::any_of(selected.begin(), selected.end(),
                       [](const SelectedProduct &s) { return !s.settingIndices.isEmpty(); });
}

QList<std::shared_ptr<ProductInfo>> ProductService::getActiveSelectedProductsWithActualData() const
{
    QList<std::shared_ptr<ProductInfo>> products;
    for (const SelectedProduct &selection : getActiveSelectedProducts()) {
        if (!selection.actualData)
            continue;
        // The first selection with actual data supplies the pointer; equal products from later
        // channels are skipped.
        const bool known = std::any_of(products.begin(), products.end(),
                                       [&selection](const auto &p) { return *p == *selection.product; });
        if (!known)
            products.append(selection.product);
    }
    return products;
}

bool ProductService::hasActiveActualDataSelectedProducts() const
{
    const QList<SelectedProduct> selected = getActiveSelectedProducts();
    return std::any_of(selected.begin(), selected.end(), [](const SelectedProduct &s) { return s.actualData; });
}
