#pragma once

#include "device_list_page.h"
#include "models/display_product_info.h"

#include <QCoroTask>
#include <QList>
#include <QTimer>

#include <memory>
#include <vector>

class AddUnitsWorkflow;
class ConnectedDeviceService;
class FloatingActionButton;
class QToolButton;

// Finds units in radio range that are not connected products yet, lets the user tick some
// and adds them: each is stored, matched to its catalog device behind a waiting dialog, and
// the app returns to a fresh connected devices page.
class DiscoveredDevicesPage : public DeviceListPage
{
    Q_OBJECT

public:
    explicit DiscoveredDevicesPage(const AppContext &context, QWidget *parent = nullptr);
    ~DiscoveredDevicesPage() override;

    const QList<std::shared_ptr<DisplayProductInfo>> &displayList() const { return _displayList; }
    const QList<std::shared_ptr<ProductInfo>> &selection() const { return _selection; }
    bool isSelected(const ProductInfo &product) const;
    QToolButton *resetControl() const { return _reset; }

    // A tap on a tile or on its selection mark: ticks the unit or unticks it.
    void deviceOpenAction(std::shared_ptr<DisplayDevice> device, QWidget *tile) override;
    void deviceCloseAction(std::shared_ptr<DisplayDevice> device) override;

    void didPushNext() override;
    void didPopNext() override;
    void didPop() override;

    void startDiscovery();
    // Next turn: forgets the ticks and starts a discovery run.
    void reset();
    // Adds the ticked units (the floating check button).
    void confirmSelection();

protected:
    void showEvent(QShowEvent *event) override;

private:
    static constexpr int rebuildDelayMs = 50;

    QCoro::Task<> rebuild();
    void redraw();
    void stopListening();
    // Follows the adding of the ticked units: the waiting dialog while the units are matched
    // to their catalog devices, a fresh connected devices page once they are recorded.
    void showAdding();
    void showAddFailure(const QString &reason);

    ConnectedDeviceService &_connected;
    QToolButton *_reset;
    QList<std::shared_ptr<DisplayProductInfo>> _displayList;
    QList<std::shared_ptr<ProductInfo>> _selection;
    AddUnitsWorkflow *_adding;
    QMetaObject::Connection _rfConnection;
    QTimer _rebuildSoon;
    quint64 _rebuildGeneration = 0;
    bool _searchedOnce = false;
};
