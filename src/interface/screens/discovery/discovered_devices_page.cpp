/*
 * Lists the units the radio service reports, leaves out those already stored, and hands the ticked
 * ones to the adding workflow. Radio changes are gathered by a short timer into rebuild(), which
 * reads the store, filters and sorts the products and passes them to redraw() for the tiles and
 * ticks. The ticks live in _selection, apart from _displayList, so a rebuild can replace the
 * entries without losing them. The workflow's state changes then bring up the waiting dialog and
 * the move to the connected devices page.
 */
#include "discovered_devices_page.h"

#include "communication/rf_service.h"
#include "interface/navigator.h"
#include "interface/partials/floating_action_button.h"
#include "interface/partials/message_box.h"
#include "interface/partials/rotating_icon_button.h"
#include "interface/partials/waiting_dialog.h"
#include "interface/routes.h"
#include "interface/widgets/device_tile.h"
#include "loading_devices_widget.h"
#include "service/add_units_workflow.h"
#include "service/app_services.h"
#include "service/connected_device_service.h"
#include "storage/store_error.h"
#include "utils/detached_task.h"

#include <QHash>
#include <QSet>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

// _adding is built from _connected, so _connected must stay declared before it in the class:
// members are initialized in the order of their declaration.
DiscoveredDevicesPage::DiscoveredDevicesPage(const AppContext &context, QWidget *parent)
    : DeviceListPage(context, tr("Discovered devices"), true, false, parent)
    , _connected(context.services.connectedDevices())
    , _adding(new AddUnitsWorkflow(_connected, context.services.products(), context.services.store(), this))
{
    setObjectName(QStringLiteral("discoveredDevicesPage"));
    connect(refreshControl(), &QToolButton::clicked, this, &DiscoveredDevicesPage::startDiscovery);
    _reset = addControl(QStringLiteral("block"), tr("Reset connected devices"));
    connect(_reset, &QToolButton::clicked, this, &DiscoveredDevicesPage::reset);
    setFloatingButton(QStringLiteral("check"), tr("Add selected devices"));
    connect(floatingButton(), &QToolButton::clicked, this, &DiscoveredDevicesPage::confirmSelection);
    floatingButton()->hide();
    // The list fills at the radio's next notification; the first showing starts a run. Units
    // answering a discovery together come as one burst of notifications: one rebuild shows them.
    _rebuildSoon.setSingleShot(true);
    _rebuildSoon.setInterval(rebuildDelayMs);
    connect(&_rebuildSoon, &QTimer::timeout, this, [this] { runDetached(rebuild()); });
    // A running timer is not restarted, so a steady stream of notifications cannot put the rebuild
    // off: changes at 0, 20 and 40 ms give one rebuild at about 50 ms.
    _rfConnection = connect(&rf(), &RfService::changed, this, [this] {
        if (!_rebuildSoon.isActive())
            _rebuildSoon.start();
    });
    connect(_adding, &AddUnitsWorkflow::stateChanged, this, &DiscoveredDevicesPage::showAdding);
    connect(_adding, &AddUnitsWorkflow::failed, this, &DiscoveredDevicesPage::showAddFailure);
    subscribeToRoutes();
}

DiscoveredDevicesPage::~DiscoveredDevicesPage()
{
    stopListening();
    stopShownRun();
}

// Compares the products by value, not by pointer, so a tick still holds when the radio service
// hands out another object that equals the ticked one.
bool DiscoveredDevicesPage::isSelected(const ProductInfo &product) const
{
    return std::any_of(_selection.begin(), _selection.end(),
                       [&product](const std::shared_ptr<ProductInfo> &ticked) { return *ticked == product; });
}

QCoro::Task<> DiscoveredDevicesPage::rebuild()
{
    // The page can be deleted while the store is being read. This guard lives in the coroutine, so
    // it can be tested after the wait without touching the page.
    QPointer<DiscoveredDevicesPage> self(this);
    // If runs 4 and 5 overlap, run 4 finds the counter at 5 after its wait and leaves, whichever
    // of the two reads ends first.
    const quint64 generation = ++_rebuildGeneration;
    QList<ConnectedDevice> stored;
    QString problem;
    try {
        stored = co_await _connected.fetchAll();
    } catch (const StoreError &error) {
        // The units in range are still listed; which of them were added is not known.
        problem = tr("The stored devices could not be read: %1").arg(error.message());
    }
    // A later rebuild has started meanwhile: that one shows the newer state.
    if (!self || generation != _rebuildGeneration)
        co_return;
    // After a successful read the text is empty, which clears the notice of an earlier failure.
    setNotice(problem);
    QSet<QString> connectedIdentifiers;
    for (const ConnectedDevice &device : stored)
        connectedIdentifiers.insert(device.identifier);
    QHash<QString, std::shared_ptr<DisplayProductInfo>> shown;
    for (const std::shared_ptr<DisplayProductInfo> &entry : std::as_const(_displayList))
        shown.insert(entry->identifier(), entry);
    QList<std::shared_ptr<DisplayProductInfo>> list;
    for (const std::shared_ptr<ProductInfo> &product : rf().products()) {
        if (connectedIdentifiers.contains(product->identifier()))
            continue;
        auto entry = std::make_shared<DisplayProductInfo>(product, DeviceState::inactive);
        // An unchanged entry stays, so its tile is left as it is.
        const std::shared_ptr<DisplayProductInfo> earlier = shown.value(entry->identifier());
        if (earlier && earlier->showsTheSameAs(*entry))
            entry = earlier;
        list.append(entry);
    }
    // Highest level first, so 3 goes before 2. Units of equal level keep the radio service's
    // order, so the sort itself never swaps them.
    std::stable_sort(list.begin(), list.end(), [](const auto &a, const auto &b) {
        return a->productInfo()->rssiLevel() > b->productInfo()->rssiLevel();
    });
    _displayList = list;
    redraw();
}

