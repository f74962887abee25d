#include "connected_devices_page.h"

#include "communication/rf_service.h"
#include "interface/message_area.h"
#include "interface/navigator.h"
#include "interface/partials/app_navigation_bar.h"
#include "interface/partials/floating_action_button.h"
#include "interface/partials/message_box.h"
#include "interface/partials/multi_select_dialog.h"
#include "interface/partials/progress_button.h"
#include "interface/partials/rotating_icon_button.h"
#include "interface/routes.h"
#include "interface/screens/discovery/apply_file_panel.h"
#include "interface/theme/app_themes.h"
#include "models/display_connected_device.h"
#include "models/display_product_info.h"
#include "service/account_service.h"
#include "service/app_services.h"
#include "service/connected_device_service.h"
#include "service/open_units_workflow.h"
#include "storage/store_error.h"
#include "utils/detached_task.h"

#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

ConnectedDevicesPage::ConnectedDevicesPage(const AppContext &context, QWidget *parent)
    : DeviceListPage(context, tr("Connected products"), false, true, parent)
    , _connected(context.services.connectedDevices())
    , _opening(new OpenUnitsWorkflow(_connected, context.services.rf(), this))
{
    setObjectName(QStringLiteral("connectedDevicesPage"));
    connect(refreshControl(), &QToolButton::clicked, this, &ConnectedDevicesPage::checkAvailability);
    _combine = addControl(QStringLiteral("compare"), tr("Create a combined dashboard with multiple devices"));
    connect(_combine, &QToolButton::clicked, this, &ConnectedDevicesPage::combine);
    _combine->hide();
    _applyFile = addControl(QStringLiteral("dataset"), tr("Apply file to units…"));
    connect(_applyFile, &QToolButton::clicked, this, &ConnectedDevicesPage::applyFile);
    _applyFile->hide();
    _reset = addControl(QStringLiteral("delete"), tr("Reset connected devices"));
    connect(_reset, &QToolButton::clicked, this, &ConnectedDevicesPage::reset);
    setFloatingButton(QStringLiteral("add"), tr("Add devices"));
    connect(floatingButton(), &QToolButton::clicked, this, &ConnectedDevicesPage::addDevices);
    setBottomBar(AppNavigationBar::create(context, true, this));
    connect(_opening, &OpenUnitsWorkflow::ready, this, [this] { runDetached(openWhenReady()); });
    connect(&rf(), &RfService::changed, this, [this] { runDetached(rebuild()); });
    // What a user may see depends on who is signed in.
    connect(&context.services.account(), &AccountService::changed, this, [this] { runDetached(rebuild()); });
    subscribeToRoutes();
    // The stored units are shown at once, not only after the radio's next notification.
    runDetached(rebuild());
    // A run of a file over several units that the dongle's loss ended is shown when it is back,
    // also when the run ends after this page has come.
    QTimer::singleShot(0, this, &ConnectedDevicesPage::showInterruptedApply);
    connect(&context.services.applyRecord(), &ApplyRecord::kept, this, &ConnectedDevicesPage::showInterruptedApply);
}

void ConnectedDevicesPage::showInterruptedApply()
{
    if (const std::optional<ApplyRecord::Run> run = context().services.applyRecord().takeUnshownInterruption())
        ApplyFilePanel::showInterruption(this, context(), *run);
}

// Done here and not left to the base class, whose destructor only ends the route subscription. A
// run that this page shows would otherwise go on without it.
ConnectedDevicesPage::~ConnectedDevicesPage()
{
    stopShownRun();
}

