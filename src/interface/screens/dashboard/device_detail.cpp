/*
 * Shows the tiles of one unit, or of several combined, and turns what the user does into calls on
 * a DashboardModel. The constructor builds the screen with the column and add buttons disabled;
 * start() then waits for the units' determinations, and devicesReady() swaps the loading view for
 * the grid. Later changes in the model come back through tilesChanged and redraw(). Polling starts
 * at the first show, pauses while another route covers the screen and ends when it is popped or
 * destroyed. The coroutines hold a QPointer to the screen and test it after a wait, before they
 * touch a member.
 */
#include "device_detail.h"

#include "column_button.h"
#include "column_choice.h"
#include "communication/rf_service.h"
#include "dashboard_dialogs.h"
#include "interface/message_area.h"
#include "interface/navigator.h"
#include "interface/partials/app_header_bar.h"
#include "interface/partials/app_navigation_bar.h"
#include "interface/partials/device_actions_button.h"
#include "interface/partials/floating_action_button.h"
#include "interface/partials/message_box.h"
#include "interface/routes.h"
#include "interface/screens/discovery/loading_devices_widget.h"
#include "interface/screens/report/service_report_panel.h"
#include "interface/theme/app_icons.h"
#include "interface/theme/app_themes.h"
#include "interface/theme/breakpoints.h"
#include "interface/widgets/tile_grid/tile_grid_widget.h"
#include "interface/widgets/tiles/tile_widget_maker.h"
#include "service/account_service.h"
#include "service/app_services.h"
#include "service/connected_device_service.h"
#include "service/dashboard_model.h"
#include "service/device_determination_service.h"
#include "service/polling_subscription.h"
#include "service/support_request_service.h"
#include "utils/detached_task.h"
#include "utils/logging.h"
#include "widget_chooser_box.h"

#include <QAccessible>
#include <QGestureEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPinchGesture>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// Used twice: as the bar's width in the style sheet and, in relayout(), as the part taken off the
// right margin. The two must stay equal or the grid no longer sits in the middle.
constexpr int scrollBarWidth = 6;

// Runs the work on the next turn of the event loop, while the screen still exists.
void nextTurn(QObject *screen, std::function<QCoro::Task<>()> work)
{
    // The timer drops the call when the screen is destroyed first, but once the work has started
    // it must guard itself. The closure is destroyed after the call, so pass a plain lambda that
    // returns a member coroutine: a lambda that is itself a coroutine would lose its captures at
    // the first wait.
    QTimer::singleShot(0, screen, [work = std::move(work)] { runDetached(work()); });
}

} // namespace