void DiscoveredDevicesPage::redraw()
{
    // Has to come before the loop, which relies on tileOf() finding a tile for each entry of
    // _displayList.
    showDevices({_displayList.begin(), _displayList.end()});
    QPointer<DiscoveredDevicesPage> self(this);
    for (const std::shared_ptr<DisplayProductInfo> &item : std::as_const(_displayList)) {
        DeviceTile *tile = tileOf(item->identifier());
        tile->setTickable(true);
        if (!isSelected(*item->productInfo())) {
            // Tiles are kept from one call to the next, so an unticked one is given an empty
            // callback in place of the one from its ticked time.
            tile->setSelectionOverlay({});
            continue;
        }
        // The callback shares ownership of the entry, which therefore stays valid even after a
        // rebuild has replaced it in _displayList.
        tile->setSelectionOverlay([self, item] {
            if (self)
                self->deviceOpenAction(item, nullptr);
        });
    }
    // Depends on the ticks alone: a ticked unit that is no longer listed still keeps the button
    // visible.
    floatingButton()->setVisible(!_selection.isEmpty());
}

void DiscoveredDevicesPage::deviceOpenAction(std::shared_ptr<DisplayDevice> device, QWidget *)
{
    const auto *item = dynamic_cast<const DisplayProductInfo *>(device.get());
    // Ticks can change only while the workflow is idle. A null device, or one of another type,
    // fails the cast and ends here too.
    if (!item || _adding->state() != AddUnitsWorkflow::State::idle)
        return;
    const std::shared_ptr<ProductInfo> &product = item->productInfo();
    // The number removed tells which way to toggle: 0 means the unit was not ticked, so it is
    // added below.
    const auto untick = _selection.removeIf([&product](const auto &entry) { return *entry == *product; });
    if (untick == 0)
        _selection.append(product);
    // Shows the new tick at once from the present list; the rebuild after it has to wait for the
    // store.
    redraw();
    runDetached(rebuild());
}

void DiscoveredDevicesPage::deviceCloseAction(std::shared_ptr<DisplayDevice>)
{
    // The tiles of this page have no close button.
}

void DiscoveredDevicesPage::startDiscovery()
{
    QPointer<DiscoveredDevicesPage> self(this);
    followRun([this, self](std::function<void()> onDone) {
        return rf().startDeviceDiscovery([self, onDone = std::move(onDone)] {
            onDone();
            if (self)
                self->setEmptyText(tr("No units found. Check that the units are powered and press refresh."));
        });
    });
    // Asked after followRun(), because a start can be refused: the searching text appears only if
    // the control turns.
    if (isRotating())
        setEmptyText(tr("Searching…"));
}

// A widget gets this event each time it is shown again, so the flag keeps later ones from starting
// further runs. Coming back from a route above is left to didPopNext().
void DiscoveredDevicesPage::showEvent(QShowEvent *event)
{
    DeviceListPage::showEvent(event);
    // A user opens this page to find units: the first showing looks for them at once.
    if (!_searchedOnce) {
        _searchedOnce = true;
        redraw(); // listed, if empty so far: the page says that it searches
        startDiscovery();
    }
}

// Can run more than once for a page, for example in didPop() and again in the destructor; cutting
// a connection that is already cut does nothing.
void DiscoveredDevicesPage::stopListening()
{
    disconnect(_rfConnection);
    // A rebuild asked for before is not wanted either.
    _rebuildSoon.stop();
}

void DiscoveredDevicesPage::reset()
{
    // With the page as its context, the queued work is dropped if the page is deleted first.
    QTimer::singleShot(0, this, [this] {
        _selection.clear();
        redraw();
        startDiscovery();
    });
}

// Only the run ends while another route covers the page; the radio's notifications still lead to
// rebuilds.
void DiscoveredDevicesPage::didPushNext()
{
    stopShownRun();
}

void DiscoveredDevicesPage::didPopNext()
{
    // The store may have changed while the page was covered, and the radio does not report that,
    // so the list is rebuilt without waiting for a notification.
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
    if (_selection.isEmpty())
        return;
    _adding->start(_selection);
}

void DiscoveredDevicesPage::showAddFailure(const QString &reason)
{
    // The ticks stay, so that the user can try again once the cause is gone.
    if (!isMounted())
        return;
    MessageBox::Options options;
    options.title = tr("Add devices");
    options.text = tr("The devices could not be saved: %1").arg(reason);
    options.dialogStyle = true;
    options.width = 450;
    options.height = 300;
    options.buttons = {MessageBox::closingButton(tr("OK"), 15)};
    runDetached(MessageBox::simpleShowDialog(this, new MessageBox(std::move(options))));
}

void DiscoveredDevicesPage::showAdding()
{
    switch (_adding->state()) {
    case AddUnitsWorkflow::State::determining:
        if (isMounted()) {
            auto *waiting = new WaitingDialog(window(), LoadingDevicesWidget::text(_adding->units().size() != 1));
            runDetached(context().navigator.showDialog(waiting));
        }
        break;
    case AddUnitsWorkflow::State::done:
        if (!isMounted())
            return;
        // Comes before the routes are replaced, so no radio notification starts a rebuild on a
        // page that is being left.
        stopListening();
        // The new page takes the place of every route, the waiting dialog included.
        Routes::replaceWithConnectedDevices(context());
        break;
    case AddUnitsWorkflow::State::idle:
    case AddUnitsWorkflow::State::storing:
    case AddUnitsWorkflow::State::recording:
        break;
    }
}
