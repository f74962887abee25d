/*
 * Runs one shared template for both item types: it queries the list with the levels the account's
 * access opens, and only when nothing comes back queries again with every level. The two public
 * methods only pick the item and repository types.
 */
#include "visible_catalog.h"

#include "access.h"
#include "account_service.h"
#include "models/product_info.h"
#include "storage/repositories.h"

template<class Item, class Repository>
QCoro::Task<std::optional<VisibleCatalog::Items<Item>>> VisibleCatalog::itemsOf(const ProductInfo &unit)
{
    // Read before the first wait: the caller's unit need not stay put.
    const int hardwareType = unit.hardwareType();
    const int listVersion = unit.listVersion();
    Items<Item> visible;
    visible.access = _account.access();
    // Nothing of this catalog is touched after the first wait.
    Repository repository(_store);
    try {
        visible.items = co_await repository.findByHardwareTypeAndListVersion(
            hardwareType, listVersion, Access::levelsFor(visible.access));
        if (visible.items.isEmpty()) {
            const QStringList everyLevel {Access::none, Access::basic, Access::advanced, Access::admin};
            const QList<Item> all = co_await repository.findByHardwareTypeAndListVersion(
                hardwareType, listVersion, everyLevel);
            // If the first query finds none and the second finds three, the reason is
            // hiddenByAccess; if both find none, it is listNotInCatalog.
            visible.empty = all.isEmpty() ? Empty::listNotInCatalog : Empty::hiddenByAccess;
        }
    } catch (const std::exception &) {
        // A failure in either query drops the whole result, so callers can tell an unreadable
        // catalog from an empty list.
        co_return std::nullopt;
    }
    co_return visible;
}

QCoro::Task<std::optional<VisibleCatalog::Items<Setting>>> VisibleCatalog::settingsOf(const ProductInfo &unit)
{
    return itemsOf<Setting, SettingRepository>(unit);
}

QCoro::Task<std::optional<VisibleCatalog::Items<ActualData>>> VisibleCatalog::actualDataOf(const ProductInfo &unit)
{
    return itemsOf<ActualData, ActualDataRepository>(unit);
}