// The model is given _products, not the parameter, which has been moved from by then. This relies
// on _products being declared before _model in the class, since members are initialised in that
// order.
DeviceDetail::DeviceDetail(const AppContext &context, QList<std::shared_ptr<DisplayProductInfo>> products,
                           QWidget *parent)
    : QWidget(parent)
    , _context(context)
    , _products(std::move(products))
    , _model(new DashboardModel(context.services.widgets(), context.services.products(), _products, this, this))
{
    setObjectName(QStringLiteral("deviceDetail"));
    setAutoFillBackground(true);
    setMinimumSize(320, 320);
    // Without this the widget receives no pinch gestures, and the branch in event() is never
    // reached.
    grabGesture(Qt::PinchGesture);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppHeaderBar(context, true, false, this));

    _title = new QLabel;
    _title->setObjectName(QStringLiteral("dashboardTitle"));
    // The title can hold a unit's name; as plain text, markup characters in it are shown as typed.
    _title->setTextFormat(Qt::PlainText);
    column->addWidget(_title);

    auto *addressRow = new QHBoxLayout;
    // relayout() finds this row by its object name to set its margins. With another name the
    // lookup gives null and the margins silently stay at their defaults.
    addressRow->setObjectName(QStringLiteral("addressRow"));
    QStringList addresses;
    for (const std::shared_ptr<DisplayProductInfo> &product : std::as_const(_products))
        addresses.append(product->identifier());
    _addresses = new QLabel(addresses.join(QStringLiteral(" / ")));
    _addresses->setObjectName(QStringLiteral("dashboardAddresses"));
    _addresses->setTextFormat(Qt::PlainText);
    addressRow->addWidget(_addresses, 1);

    _actions = new DeviceActionsButton({}, false);
    _actions->setObjectName(QStringLiteral("dashboardActions"));
    // The start entry comes and goes with the state of the support request.
    connect(&context.services.support(), &SupportRequestService::statusChanged, this, &DeviceDetail::updateActions);
    // The connection reports later changes only, so the entries for the present status are filled
    // in here.
    updateActions();
    addressRow->addWidget(_actions);

    // The callback runs when the menu is about to open, so the counts fit the window as it is
    // then, not as it was when the screen was built.
    _columnButton = new ColumnButton([this] { return ColumnButton::Offer{validColumnCounts(), _columns.selected()}; });
    _columnButton->setEnabled(false);
    connect(_columnButton, &ColumnButton::chosen, this, &DeviceDetail::selectColumnCount);
    addressRow->addWidget(_columnButton);
    column->addLayout(addressRow);

    _notice = new QLabel;
    _notice->setObjectName(QStringLiteral("dashboardNotice"));
    _notice->setTextFormat(Qt::PlainText);
    _notice->setWordWrap(true);
    _notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    _notice->hide();
    column->addWidget(_notice);

    _body = new QStackedWidget;
    // The first page added to a QStackedWidget is its current one, so the loading view shows until
    // devicesReady() switches to _scroll.
    _body->addWidget(new LoadingDevicesWidget(isCombinedDashboard()));
    _scroll = new QScrollArea;
    _scroll->setObjectName(QStringLiteral("dashboardScroll"));
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setFocusPolicy(Qt::NoFocus);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A thin bar, so that the grid keeps the same margin on both sides.
    _scroll->verticalScrollBar()->setStyleSheet(
        Themes::css(QStringLiteral("QScrollBar:vertical { width: %1px; background: transparent; margin: 0; }"
                       "QScrollBar::handle:vertical { background: @grey; border-radius: 3px; min-height: 32px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"))
            .arg(scrollBarWidth));
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("gridHolder"));
    auto *holderColumn = new QVBoxLayout(holder);
    holderColumn->setSpacing(0);
    _grid = new TileGridWidget(this);
    // The lambda owns its maker by value, so the grid can go on making tiles after the constructor
    // has returned.
    _grid->setWidgetMaker(
        [maker = TileWidgetMaker(context.services.settingWrites(), context.services.options().assetsDir())](
            const Tile &tile) { return maker.make(tile); });
    holderColumn->addWidget(_grid);
    // Takes up the height left over, so a few tiles stay at the top rather than being spread over
    // the view.
    holderColumn->addStretch(1);
    _scroll->setWidget(holder);
    _body->addWidget(_scroll);
    column->addWidget(_body, 1);

    _bottomBar = AppNavigationBar::create(context, false, this);
    column->addWidget(_bottomBar);

    // In no layout: relayout() places it. It is made after the body and the bottom bar because a
    // later sibling is stacked on top.
    _add = new FloatingActionButton(QStringLiteral("add"), tr("Add tile"), this);
    _add->setObjectName(QStringLiteral("addTilesButton"));
    _add->setEnabled(false);
    connect(_add, &QToolButton::clicked, this, &DeviceDetail::addTiles);

    for (const std::shared_ptr<DisplayProductInfo> &product : std::as_const(_products))
        connect(product->productInfo().get(), &ProductInfo::changed, this, &DeviceDetail::updateTitle);
    // A model change may arrive after the screen has left the navigator but before it is deleted;
    // the grid is not rebuilt then.
    connect(_model, &DashboardModel::tilesChanged, this, [this] {
        if (isShown())
            redraw();
    });
    connect(_model, &DashboardModel::tilesWithheld, this, [this](const QStringList &settings, const QStringList &data) {
        runDetached(showWithheld(settings, data));
    });
    connect(&_context.services.account(), &AccountService::changed, this, &DeviceDetail::followAccount);
    updateTitle();
    relayout();
    // Must stay last. A QCoro task runs at once up to its first real wait, so if nothing has to be
    // waited for, devicesReady() already uses the buttons, the body and the grid from inside the
    // constructor.
    runDetached(start());
}

