#pragma once

#include "models/persisted/connected_device.h"
#include "models/persisted/device.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class ProductInfo;
class StoreService;

// The units the user added, and the catalog device determined for each.
class ConnectedDeviceService
{
public:
    explicit ConnectedDeviceService(StoreService &store);
    ConnectedDeviceService(const ConnectedDeviceService &) = delete;
    ConnectedDeviceService &operator=(const ConnectedDeviceService &) = delete;
    // Stores a unit's determined device with its record, if the unit has one: what a
    // determination hands to ProductInfo::setDeterminedDevice.
    QCoro::Task<> storeDetermination(QString identifier, Device determined);
    std::function<QCoro::Task<>(QString identifier, Device determined)> storingDeterminations();

    QCoro::Task<QList<ConnectedDevice>> fetchAll();
    // No catalog device at all: nothing found on the radio can be recognised yet.
    QCoro::Task<bool> catalogIsEmpty();
    QCoro::Task<std::optional<ConnectedDevice>> device(QString identifier);
    QCoro::Task<QList<ConnectedDevice>> devices(QStringList identifiers);
    QCoro::Task<std::optional<Device>> associatedDevice(ConnectedDevice record);
    QCoro::Task<> setAssociatedDevice(ConnectedDevice record, Device device);
    QCoro::Task<bool> updateLastConnected(ConnectedDevice record, QDateTime time);
    QCoro::Task<bool> addConnected(QList<std::shared_ptr<ProductInfo>> products);
    QCoro::Task<bool> updateDevices(QList<std::shared_ptr<ProductInfo>> products);
    QCoro::Task<int> removeDevice(ConnectedDevice record);
    // Stores a removed record again, as it was.
    QCoro::Task<> restore(ConnectedDevice record);
    QCoro::Task<> deleteAllConnectedDevices();

private:
    QCoro::Task<> saveProducts(QList<std::shared_ptr<ProductInfo>> products, bool createMissing);

    StoreService &_store;
    // Ends with the service, so that the store functions handed out know it is gone.
    std::shared_ptr<ConnectedDeviceService *> _alive = std::make_shared<ConnectedDeviceService *>(this);
};
