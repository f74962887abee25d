/*
 * Joins a product with the catalog records that a tile's identifier asks for, and answers what the
 * tile may show of them. fromIdentifier reads both catalog lists and hands them to fromCatalog,
 * which filters them by the identifier's indices and gives no context when the counts do not
 * match. Values are not stored here but looked up in the shared product on each call, so a context
 * held for long follows the product. The access checks weigh a level given by the caller against
 * the levels in the records.
 */
#include "widget_context.h"

#include "utils/number_text.h"

#include "access.h"
#include "models/product_info.h"
#include "product_catalog.h"

QString formatValue(const ActualData &entry, const std::optional<QString> &text)
{
    if (!text)
        return QStringLiteral(" - ");
    // The not-available text is returned bare, so no suffix follows it.
    if (*text == NumberText::notAvailable())
        return *text;
    if (entry.suffix && !entry.suffix->isEmpty())
        return *text + QLatin1Char(' ') + *entry.suffix;
    return *text;
}

QCoro::Task<std::optional<WidgetContext>> WidgetContext::fromIdentifier(std::shared_ptr<ProductInfo> product,
                                                                        WidgetIdentifier identifier,
                                                                        StoreService &store)
{
    // product is held by value in the coroutine frame, so it stays alive over both awaits and is
    // moved on only after them; store is a reference and must outlive the coroutine.
    const ProductCatalog catalog(*product, store);
    const QList<Setting> settings = co_await catalog.listSettings();
    const QList<ActualData> actualData = co_await catalog.listData();
    co_return fromCatalog(std::move(product), identifier, settings, actualData);
}

std::optional<WidgetContext> WidgetContext::fromCatalog(std::shared_ptr<ProductInfo> product,
                                                        const WidgetIdentifier &identifier,
                                                        const QList<Setting> &settings,
                                                        const QList<ActualData> &actualData)
{
    WidgetContext context;
    context._settings = ProductCatalog::settingsWithIndices(settings, identifier.settings());
    context._actualData = ProductCatalog::dataWithIndices(actualData, identifier.data());
    // Compares counts: three settings asked for and two records found gives 2 != 3 and so no
    // context, even when the data is complete.
    if (context._settings.size() != identifier.settings().size()
        || context._actualData.size() != identifier.data().size())
        return std::nullopt;
    context._product = std::move(product);
    return context;
}

const ActualData *WidgetContext::getDataWithIndex(int index) const
{
    const auto found = std::find_if(_actualData.cbegin(), _actualData.cend(),
                                    [index](const ActualData &entry) { return entry.index == index; });
    // Points into this context's own list, so the pointer must not be kept longer than the
    // context.
    return found == _actualData.cend() ? nullptr : &*found;
}

std::optional<QString> WidgetContext::getDataValueWithIndex(int index) const
{
    const QHash<int, QString> &values = _product->dataLog().formattedValues();
    const auto value = values.constFind(index);
    if (value == values.cend())
        return std::nullopt;
    return *value;
}

QString WidgetContext::getFormattedDataValueWithIndex(int index) const
{
    const ActualData *entry = getDataWithIndex(index);
    if (!entry)
        return QStringLiteral(" - ");
    return formatValue(*entry, getDataValueWithIndex(index));
}

std::shared_ptr<SettingValue> WidgetContext::getSettingValueWithIndex(int index) const
{
    return _product->settings().value(index);
}

bool WidgetContext::hasReadAccess(const QString &userLevel) const
{
    return noReadAccessSettings(userLevel).isEmpty() && noReadAccessData(userLevel).isEmpty();
}

bool WidgetContext::hasWriteAccess(const QString &userLevel) const
{
    // Also true for a tile without settings, as all_of holds for an empty list: a tile of data
    // alone passes at any level.
    return std::all_of(_settings.begin(), _settings.end(),
                       [&](const Setting &s) { return Access::hasAccess(userLevel, s.writeAccess); });
}

QStringList WidgetContext::noReadAccessSettings(const QString &userLevel) const
{
    QStringList names;
    for (const Setting &setting : _settings) {
        if (!Access::hasAccess(userLevel, setting.readAccess))
            names.append(setting.name);
    }
    return names;
}

QStringList WidgetContext::noReadAccessData(const QString &userLevel) const
{
    QStringList names;
    for (const ActualData &item : _actualData) {
        if (!Access::hasAccess(userLevel, item.readAccess))
            names.append(item.name);
    }
    return names;
}