// Builds the whole list anew at each status change. The start entry needs a single unit and a
// status of initial or closed; while a request is pending, open or closing it is left out, so no
// second one can be started from here.
void DeviceDetail::updateActions()
{
    const QColor iconColor = Themes::activeIconColor();
    QList<DeviceActionsButton::MenuItem> items;
    const SupportRequestStatus status = _context.services.support().status();
    if (!isCombinedDashboard() && (status == SupportRequestStatus::initial || status == SupportRequestStatus::closed)) {
        items.append(DeviceActionsButton::buildMenuItem(AppIcons::icon(QStringLiteral("support"), iconColor),
                                                        tr("Start support request"),
                                                        [this] { startSupportRequest(); }));
    }
    items.append(DeviceActionsButton::buildMenuItem(AppIcons::icon(QStringLiteral("eye"), iconColor),
                                                    tr("Open actual data list"), [this] { openActualDataList(); }));
    items.append(DeviceActionsButton::buildMenuItem(AppIcons::icon(QStringLiteral("settings"), iconColor),
                                                    tr("Open settings list"), [this] { openSettingsList(); }));
    items.append(DeviceActionsButton::buildMenuItem(
        AppIcons::icon(QStringLiteral("report"), iconColor), tr("Service report…"), [this] { openServiceReport(); }));
    items.append(DeviceActionsButton::buildMenuItem(AppIcons::icon(QStringLiteral("restore"), iconColor),
                                                    tr("Revert Tile Layout"), [this] { revertLayout(); }));
    _actions->setItems(std::move(items));
}

// The observer keeps plain pointers to its subscribers, so a screen that has subscribed must take
// itself out before it goes. Polling is ended here too, for a screen that is destroyed without
// being popped.
DeviceDetail::~DeviceDetail()
{
    if (_routeSubscribed && _routeObserver)
        _routeObserver->unsubscribe(this);
    _model->polling().end();
    // devicesReady() disposes of the same services and leaves them in the list, so dispose() has
    // to bear a second call.
    for (DeviceDeterminationService *determination : std::as_const(_determinations))
        determination->dispose();
}

QToolButton *DeviceDetail::columnButton() const
{
    return _columnButton;
}

QMenu *DeviceDetail::columnMenu() const
{
    return _columnButton->columnMenu();
}

bool DeviceDetail::isBuilding() const
{
    return _model->isBuilding();
}

const DeviceDetail::Tiles &DeviceDetail::deviceTiles() const
{
    return _model->deviceTiles();
}

const DeviceDetail::Tiles &DeviceDetail::widgetTiles() const
{
    return _model->widgetTiles();
}

// True while the screen is anywhere in the navigator's stack, even covered by another route. This
// differs from isVisible(), and is what the coroutines test before they open something after a
// wait.
bool DeviceDetail::isShown() const
{
    return _context.navigator.contains(this);
}

// ---- start and tiles ------------------------------------------------------------------------

QCoro::Task<> DeviceDetail::start()
{
    // Tells after a wait whether the screen was destroyed meanwhile; `this` itself cannot be
    // asked.
    QPointer<DeviceDetail> self(this);
    runDetached(_model->updateSelectedSettingIndices());
    // The services are all made and listed before the first wait, so the destructor can dispose of
    // the full set if the screen goes while start() is suspended.
    for (const std::shared_ptr<DisplayProductInfo> &product : std::as_const(_products)) {
        _determinations.append(new DeviceDeterminationService(
            product->productInfo(), _context.services.products(), _context.services.store(),
            _context.services.connectedDevices().storingDeterminations(), DeviceDeterminationService::fallbackMs, this));
    }
    // The loop runs over a copy kept in the coroutine's frame, because the member belongs to a
    // screen that may be gone when the loop is resumed.
    const QList<DeviceDeterminationService *> determinations = _determinations;
    for (DeviceDeterminationService *determination : determinations) {
        QPointer<DeviceDeterminationService> alive(determination);
        co_await determination->completion();
        if (!self)
            co_return;
    }
    co_await devicesReady();
}

