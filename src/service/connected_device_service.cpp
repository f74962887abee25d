#include "connected_device_service.h"

#include "storage/repositories.h"
#include "models/product_info.h"

ConnectedDeviceService::ConnectedDeviceService(StoreService &store) : _store(store) {}


std::function<QCoro::Task<>(QString, Device)> ConnectedDeviceService::storingDeterminations()
{
    // A product may tell its determination after the services have ended: nothing is stored then.
    return [alive = std::weak_ptr<ConnectedDeviceService *>(_alive)](QString identifier, Device determined) {
        // Locking shows whether the service still exists: it holds the only lasting owner of
        // _alive, so the weak pointer expires when the service is destroyed.
        if (const std::shared_ptr<ConnectedDeviceService *> service = alive.lock())
            return (*service)->storeDetermination(std::move(identifier), std::move(determined));
        // The caller gets a task to await in either case. The lambda captures nothing, so the task
        // needs no closure that ends with this statement.
        return []() -> QCoro::Task<> { co_return; }();
    };
}

QCoro::Task<> ConnectedDeviceService::storeDetermination(QString identifier, Device determined)
{
    // A unit that was found but not added has no record, and its determination is then dropped
    // rather than creating one.
    const std::optional<ConnectedDevice> record = co_await device(std::move(identifier));
    if (record)
        co_await setAssociatedDevice(*record, std::move(determined));
}

QCoro::Task<bool> ConnectedDeviceService::catalogIsEmpty()
{
    DeviceRepository devices(_store);
    co_return co_await devices.isEmpty();
}

QCoro::Task<QList<ConnectedDevice>> ConnectedDeviceService::fetchAll()
{
    ConnectedDeviceRepository repository(_store);
    co_return co_await repository.fetchAll();
}

QCoro::Task<std::optional<ConnectedDevice>> ConnectedDeviceService::device(QString identifier)
{
    ConnectedDeviceRepository repository(_store);
    co_return co_await repository.fetchWithIdentifier(identifier);
}

QCoro::Task<QList<ConnectedDevice>> ConnectedDeviceService::devices(QStringList identifiers)
{
    ConnectedDeviceRepository repository(_store);
    co_return co_await repository.fetchWithIdentifiers(identifiers);
}

QCoro::Task<std::optional<Device>> ConnectedDeviceService::associatedDevice(ConnectedDevice record)
{
    // A unit can be stored before it has any candidate, so a missing id is a normal state and
    // spares the query.
    if (!record.associatedDeviceId)
        co_return std::nullopt;
    DeviceRepository repository(_store);
    co_return co_await repository.findOneById(*record.associatedDeviceId);
}

QCoro::Task<> ConnectedDeviceService::setAssociatedDevice(ConnectedDevice record, Device device)
{
    // The record is a by-value parameter, kept in the coroutine's frame, so the caller's copy
    // stays unchanged and may end while the write is waiting.
    record.associatedDeviceId = device.id;
    // The name was taken from the first candidate when the unit was added.
    record.name = device.name;
    ConnectedDeviceRepository repository(_store);
    co_await repository.insertOrUpdate(record);
}

QCoro::Task<bool> ConnectedDeviceService::updateLastConnected(ConnectedDevice record, QDateTime time)
{
    record.lastConnectedAt = time;
    ConnectedDeviceRepository repository(_store);
    co_await repository.insertOrUpdate(record);
    co_return true;
}

QCoro::Task<bool> ConnectedDeviceService::addConnected(QList<std::shared_ptr<ProductInfo>> products)
{
    co_await saveProducts(products, true);
    co_return true;
}

QCoro::Task<bool> ConnectedDeviceService::updateDevices(QList<std::shared_ptr<ProductInfo>> products)
{
    co_await saveProducts(products, false);
    co_return true;
}

// Reads the stored units once into a map by identifier, merges each product into its record and
// writes the result in one call. createMissing separates adding from refreshing: without it, a
// product that has no record is skipped.
QCoro::Task<> ConnectedDeviceService::saveProducts(QList<std::shared_ptr<ProductInfo>> products, bool createMissing)
{
    ConnectedDeviceRepository repository(_store);
    const QHash<QString, ConnectedDevice> stored = co_await repository.fetchAllAsMap();
    // Taken once, so that all units of one call carry the same time.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<ConnectedDevice> records;
    for (const std::shared_ptr<ProductInfo> &product : products) {
        const std::optional<Device> candidate = product->getAssociatedDevice();
        const std::optional<qint64> candidateId = candidate ? std::optional<qint64>(candidate->id) : std::nullopt;
        ConnectedDevice record;
        const auto it = stored.constFind(product->identifier());
        if (it == stored.constEnd()) {
            if (!createMissing)
                continue;
            record.name = product->name();
            record.identifier = product->identifier();
            record.addedAt = now;
            record.lastSeenAt = now;
            record.associatedDeviceId = candidateId;
            record.deviceAddress = product->address();
        } else {
            // Starting from the stored record keeps what is not set below, such as its id, when it
            // was added and when it was last connected.
            record = it.value();
            record.lastSeenAt = now;
            // A product without a candidate leaves the stored association alone, so a sighting
            // that recognises nothing does not erase an earlier result.
            if (candidateId && candidateId != record.associatedDeviceId)
                record.associatedDeviceId = candidateId;
            if (record.deviceAddress != product->address())
                record.deviceAddress = product->address();
            // Once determined, the catalog name replaces the candidate's name taken when added.
            if (product->isDetermined())
                record.name = product->name();
        }
        records.append(record);
    }
    // All or nothing: a failure leaves no unit stored half of a selection.
    co_await repository.insertOrUpdateAll(records);
}

QCoro::Task<int> ConnectedDeviceService::removeDevice(ConnectedDevice record)
{
    // A record without an id has no row to delete, so the answer is 0 and the database is not
    // asked.
    if (!record.id)
        co_return 0;
    ConnectedDeviceRepository repository(_store);
    co_return co_await repository.deleteById(*record.id);
}

QCoro::Task<> ConnectedDeviceService::restore(ConnectedDevice record)
{
    // The record as it was, its id included, so that it keeps its place in the list.
    ConnectedDeviceRepository repository(_store);
    co_await repository.insertOrUpdate(std::move(record));
}

QCoro::Task<> ConnectedDeviceService::deleteAllConnectedDevices()
{
    ConnectedDeviceRepository repository(_store);
    co_await repository.truncate();
}