// Reads the store, sets the notice and the empty text, then builds one item per stored unit and
// shows them. Several rebuilds can overlap, as every await lets other events in; only the one
// started last may change what is shown.
QCoro::Task<> ConnectedDevicesPage::rebuild()
{
    QPointer<ConnectedDevicesPage> self(this);
    // Each rebuild takes its own number. If one with number 4 is waiting while another starts and
    // takes 5, the first finds 4 != 5 when it resumes and leaves the page alone.
    const quint64 generation = ++_rebuildGeneration;
    ConnectedDeviceService &connected = _connected;
    QList<ConnectedDevice> stored;
    QString problem;
    bool noCatalog = false;
    try {
        stored = co_await connected.fetchAll();
        // The services may be gone with the page.
        if (!self)
            co_return;
        // The catalog matters only for the wording of an empty page, so it is not asked when units
        // are stored.
        if (stored.isEmpty()) {
            const bool catalogEmpty = co_await connected.catalogIsEmpty();
            noCatalog = catalogEmpty;
        }
    } catch (const StoreOpenError &error) {
        // The radio goes on without the store: the page says why it lists nothing.
        problem = tr("The device database could not be opened: %1").arg(error.message());
    } catch (const StoreError &error) {
        problem = tr("The stored devices could not be read: %1").arg(error.message());
    }
    // Checked again because a throwing await skips the check inside the try, and the wait for the
    // catalog has none of its own.
    if (!self)
        co_return;
    if (generation == _rebuildGeneration) {
        setNotice(problem);
        // An unreadable store is not an empty one: the notice says what is wrong instead.
        if (!problem.isEmpty())
            setEmptyText(QString());
        else if (noCatalog)
            setEmptyText(tr("The catalog of units is still empty: synchronize it first, so that the units found in "
                            "range can be recognised. Then press + to search for them."));
        else
            setEmptyText(tr("No devices yet. Press + to search for units in range."));
        // Without a label the button stays hidden, so synchronizing is offered only when the
        // catalog is empty.
        setEmptyAction(noCatalog ? tr("Synchronize now") : QString(), [this] {
            this->context().navigator.replaceAll(Routes::synchronizationProgress(this->context()));
        });
    }
    // After a store error `stored` is empty, so the old tiles go and the notice alone explains the
    // page.
    QList<std::shared_ptr<DisplayDevice>> list;
    for (const ConnectedDevice &device : stored) {
        // A unit counts as active here once it has a time of last connection, whether or not it is
        // in range now.
        const DeviceState state = device.lastConnectedAt ? DeviceState::active : DeviceState::inactive;
        std::shared_ptr<ProductInfo> inRange;
        for (const std::shared_ptr<ProductInfo> &product : rf().products()) {
            if (product->identifier() == device.identifier) {
                inRange = product;
                break;
            }
        }
        // A unit in range is shown by its live product, which needs no lookup in the store. The
        // type chosen here is what productItems and open later go by.
        if (inRange) {
            list.append(std::make_shared<DisplayProductInfo>(inRange, state));
            continue;
        }
        // Awaited one unit at a time, so the list keeps the stored order. The page may go during
        // each of these waits, hence the check in every round.
        const std::optional<Device> associated = co_await connected.associatedDevice(device);
        if (!self)
            co_return;
        list.append(std::make_shared<DisplayConnectedDevice>(device, associated, state));
    }
    // A later rebuild has started meanwhile: that one shows the newer state.
    if (generation != _rebuildGeneration)
        co_return;
    // Must be set before the two controls are updated, since productItems reads this list.
    _displayList = list;
    showDevices(_displayList);
    _combine->setVisible(productItems().size() > 1);
    _applyFile->setVisible(!productItems().isEmpty());
}

// Gives null for a unit that is not listed; callers have to expect that.
std::shared_ptr<DisplayDevice> ConnectedDevicesPage::itemOf(const QString &identifier) const
{
    for (const std::shared_ptr<DisplayDevice> &item : _displayList) {
        if (item->identifier() == identifier)
            return item;
    }
    return nullptr;
}

// The result has as many entries as there are identifiers, in the same order. Nulls are kept on
// purpose: open recognises a missing unit by them.
QList<std::shared_ptr<DisplayDevice>> ConnectedDevicesPage::itemsOf(const QStringList &identifiers) const
{
    QList<std::shared_ptr<DisplayDevice>> items;
    for (const QString &identifier : identifiers)
        items.append(itemOf(identifier));
    return items;
}

// Goes by the type of the item: rebuild makes a DisplayProductInfo only for a unit the radio has
// found.
QList<std::shared_ptr<DisplayDevice>> ConnectedDevicesPage::productItems() const
{
    QList<std::shared_ptr<DisplayDevice>> items;
    for (const std::shared_ptr<DisplayDevice> &item : _displayList) {
        if (dynamic_cast<const DisplayProductInfo *>(item.get()))
            items.append(item);
    }
    return items;
}

// ---- availability ---------------------------------------------------------------------------

void ConnectedDevicesPage::checkAvailability()
{
    // With the page as the timer's context, the check is dropped if the page is deleted before the
    // next turn.
    QTimer::singleShot(0, this, [this] { runDetached(runAvailabilityCheck()); });
}

QCoro::Task<> ConnectedDevicesPage::runAvailabilityCheck()
{
    QPointer<ConnectedDevicesPage> self(this);
    const QList<ConnectedDevice> stored = co_await _connected.fetchAll();
    if (!self)
        co_return;
    const QList<DeviceAddress> addresses = OpenUnitsWorkflow::radioAddresses(stored);
    // followRun turns the refresh control only if the radio accepts the check, and stops it when
    // onDone is called.
    followRun([this, addresses](std::function<void()> onDone) {
        return rf().sendAvailabilityCheck(addresses, std::move(onDone));
    });
}

