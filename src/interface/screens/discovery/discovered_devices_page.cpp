#include "discovered_devices_page.h"

#include "communication/rf_service.h"
#include "connected_devices_page.h"
#include "interface/global_consts.h"
#include "interface/navigator.h"
#include "interface/partials/floating_action_button.h"
#include "interface/partials/rotating_icon_button.h"
#include "interface/partials/waiting_dialog.h"
#include "interface/widgets/device_tile.h"
#include "loading_devices_widget.h"
#include "service/connected_device_service.h"
#include "service/device_determination_service.h"
#include "service/product_service.h"
#include "service/store_service.h"
#include "utils/detached_task.h"

#include <QSet>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

DiscoveredDevicesPage::DiscoveredDevicesPage(QWidget *parent)
    : DeviceListPage(tr("Discovered devices"), true, false, parent)
    , _connected(ConnectedDeviceService::instance())
{
    setObjectName(QStringLiteral("discoveredDevicesPage"));
    connect(refreshControl(), &QToolButton::clicked, this, &DiscoveredDevicesPage::startDiscovery);
    _reset = addControl(QStringLiteral("block"), tr("Reset connected devices"));
    connect(_reset, &QToolButton::clicked, this, &DiscoveredDevicesPage::reset);
    setFloatingButton(QStringLiteral("check"), tr("Add"));
    connect(floatingButton(), &QToolButton::clicked, this, &DiscoveredDevicesPage::confirmSelection);
    floatingButton()->hide();
    // The list fills at the radio's next notification; no run starts by itself.
    _rfConnection = connect(&rf(), &RfService::changed, this, [this] { runDetached(rebuild()); });
    subscribeToRoutes();
}

DiscoveredDevicesPage::~DiscoveredDevicesPage()
{
    stopListening();
    stopShownRun();
}

bool DiscoveredDevicesPage::isSelected(const ProductInfo &product) const
{
    return std::any_of(_selection.begin(), _selection.end(),
                       [&product](const std::shared_ptr<ProductInfo> &ticked) { return *ticked == product; });
}

QCoro::Task<> DiscoveredDevicesPage::rebuild()
{
    QPointer<DiscoveredDevicesPage> self(this);
    const quint64 generation = ++_rebuildGeneration;
    const QList<ConnectedDevice> stored = co_await _connected.fetchAll();
    // A later rebuild has started meanwhile: that one shows the newer state.
    if (!self || generation != _rebuildGeneration)
        co_return;
    QSet<QString> connectedIdentifiers;
    for (const ConnectedDevice &device : stored)
        connectedIdentifiers.insert(device.identifier);
    QList<std::shared_ptr<DisplayProductInfo>> list;
    for (const std::shared_ptr<ProductInfo> &product : rf().products()) {
        if (!connectedIdentifiers.contains(product->identifier()))
            list.append(std::make_shared<DisplayProductInfo>(product, DeviceState::inactive));
    }
    std::stable_sort(list.begin(), list.end(), [](const auto &a, const auto &b) {
        return a->productInfo()->rssiLevel() > b->productInfo()->rssiLevel();
    });
    _displayList = list;
    redraw();
}

void DiscoveredDevicesPage::redraw()
{
    showDevices({_displayList.begin(), _displayList.end()});
    QPointer<DiscoveredDevicesPage> self(this);
    for (const std::shared_ptr<DisplayProductInfo> &item : std::as_const(_displayList)) {
        DeviceTile *tile = tileOf(item->identifier());
        if (!isSelected(*item->productInfo())) {
            tile->setSelectionOverlay({});
            continue;
        }
        tile->setSelectionOverlay([self, item] {
            if (self)
                self->deviceOpenAction(item, nullptr);
        });
    }
    floatingButton()->setVisible(!_selection.isEmpty());
}

void DiscoveredDevicesPage::deviceOpenAction(std::shared_ptr<DisplayDevice> device, QWidget *)
{
    const auto *item = dynamic_cast<const DisplayProductInfo *>(device.get());
    if (!item || _confirming)
        return;
    const std::shared_ptr<ProductInfo> &product = item->productInfo();
    const auto untick = _selection.removeIf([&product](const auto &entry) { return *entry == *product; });
    if (untick == 0)
        _selection.append(product);
    redraw();
    runDetached(rebuild());
}

void DiscoveredDevicesPage::deviceCloseAction(std::shared_ptr<DisplayDevice>)
{
    // The tiles of this page have no close button.
}

void DiscoveredDevicesPage::startDiscovery()
{
    followRun([this](std::function<void()> onDone) { return rf().startDeviceDiscovery(std::move(onDone)); });
}

void DiscoveredDevicesPage::stopListening()
{
    disconnect(_rfConnection);
}

void DiscoveredDevicesPage::reset()
{
    QTimer::singleShot(0, this, [this] {
        _selection.clear();
        redraw();
        startDiscovery();
    });
}

void DiscoveredDevicesPage::didPushNext()
{
    stopShownRun();
}

void DiscoveredDevicesPage::didPopNext()
{
    runDetached(rebuild());
    startDiscovery();
}

void DiscoveredDevicesPage::didPop()
{
    stopListening();
    stopShownRun();
}

void DiscoveredDevicesPage::confirmSelection()
{
    if (_confirming || _selection.isEmpty())
        return;
    _confirming = true;
    runDetached(confirm(_selection));
}

QCoro::Task<> DiscoveredDevicesPage::confirm(QList<std::shared_ptr<ProductInfo>> selection)
{
    QPointer<DiscoveredDevicesPage> self(this);
    co_await _connected.addConnected(selection);
    if (!self)
        co_return;
    _confirmed = selection;
    for (const std::shared_ptr<ProductInfo> &product : selection) {
        auto determination = std::make_unique<DeviceDeterminationService>(product, ProductService::instance(),
                                                                          StoreService::instance());
        connect(determination.get(), &DeviceDeterminationService::completed, this,
                &DiscoveredDevicesPage::determinationCompleted);
        _determinations.push_back(std::move(determination));
    }
    if (Navigator *navigator = GlobalConsts::navigator(); navigator && isMounted()) {
        auto *waiting = new WaitingDialog(window(), LoadingDevicesWidget::text(selection.size() != 1));
        runDetached(navigator->showDialog(waiting));
    }
    determinationCompleted(); // all may have ended already
}

void DiscoveredDevicesPage::determinationCompleted()
{
    const bool all = std::all_of(_determinations.begin(), _determinations.end(),
                                 [](const auto &determination) { return determination->isCompleted(); });
    if (!all || _finishing)
        return;
    _finishing = true;
    runDetached(finish());
}

QCoro::Task<> DiscoveredDevicesPage::finish()
{
    QPointer<DiscoveredDevicesPage> self(this);
    for (const auto &determination : _determinations)
        determination->dispose();
    ConnectedDeviceService &connected = _connected;
    const QList<std::shared_ptr<ProductInfo>> confirmed = _confirmed;
    co_await connected.updateDevices(confirmed);
    if (!self || !self->isMounted())
        co_return;
    stopListening();
    // The new page takes the place of every route, the waiting dialog included.
    ConnectedDevicesPage::replaceStack();
}
