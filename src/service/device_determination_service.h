#pragma once

#include "models/product_info.h"
#include "utils/logging.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>

class CandidateDevices;
class ConnectedDeviceService;
class ProductService;
class StoreService;

// Works out which catalog device a unit is: reads the candidates' identifying settings (an
// article number and up to two type settings) from the unit and scores every candidate.
class DeviceDeterminationService : public QObject
{
    Q_OBJECT

public:
    static constexpr int fallbackMs = 30000;

    // Starts at once. fallback: how long to wait for the unit's answers before scoring anyway.
    // storeResult: how the determined device is remembered with the unit's record (none: not at all).
    DeviceDeterminationService(std::shared_ptr<ProductInfo> product, ProductService &products, StoreService &store,
                               ProductInfo::StoreAssociation storeResult, int fallback = fallbackMs,
                               QObject *parent = nullptr);
    ~DeviceDeterminationService() override;

    // True when a device was determined (or none had to be), false when nothing matched.
    QCoro::Task<bool> completion();
    bool isCompleted() const { return _result.has_value(); }

    // Ends the polling for the determination: deactivates the channel, deselects the product
    // and removes the setting listener.
    void dispose();

    // A newly heard product: its stored association, or else all catalog devices of its
    // hardware type as candidates.
    static QCoro::Task<> determineDiscoveredDevice(
        std::shared_ptr<ProductInfo> product, ConnectedDeviceService &connected, CandidateDevices &candidates);

    // The score of a candidate by the values collected so far.
    int scoreDevice(const Device &device) const;

signals:
    void completed(bool result);

private:
    QCoro::Task<> start();
    void settingListener(int index);
    void complete(bool result);

    Logger _logger{QStringLiteral("DeviceDeterminationService")};
    std::shared_ptr<ProductInfo> _product;
    ProductService &_products;
    StoreService &_store;
    ProductInfo::StoreAssociation _storeResult;
    QHash<int, double> _collectedValues;
    std::optional<bool> _result;
    QList<std::optional<int>> _typeIndices1;
    QList<std::optional<int>> _typeIndices2;
    QList<std::optional<int>> _articleIndices;
    QList<int> _neededIndices;
    QTimer _fallbackTimer;
    QObject _listenerContext;
};