// The page above may have changed the stored units, so they are listed again at once; the check
// then asks which of them answer.
void ConnectedDevicesPage::didPopNext()
{
    runDetached(rebuild());
    checkAvailability();
}

void ConnectedDevicesPage::didPop()
{
    stopShownRun();
}

// ---- opening ---------------------------------------------------------------------------------

void ConnectedDevicesPage::deviceOpenAction(std::shared_ptr<DisplayDevice> device, QWidget *)
{
    if (!isMounted())
        return;
    QTimer::singleShot(0, this, [this, identifier = device->identifier()] { _opening->start({identifier}); });
}

QCoro::Task<> ConnectedDevicesPage::openWhenReady()
{
    QPointer<ConnectedDevicesPage> self(this);
    const QStringList identifiers = _opening->identifiers();
    const QList<ConnectedDevice> records = _opening->records();
    // The check's end has dropped the units that did not answer: open them as listed now.
    co_await rebuild();
    if (!self)
        co_return;
    open(itemsOf(identifiers), records);
}

// All or nothing: every item is checked before anything is marked or opened, so with one of two
// units missing neither the dashboard nor a new connection time comes about.
void ConnectedDevicesPage::open(QList<std::shared_ptr<DisplayDevice>> items, QList<ConnectedDevice> records)
{
    QList<std::shared_ptr<DisplayProductInfo>> products;
    for (const std::shared_ptr<DisplayDevice> &item : items) {
        auto product = std::dynamic_pointer_cast<DisplayProductInfo>(item);
        // The cast gives null both for a unit that is not listed and for one that is stored but
        // out of range, so one test covers the two.
        if (!product) {
            showMissingDevice();
            return;
        }
        products.append(product);
    }
    if (products.isEmpty() || !isMounted())
        return;
    // Taken once, so that units opened together get the same time.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The update may outlast the page, so the lambda takes the service and a copy of the record
    // rather than the page.
    ConnectedDeviceService *connected = &_connected;
    for (const std::shared_ptr<DisplayProductInfo> &product : products) {
        product->setState(DeviceState::active);
        for (const ConnectedDevice &record : records) {
            if (record.identifier == product->identifier())
                QTimer::singleShot(0, this, [connected, record, now] { runDetached(connected->updateLastConnected(record, now)); });
        }
    }
    showDevices(_displayList);
    context().navigator.push(Routes::dashboard(context(), products));
}

void ConnectedDevicesPage::showMissingDevice()
{
    MessageBox::Options options;
    options.title = tr("Device not available");
    options.dialogStyle = true;
    options.width = 450;
    options.buttons = {MessageBox::closingButton(tr("OK"), 25)};
    // Nobody waits for the answer: the opening that led here simply ends.
    runDetached(MessageBox::simpleShowDialog(this, new MessageBox(std::move(options))));
}

// ---- combined dashboard ---------------------------------------------------------------------

void ConnectedDevicesPage::combine()
{
    // With exactly two units there is nothing to choose. Any other number goes to the dialog.
    const QList<std::shared_ptr<DisplayDevice>> candidates = productItems();
    if (candidates.size() == 2) {
        startCombined({candidates[0]->identifier(), candidates[1]->identifier()});
        return;
    }
    showCombineDialog(candidates);
}

QList<std::shared_ptr<ProductInfo>> ConnectedDevicesPage::unitsInRange() const
{
    QList<std::shared_ptr<ProductInfo>> units;
    // The static cast holds because productItems returns nothing but DisplayProductInfo items.
    for (const std::shared_ptr<DisplayDevice> &item : productItems())
        units.append(static_cast<const DisplayProductInfo *>(item.get())->productInfo());
    return units;
}

void ConnectedDevicesPage::applyFile()
{
    ApplyFilePanel::askForFile(this, context(), unitsInRange());
}

void ConnectedDevicesPage::applyFileAt(const QString &path)
{
    ApplyFilePanel::openFile(this, context(), path, unitsInRange());
}

