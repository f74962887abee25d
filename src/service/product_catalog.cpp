/*
 * Resolves a product's hardware type and list version to a ListVersion record, then fetches
 * settings or actual data by that record's id. The two numbers are copied at construction, so
 * later changes to the product are not followed, while the store is held by reference and must
 * outlive the catalog and its unfinished tasks.
 */
#include "product_catalog.h"

#include "storage/repositories.h"
#include "models/product_info.h"

namespace {

// Indices 7, 3, 7 give the records of 7, 3 and 7 again: repeats are kept. Where several records
// share an index, the first one wins.
template<typename Record>
QList<Record> withIndices(const QList<Record> &records, const QList<int> &indices)
{
    QList<Record> found;
    for (const int index : indices) {
        const auto it = std::find_if(records.begin(), records.end(),
                                     [index](const Record &r) { return r.index == std::optional<qint64>(index); });
        if (it != records.end())
            found.append(*it);
    }
    return found;
}

} // namespace

ProductCatalog::ProductCatalog(const ProductInfo &product, StoreService &store)
    : _hardwareType(product.hardwareType()), _listVersion(product.listVersion()), _store(store)
{
}

QCoro::Task<std::optional<ListVersion>> ProductCatalog::activeListVersion() const
{
    ListVersionRepository repository(_store);
    co_return co_await repository.findByHardwareTypeAndListVersion(_hardwareType, _listVersion);
}

QCoro::Task<QList<Setting>> ProductCatalog::listSettings() const
{
    // An unknown list version gives an empty list, which callers cannot tell from a known version
    // without settings.
    const std::optional<ListVersion> listVersion = co_await activeListVersion();
    if (!listVersion)
        co_return QList<Setting>();
    SettingRepository repository(_store);
    co_return co_await repository.findByListVersionId(listVersion->id);
}

QCoro::Task<QList<ActualData>> ProductCatalog::listData() const
{
    const std::optional<ListVersion> listVersion = co_await activeListVersion();
    if (!listVersion)
        co_return QList<ActualData>();
    ActualDataRepository repository(_store);
    co_return co_await repository.findByListVersionId(listVersion->id);
}

QList<Setting> ProductCatalog::settingsWithIndices(const QList<Setting> &all, const QList<int> &indices)
{
    return withIndices(all, indices);
}

QList<ActualData> ProductCatalog::dataWithIndices(const QList<ActualData> &all, const QList<int> &indices)
{
    return withIndices(all, indices);
}
