#include "widget_context.h"

#include "access.h"
#include "product_catalog.h"

QCoro::Task<std::optional<WidgetContext>> WidgetContext::fromIdentifier(std::shared_ptr<ProductInfo> product,
                                                                        WidgetIdentifier identifier,
                                                                        StoreService &store)
{
    const ProductCatalog catalog(*product, store);
    const QList<Setting> settings = co_await catalog.getSettingsWithIndices(identifier.settings());
    const QList<ActualData> actualData = co_await catalog.getActualDataListWithIndices(identifier.data());
    if (settings.size() != identifier.settings().size() || actualData.size() != identifier.data().size())
        co_return std::nullopt;
    WidgetContext context;
    context._product = std::move(product);
    context._settings = settings;
    context._actualData = actualData;
    co_return context;
}

bool WidgetContext::hasReadAccess(const QString &userLevel) const
{
    return noReadAccessSettings(userLevel).isEmpty() && noReadAccessData(userLevel).isEmpty();
}

bool WidgetContext::hasWriteAccess(const QString &userLevel) const
{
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