// Brings the screen out of its loading state. The fetches are started but not waited for, so the
// grid may appear before its tiles do; these arrive through tilesChanged and redraw().
QCoro::Task<> DeviceDetail::devicesReady()
{
    QPointer<DeviceDetail> self(this);
    co_await _model->updateSelectedSettingIndices();
    if (!self)
        co_return;
    for (const std::shared_ptr<DisplayProductInfo> &product : std::as_const(_products)) {
        // Units whose tiles the model already holds are not fetched again. followAccount() makes
        // no such test, since there the tiles must be built anew.
        if (!_model->hasTilesFor(*product->productInfo()))
            runDetached(_model->fetchTiles(product));
    }
    for (DeviceDeterminationService *determination : std::as_const(_determinations))
        determination->dispose();
    // This flag also holds back addTiles(), the column gestures and followAccount(), so it is
    // cleared together with the enabling of the buttons.
    _loading = false;
    _actions->setEnabled(true);
    _columnButton->setEnabled(true);
    _add->setEnabled(true);
    _body->setCurrentWidget(_scroll);
}

// Tiles and column count are handed over together, so the grid is laid out for the count that is
// valid now, whichever of the two has changed.
void DeviceDetail::redraw()
{
    _grid->setTiles(_model->tiles(), columnCount());
}

// ---- changes by the user --------------------------------------------------------------------

bool DeviceDetail::shouldAcceptMove(const QString &draggedKey, const QString &targetKey) const
{
    return _model->shouldAcceptMove(draggedKey, targetKey);
}

void DeviceDetail::moveTiles(const QString &draggedKey, const QString &targetKey)
{
    _model->move(draggedKey, targetKey);
}

void DeviceDetail::closeTileAction(Contextable &tile)
{
    const auto *widget = dynamic_cast<const QWidget *>(&tile);
    // Read before the tile is closed: closing can lead to a redraw that removes the widget, so
    // neither `tile` nor `widget` may be used after close().
    const QString title = widget ? widget->accessibleName() : QString();
    const std::optional<DashboardModel::ClosedTile> closed = _model->close(_grid->keyShowing(widget));
    if (!closed)
        return;
    // A slip of the close button loses nothing: the tile can come back for a while.
    _context.messages.showUndo(title.isEmpty() ? tr("Tile closed.") : tr("Tile \"%1\" closed.").arg(title),
        [model = QPointer<DashboardModel>(_model), closed = *closed] {
            // The undo may be pressed after the dashboard has gone. The closure owns a copy of the
            // closed tile and a guarded pointer to the model, so it then does nothing.
            if (model)
                model->putBack(closed);
        });
}

void DeviceDetail::didChooseWidgets(const QStringList &identifiers, std::shared_ptr<DisplayProductInfo> product)
{
    QPointer<DashboardModel> model(_model);
    // Added on the next turn of the event loop, after the caller has returned. The timer hangs on
    // the model, so the call is dropped if the model goes first, and the closure keeps its own
    // copies of the identifiers and the unit.
    QTimer::singleShot(0, _model, [model, identifiers, product] { runDetached(model->add(identifiers, product)); });
}

void DeviceDetail::revertLayout()
{
    // From the actions menu: the question comes once the menu has closed.
    QTimer::singleShot(0, this, [this] { runDetached(askToRevert()); });
}

QCoro::Task<> DeviceDetail::askToRevert()
{
    // The arrangement the user made is lost with it: asked first, naming whose it is.
    QPointer<DeviceDetail> self(this);
    // constFirst() needs a unit in the list, so a dashboard that is not combined must be made with
    // one.
    const QString whose = isCombinedDashboard() ? tr("this combined dashboard") : _products.constFirst()->name();
    const bool confirmed = co_await MessageBox::confirm(this, tr("Revert the tile layout?"),
        tr("The tiles of %1 go back to the standard layout. Tiles you added, closed or moved are not kept.")
            .arg(whose),
        {}, tr("Revert"));
    // Closing the dialog or losing the screen during the question leaves the layout as it was.
    if (!self || !confirmed)
        co_return;
    co_await _model->revert();
}

void DeviceDetail::openActualDataList()
{
    runDetached(openList(false));
}

void DeviceDetail::openServiceReport()
{
    QList<std::shared_ptr<ProductInfo>> units;
    for (const std::shared_ptr<DisplayProductInfo> &product : std::as_const(_products))
        units.append(product->productInfo());
    ServiceReportPanel::show(this, _context, std::move(units));
}

void DeviceDetail::openSettingsList()
{
    runDetached(openList(true));
}

