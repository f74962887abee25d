#pragma once

#include "models/product_info.h"

#include <QCoroTask>
#include <QList>
#include <QObject>

#include <memory>
#include <vector>

class ConnectedDeviceService;
class DeviceDeterminationService;
class ProductService;
class StoreService;

// Adding units the user ticked: each is stored as a connected unit, matched to its catalog
// device, and its determined device recorded. Owned by the screen that shows it; destroying
// it abandons the work.
class AddUnitsWorkflow : public QObject
{
    Q_OBJECT

public:
    enum class State { idle, storing, determining, recording, done };
    Q_ENUM(State)

    AddUnitsWorkflow(ConnectedDeviceService &connected, ProductService &products, StoreService &store,
                     QObject *parent = nullptr);
    ~AddUnitsWorkflow() override;

    State state() const { return _state; }
    const QList<std::shared_ptr<ProductInfo>> &units() const { return _units; }
    // Starts with these units; refused (false) unless idle.
    bool start(QList<std::shared_ptr<ProductInfo>> units);

signals:
    void stateChanged(AddUnitsWorkflow::State state);
    // The units could not be stored (none was); the workflow is idle again.
    void failed(const QString &reason);

private:
    QCoro::Task<> store();
    void determinationCompleted();
    QCoro::Task<> record();
    void setState(State state);

    ConnectedDeviceService &_connected;
    ProductService &_products;
    StoreService &_store;
    State _state = State::idle;
    QList<std::shared_ptr<ProductInfo>> _units;
    std::vector<std::unique_ptr<DeviceDeterminationService>> _determinations;
};
