#include "visible_catalog.h"

#include "access.h"
#include "models/product_info.h"
#include "storage/repositories.h"

QCoro::Task<std::optional<VisibleCatalog::Items<Setting>>> VisibleCatalog::settingsOf(const ProductInfo &unit)
{
    const int hardwareType = unit.hardwareType();
    const int listVersion = unit.listVersion();
    Items<Setting> visible;
    visible.access = co_await Access::userLevel(_prefs);
    try {
        visible.items = co_await SettingRepository(_store).findByHardwareTypeAndListVersion(
            hardwareType, listVersion, Access::levelsFor(visible.access));
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
    co_return visible;
}

QCoro::Task<std::optional<VisibleCatalog::Items<ActualData>>> VisibleCatalog::actualDataOf(const ProductInfo &unit)
{
    const int hardwareType = unit.hardwareType();
    const int listVersion = unit.listVersion();
    Items<ActualData> visible;
    visible.access = co_await Access::userLevel(_prefs);
    try {
        visible.items = co_await ActualDataRepository(_store).findByHardwareTypeAndListVersion(
            hardwareType, listVersion, Access::levelsFor(visible.access));
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
    co_return visible;
}