void DeviceDetail::startSupportRequest()
{
    runDetached(startSupport());
}

QCoro::Task<> DeviceDetail::startSupport()
{
    QPointer<DeviceDetail> self(this);
    // Stays false both when the service reports that it did not start and when it throws, so the
    // two failures end in the same dialog. The exception is caught here and its text goes to the
    // log only.
    bool started = false;
    try {
        started = co_await _context.services.support().startSupportRequest();
    } catch (const std::exception &error) {
        Logger(QStringLiteral("DeviceDetail")).warning(QString::fromUtf8(error.what()));
    }
    if (!self || started || !isShown())
        co_return;
    co_await DashboardDialogs::showSupportNotStarted(this);
}

// Returns true when the back press is dealt with here and the screen stays for now, false when
// nothing holds the user back. Pending, open and closing all count as active, so the question also
// comes while a request is still being closed.
bool DeviceDetail::handleBack()
{
    const SupportRequestStatus status = _context.services.support().status();
    if (status == SupportRequestStatus::initial || status == SupportRequestStatus::closed)
        return false;
    runDetached(askToLeave());
    return true;
}

QCoro::Task<> DeviceDetail::askToLeave()
{
    QPointer<DeviceDetail> self(this);
    SupportRequestService *support = &_context.services.support();
    // The action handed to confirm() captures the service and not the screen, so it touches no
    // member of the dashboard while it waits for the backend. It catches its own exception, so a
    // failed stop is logged and not thrown into the dialog.
    const bool leave = co_await MessageBox::confirm(
        this, tr("Support request active"), tr("A support request is still active. Do you want to close it?"),
        [support]() -> QCoro::Task<> {
            try {
                co_await support->stopSupportRequest();
            } catch (const std::exception &error) {
                // Unreachable backend: the request goes on, its state stays in the bottom bar.
                Logger(QStringLiteral("DeviceDetail")).warning(QString::fromUtf8(error.what()));
            }
        });
    // While the question was open, another route may have come on top or this one may have gone.
    // pop() takes the top route, so without this test it could remove the wrong screen.
    if (!self || !leave || _context.navigator.top() != this)
        co_return;
    // didPop() and the destructor make the same call, so end() must bear being repeated.
    _model->polling().end();
    _context.navigator.pop();
}

// Gives null when the user closes the dialog, and also for an empty list, where value(0) yields a
// default pointer instead of failing. Callers test for null before they go on.
QCoro::Task<std::shared_ptr<DisplayProductInfo>> DeviceDetail::chooseDevice()
{
    // Only a combined dashboard has a choice to ask for.
    if (!isCombinedDashboard())
        co_return _products.value(0);
    co_return co_await DashboardDialogs::chooseDevice(this, _products);
}

QCoro::Task<> DeviceDetail::openList(bool settings)
{
    QPointer<DeviceDetail> self(this);
    const std::shared_ptr<DisplayProductInfo> product = co_await chooseDevice();
    // The order matters: isShown() reads a member, so `self` has to be tested first.
    if (!self || !product || !isShown())
        co_return;
    _context.navigator.push(settings ? Routes::settingsOverview(_context, product)
                                     : Routes::actualDataOverview(_context, product));
}

void DeviceDetail::addTiles()
{
    if (_loading)
        return;
    // Put off by a turn, so the click is finished before a dialog or the chooser opens.
    nextTurn(this, [this] { return chooseAndAdd(); });
}

QCoro::Task<> DeviceDetail::chooseAndAdd()
{
    QPointer<DeviceDetail> self(this);
    // Tested before the first dialog as well, because the screen may have been popped in the turn
    // between the click and this call.
    if (!isShown())
        co_return;
    const std::shared_ptr<DisplayProductInfo> product = co_await chooseDevice();
    if (!self || !product || !isShown())
        co_return;
    WidgetChooserBox::showChooser(product, _model->allProducts(), this, this, _context.services.widgets());
}

// The tile knows a DisplayDevice, while the radio service wants the ProductInfo, so the unit is
// looked up by identifier and the first match is used. A device that is not of this dashboard gets
// the result of notSent().
QCoro::Task<bool> DeviceDetail::deviceIdentifyAction(std::shared_ptr<DisplayDevice> device)
{
    for (const std::shared_ptr<DisplayProductInfo> &product : std::as_const(_products)) {
        if (product->identifier() == device->identifier())
            return _context.services.rf().identifyProduct(product->productInfo());
    }
    return notSent();
}