void ConnectedDevicesPage::showCombineDialog(const QList<std::shared_ptr<DisplayDevice>> &candidates)
{
    // Both lists are filled in the same order, so an index picked in the dropdown also finds the
    // identifier.
    QStringList identifiers;
    QStringList labels;
    for (const std::shared_ptr<DisplayDevice> &candidate : candidates) {
        identifiers.append(candidate->identifier());
        labels.append(QStringLiteral("(%1) %2").arg(candidate->identifier(), candidate->name()));
    }
    // A choice left from an earlier dialog would otherwise be started by pressing START without
    // picking anything.
    _combineSelection.clear();

    auto *question = new QLabel(tr("Which devices do you want to add?"));
    Themes::setTextStyle(question, Themes::TextStyle::headlineMedium);
    question->setWordWrap(true);
    auto *line = new QLabel(tr("Select the devices you want to add to the dashboard."));
    Themes::setTextStyle(line, Themes::TextStyle::bodyMedium);
    line->setWordWrap(true);
    auto *dropdown = new MultiSelectDropdown(labels, tr("Select devices"), 2, 2);
    // The whole selection is built anew on each change. With units A, B and C, picking 0 and 2
    // leaves A and C.
    connect(dropdown, &MultiSelectDropdown::selectionChanged, this, [this, identifiers](const QList<int> &picked) {
        _combineSelection.clear();
        for (const int index : picked)
            _combineSelection.append(identifiers.value(index));
    });
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 25, 0, 0);
    column->addWidget(question);
    column->addWidget(line);
    column->addSpacing(10);
    column->addWidget(dropdown);

    QPointer<ConnectedDevicesPage> self(this);
    MessageBox::Options options;
    options.title = tr("Add dashboard");
    options.dialogStyle = true;
    options.closeControl = true;
    options.width = 450;
    options.height = 350;
    options.titleAlignment = Qt::AlignLeft;
    options.crossAlignment = {}; // left-aligned texts over the box's whole width, also when it narrows
    options.content = {content};
    options.buttons = {new ProgressButton(tr("START"), [self]() -> QCoro::Task<> {
        if (self)
            self->startCombined(self->_combineSelection);
        co_return;
    })};
    // Kept so that startCombined can close the dialog; the QPointer becomes null by itself when
    // the box is deleted.
    _combineDialog = new MessageBox(std::move(options));
    runDetached(MessageBox::simpleShowDialog(this, _combineDialog, true));
}

void ConnectedDevicesPage::startCombined(const QStringList &identifiers)
{
    _logger.info(QStringLiteral("Combined dashboard of %1").arg(identifiers.join(QStringLiteral(", "))));
    if (identifiers.size() < 2) {
        context().messages.showError(tr("Please select at least 2 items"));
        return;
    }
    if (_combineDialog)
        _combineDialog->closeDialog();
    // An open that a tap started is replaced; the stopped run must not finish it after all.
    _opening->cancel();
    rf().stopDeviceDiscovery();
    setRotating(false); // the stopped run's end is never reported
    QTimer::singleShot(0, this, [this, identifiers] { _opening->start(identifiers); });
}

// ---- removing --------------------------------------------------------------------------------

void ConnectedDevicesPage::deviceCloseAction(std::shared_ptr<DisplayDevice> device)
{
    const QString identifier = device->identifier();
    // Named as its card showed it.
    const QString shown = device->name() == identifier ? identifier : QStringLiteral("%1 %2").arg(device->name(), identifier);
    QTimer::singleShot(0, this, [this, identifier, shown] { runDetached(remove(identifier, shown)); });
}

QCoro::Task<> ConnectedDevicesPage::remove(QString identifier, QString shown)
{
    QPointer<ConnectedDevicesPage> self(this);
    ConnectedDeviceService &connected = _connected;
    MessageArea &messages = context().messages;
    const std::optional<ConnectedDevice> record = co_await connected.device(identifier);
    if (!record)
        co_return;
    co_await connected.removeDevice(*record);
    if (!self)
        co_return;
    co_await rebuild();
    if (!self)
        co_return;
    // A slip of the close control loses nothing: the record can come back for a while.
    messages.showUndo(tr("%1 removed from the list.").arg(shown),
        [self, &connected, restored = *record] {
            runDetached([](QPointer<ConnectedDevicesPage> page, ConnectedDeviceService &store,
                            ConnectedDevice again) -> QCoro::Task<> {
                co_await store.restore(std::move(again));
                if (page)
                    co_await page->rebuild();
            }(self, connected, restored));
        });
}

void ConnectedDevicesPage::reset()
{
    QTimer::singleShot(0, this, [this] { runDetached(removeAll()); });
}

QCoro::Task<> ConnectedDevicesPage::removeAll()
{
    QPointer<ConnectedDevicesPage> self(this);
    const qsizetype count = _displayList.size();
    if (count == 0)
        co_return;
    // Every stored unit at once: asked first, saying how many.
    const bool confirmed = co_await MessageBox::confirm(this, tr("Remove all connected units?"),
        tr("All %1 units are removed from this list. The units themselves keep their settings; you can add them "
           "again.")
            .arg(count),
        {}, tr("Remove all"));
    if (!self || !confirmed)
        co_return;
    co_await _connected.deleteAllConnectedDevices();
    if (self)
        co_await self->rebuild();
}

void ConnectedDevicesPage::addDevices()
{
    // Units added there appear when the user returns, through didPopNext.
    context().navigator.push(Routes::discoveredDevices(context()));
}