// ---- columns --------------------------------------------------------------------------------

QList<int> DeviceDetail::validColumnCounts() const
{
    // The counts follow the window's size, not the grid's. Landscape needs a width strictly
    // greater than the height: a window of 800 by 800 is treated as upright.
    const QWidget *shown = window();
    return ColumnChoice::validCounts(Breakpoints::windowWidth(this), shown && shown->width() > shown->height());
}

// A choice that does not fit is passed over but not forgotten. If the user picked 4 and the window
// shrinks until it offers 1 and 2, this gives 1; once 4 is offered again, it gives 4.
int DeviceDetail::columnCount() const
{
    return _columns.count(validColumnCounts());
}

void DeviceDetail::selectColumnCount(int count)
{
    _columns.select(count);
    redraw();
}

// Called when a gesture has ended, so the running scale is dropped first. The tiles are laid out
// again only if the count really changed.
void DeviceDetail::applyScale(qreal scale)
{
    _scale.reset();
    if (_columns.applyScale(scale, validColumnCounts()))
        redraw();
}

void DeviceDetail::wheelEvent(QWheelEvent *event)
{
    // Ctrl and the wheel do on a desktop what two fingers do on a touch screen.
    if (event->modifiers() & Qt::ControlModifier) {
        // Each wheel event counts as a finished gesture. 1.25 and 0.8 lie 0.25 and 0.2 away from
        // 1, both beyond ColumnChoice::scaleThreshold of 0.1. Wheel up means bigger tiles and
        // fewer columns; a purely sideways movement has a y of 0 and does nothing.
        if (event->angleDelta().y() != 0 && !_loading)
            applyScale(event->angleDelta().y() > 0 ? 1.25 : 0.8);
        // Accepted even when no step was made, so Qt does not pass the event on to the parent.
        event->accept();
        return;
    }
    QWidget::wheelEvent(event);
}

bool DeviceDetail::event(QEvent *event)
{
    if (event->type() == QEvent::Gesture) {
        auto *gestures = static_cast<QGestureEvent *>(event);
        if (auto *pinch = static_cast<QPinchGesture *>(gestures->gesture(Qt::PinchGesture))) {
            // The total factor is measured from the start of the pinch, so the columns change
            // once, when the fingers lift, and not at each small movement.
            _scale = pinch->totalScaleFactor();
            if (pinch->state() == Qt::GestureFinished && !_loading)
                applyScale(*_scale);
            else if (pinch->state() == Qt::GestureCanceled)
                _scale.reset();
            return true;
        }
    }
    return QWidget::event(event);
}

// ---- look and routes ------------------------------------------------------------------------

QCoro::Task<> DeviceDetail::showWithheld(QStringList settings, QStringList data)
{
    // The lists are parameters by value because the signal's arguments may be gone once this
    // coroutine is suspended. A report that arrives while the dialog is open is dropped, not
    // queued.
    QPointer<DeviceDetail> self(this);
    // One at a time: every unit of a combined dashboard may report its own.
    if (_withheldShown)
        co_return;
    _withheldShown = true;
    // A sign-in from the dialog brings the tiles the new account may see, as every change of
    // the account does.
    co_await DashboardDialogs::showWithheld(this, _context.services.account(), settings, data);
    if (!self)
        co_return;
    _withheldShown = false;
}

void DeviceDetail::followAccount()
{
    // Built again for the level of now: what the user may see, and the edit buttons only where
    // the user may write. Until the first build the tiles are made for the new level anyway.
    if (_loading)
        return;
    // The units are fetched again even if they have tiles, since those were built for the previous
    // account.
    for (const std::shared_ptr<DisplayProductInfo> &product : std::as_const(_products))
        runDetached(_model->fetchTiles(product));
    runDetached(_model->updateSelectedSettingIndices());
}

void DeviceDetail::updateTitle()
{
    _title->setText(isCombinedDashboard() ? tr("Combined dashboard") : _products.constFirst()->name());
    updateNotice();
}

// Writes one line per unmatched unit, so a combined dashboard may show several and a fully matched
// one hides the label.
void DeviceDetail::updateNotice()
{
    QStringList lines;
    for (const std::shared_ptr<DisplayProductInfo> &product : std::as_const(_products)) {
        const ProductInfo &unit = *product->productInfo();
        if (!unit.isUnmatched())
            continue;
        lines.append(tr("%1 is not in the catalog: synchronize the catalog, or this kind of unit is newer than the "
                        "catalog (hardware type %2, list version %3).")
                         .arg(unit.identifier())
                         .arg(unit.hardwareType())
                         .arg(unit.listVersion()));
    }
    const QString text = lines.join(QLatin1Char('\n'));
    // updateTitle() runs at any change of a unit. Without this test a screen reader would be
    // alerted again to a text that has not changed.
    if (text == _notice->text())
        return;
    _notice->setText(text);
    _notice->setAccessibleName(text);
    _notice->setVisible(!text.isEmpty());
    // Said once it appears, not only found by whoever reads the screen from the top.
    if (!text.isEmpty() && isVisible()) {
        QAccessibleEvent shown(_notice, QAccessible::Alert);
        QAccessible::updateAccessibility(&shown);
    }
}

QString DeviceDetail::notice() const
{
    // isHidden() tells whether the label itself was hidden. isVisible() would also be false while
    // the whole screen is not shown, and the notice would then seem empty.
    return _notice->isHidden() ? QString() : _notice->text();
}

// Sets sizes and margins for one of two layouts, up to tablet width or wider. It runs from the
// constructor, at each resize and at each show, so it must give the same result when repeated.
void DeviceDetail::relayout()
{
    const bool narrow = Breakpoints::isAtMostTablet(Breakpoints::windowWidth(this));
    _title->setStyleSheet(QStringLiteral("color: black; font-weight: bold; font-size: %1px;").arg(narrow ? 24 : 32));
    _title->setContentsMargins(narrow ? 22 : 72, narrow ? 8 : 42, narrow ? 22 : 72, 0);
    _addresses->setStyleSheet(Themes::css(QStringLiteral("color: @secondaryText; font-size: %1px;")).arg(narrow ? 20 : 28));
    _notice->setStyleSheet(Themes::css(QStringLiteral("color: @error; font-size: 16px;")));
    _notice->setContentsMargins(narrow ? 22 : 72, 0, narrow ? 22 : 72, narrow ? 8 : 16);
    if (auto *row = findChild<QHBoxLayout *>(QStringLiteral("addressRow")))
        row->setContentsMargins(narrow ? 22 : 72, 0, narrow ? 22 : 72, narrow ? 8 : 42);
    const int side = narrow ? 16 : 72;
    // The grid keeps 10 around its tiles itself.
    const int inset = side - int(TileGeometry::spacing);
    // Room below the last row for the add button and its margins: it never covers a tile.
    _scroll->widget()->layout()->setContentsMargins(inset, 0, inset - scrollBarWidth,
                                                    FloatingActionButton::diameter + 2 * FloatingActionButton::margin);
    // In the constructor the bar is not visible yet and counts as 0 high; the call from
    // showEvent() puts the button above it.
    _add->place(_bottomBar->isVisible() ? _bottomBar->height() : 0);
    // A resize that keeps the column count does not hand the tiles to the grid again.
    if (_grid->columnCount() != columnCount())
        redraw();
}

void DeviceDetail::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void DeviceDetail::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget can be shown many times, but subscribing and the first start of polling must happen
    // once. Later pauses and resumes come from didPushNext() and didPopNext(), which need this
    // subscription.
    if (!_routeSubscribed) {
        _context.routes.subscribe(this, this);
        _routeObserver = &_context.routes;
        _routeSubscribed = true;
        _model->polling().resume();
    }
    relayout();
}

// Nothing to do here: the first showEvent() has the polling started.
void DeviceDetail::didPush() {}

void DeviceDetail::didPop()
{
    _model->polling().end();
    _context.services.support().reset();
}

// While another route lies on top the values are not polled; didPopNext() takes it up again, so
// the two must stay a pair.
void DeviceDetail::didPushNext()
{
    _model->polling().pause();
}

void DeviceDetail::didPopNext()
{
    _model->polling().resume();
}
