/*
 * Lays out a page that lists units as tiles, with a title, a row of controls, a notice and a text
 * for the empty list. A derived page adds its controls, floating button and bottom bar, then
 * passes its units to showDevices, which reuses the tiles it already has. The empty text and its
 * button wait for the first such call. The refresh control doubles as the state of a radio run:
 * followRun starts it turning, and the run's end or stopShownRun stops it. The arrangement follows
 * the width of the window and is redone on resize and show.
 */
#include "device_list_page.h"

#include "communication/rf_service.h"
#include "interface/navigator.h"
#include "interface/partials/app_header_bar.h"
#include "interface/partials/floating_action_button.h"
#include "interface/partials/rotating_icon_button.h"
#include "interface/theme/app_icons.h"
#include "interface/theme/breakpoints.h"
#include "interface/theme/app_themes.h"
#include "interface/widgets/device_grid_layout.h"
#include "interface/widgets/device_tile.h"
#include "models/display_product_info.h"
#include "service/app_services.h"
#include "utils/detached_task.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

namespace {

// A wrapped line of plain text between the title rows and the tiles, hidden until it has one.
void setUpLine(QLabel *line, const QString &objectName, const QString &style)
{
    line->setObjectName(objectName);
    // Plain text keeps markup characters in a message, such as an error from the store, from being
    // read as formatting.
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    line->setStyleSheet(style);
    line->hide();
}

// A line without text stays hidden even when asked to be visible, so its padding takes no room.
void showLine(QLabel *line, const QString &text, bool visible)
{
    line->setText(text);
    line->setAccessibleName(text);
    line->setVisible(visible && !text.isEmpty());
}

QString shownText(const QLabel *line)
{
    // isHidden tells whether the line itself was hidden. isVisible would also be false while the
    // page as a whole is not on screen.
    return line->isHidden() ? QString() : line->text();
}

// Returns the button it was given, so that it can wrap the creation. An icon has no text, so the
// tooltip also serves as the name for screen readers.
QToolButton *iconControl(QToolButton *button, const QString &tooltip)
{
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    button->setAutoRaise(true);
    button->setIconSize(QSize(28, 28));
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

} // namespace

DeviceListPage::DeviceListPage(const AppContext &context, const QString &title, bool showBackButton,
                               bool showCloseButtons, QWidget *parent)
    : QWidget(parent)
    , _context(context)
    , _showCloseButtons(showCloseButtons)
    , _header(new AppHeaderBar(context, showBackButton, true, this))
    , _title(new QLabel(title, this))
    , _headerRow(new QBoxLayout(QBoxLayout::LeftToRight))
    , _titleRow(new QHBoxLayout)
    , _controlRow(new QHBoxLayout)
    , _refresh(new RotatingIconButton(AppIcons::icon(QStringLiteral("refresh"), ColorConstants::grey)))
    , _notice(new QLabel(this))
    , _empty(new QLabel(this))
    , _scroll(new QScrollArea(this))
{
    setAutoFillBackground(true);
    // The rows rearrange by the window's width; their wide arrangement must not keep the
    // window from being made narrow enough to switch.
    setMinimumSize(320, 320);
    // The control has no parent or place yet; relayout at the end of the constructor puts it into
    // one of the rows.
    iconControl(_refresh, tr("Refresh"));
    _title->setObjectName(QStringLiteral("pageTitle"));
    _title->setTextFormat(Qt::PlainText);
    _titleRow->setSpacing(12);
    _titleRow->addWidget(_title);
    _controlRow->setSpacing(8);
    _headerRow->addLayout(_titleRow);
    _headerRow->addStretch(1);
    _headerRow->addLayout(_controlRow);

    auto *gridHost = new QWidget;
    _grid = new DeviceGridLayout(gridHost);
    _scroll->setWidget(gridHost);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // It only holds the tiles: Tab goes from tile to tile, not to the area around them.
    _scroll->setFocusPolicy(Qt::NoFocus);
    // The page's grey shows through. Not by a style sheet: the cards inside would all be
    // polished by the style-sheet machinery and keep its caches, a few kilobytes each.
    _scroll->viewport()->setAutoFillBackground(false);
    // Has to come after setWidget, which turns the filling of the background on for the widget it
    // takes.
    gridHost->setAutoFillBackground(false);
    // The width of the whole area, including the room a vertical scroll bar would take from the
    // viewport. The area is held weakly, and the width is 0 once it is gone.
    _grid->setWidthWithoutScrollBar(
        [scroll = QPointer<QScrollArea>(_scroll)] { return scroll ? scroll->contentsRect().width() : 0; });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_header);
    column->addSpacing(20);
    column->addLayout(_headerRow);
    setUpLine(_notice, QStringLiteral("pageNotice"),
              Themes::css(QStringLiteral("color: @error; font-size: 16px; padding-top: 12px;")));
    // Lets the user select the message with the mouse and copy it.
    _notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(_notice);
    column->addSpacing(16);
    // Dark grey on the page's background: well above 4.5:1.
    setUpLine(_empty, QStringLiteral("emptyText"), Themes::css(QStringLiteral("color: @quietText; font-size: 16px;")));
    column->addWidget(_empty);
    // Its button is made when a page first offers one.
    _emptyActionRow = new QHBoxLayout;
    // The button is later inserted before this stretch, which keeps it at the left at its own
    // width.
    _emptyActionRow->addStretch(1);
    column->addSpacing(12);
    column->addLayout(_emptyActionRow);
    // The only part with a stretch factor, so the tiles get the height the other rows leave.
    column->addWidget(_scroll, 1);
    relayout();
}

DeviceListPage::~DeviceListPage()
{
    // Not every page subscribes, so only one that did is taken out again.
    if (_subscribed)
        _context.routes.unsubscribe(this);
}

void DeviceListPage::subscribeToRoutes()
{
    // A second call does nothing, so the single unsubscribe in the destructor is enough.
    if (_subscribed)
        return;
    _context.routes.subscribe(this, this);
    _subscribed = true;
}

bool DeviceListPage::isMounted() const
{
    return _context.navigator.contains(this);
}

bool DeviceListPage::isRotating() const
{
    return _refresh->isRotating();
}

void DeviceListPage::setRotating(bool rotating)
{
    // The control itself holds the state. Leaving early here means that rotatingChanged is sent
    // only for a real change.
    if (rotating == isRotating())
        return;
    _refresh->setRotating(rotating);
    emit rotatingChanged(rotating);
}

// `start` gets a callback for the run's end and returns whether the run was accepted. It must not
// call the callback before it returns: the control starts turning only afterwards and would then
// not be stopped by it.
void DeviceListPage::followRun(const std::function<bool(std::function<void()>)> &start)
{
    // The run can end after the page is gone, so the callback holds the page weakly.
    QPointer<DeviceListPage> self(this);
    const bool accepted = start([self] {
        if (self)
            self->setRotating(false);
    });
    // A refused run leaves the control as it is, so it goes on turning if it already was.
    if (accepted)
        setRotating(true);
}

RfService &DeviceListPage::rf() const
{
    return _context.services.rf();
}

QCoro::Task<bool> DeviceListPage::deviceIdentifyAction(std::shared_ptr<DisplayDevice> device)
{
    // Only a DisplayProductInfo carries the live product that the radio needs.
    const auto *inRange = dynamic_cast<const DisplayProductInfo *>(device.get());
    if (!inRange)
        return notSent(); // a remembered unit out of range cannot show itself
    return rf().identifyProduct(inRange->productInfo());
}

void DeviceListPage::stopShownRun()
{
    // Without a run shown on this page the radio is left alone, as the discovery may then belong
    // to someone else.
    if (!isRotating())
        return;
    rf().stopDeviceDiscovery();
    setRotating(false);
}

QToolButton *DeviceListPage::addControl(const QString &iconName, const QString &tooltip)
{
    auto *button = iconControl(new QToolButton(this), tooltip);
    button->setIcon(AppIcons::icon(iconName, ColorConstants::grey));
    // Controls appear in the order they are added. On a mobile width relayout puts the refresh
    // control in front of them.
    _controlRow->addWidget(button);
    return button;
}

void DeviceListPage::setFloatingButton(const QString &iconName, const QString &tooltip)
{
    _floatingButton = new FloatingActionButton(iconName, tooltip, this);
    placeFloatingButton();
}

void DeviceListPage::setBottomBar(QWidget *bar)
{
    _bottomBar = bar;
    // The cast relies on the QVBoxLayout that the constructor installs. The bar goes below the
    // scroll area because it is appended last.
    static_cast<QVBoxLayout *>(layout())->addWidget(bar);
    // The bar's height lifts the floating button, so a button set earlier has to be placed again.
    placeFloatingButton();
}

QList<DeviceTile *> DeviceListPage::tiles() const
{
    return _order;
}

// Matches tiles to units by identifier. With tiles for A, B and C and the units B and D, B keeps
// its tile, D gets a new one, and A and C are removed.
void DeviceListPage::showDevices(const QList<std::shared_ptr<DisplayDevice>> &devices)
{
    QHash<QString, DeviceTile *> kept;
    QList<DeviceTile *> order;
    for (const std::shared_ptr<DisplayDevice> &device : devices) {
        const QString identifier = device->identifier();
        // The first entry of a repeated identifier wins. Without this, the second would find its
        // tile already taken and get another one.
        if (kept.contains(identifier))
            continue; // one tile per unit
        // take also removes the entry, so whatever is left in _tiles after the loop belongs to
        // units no longer listed.
        DeviceTile *tile = _tiles.take(identifier);
        if (!tile)
            tile = new DeviceTile(device, this, _showCloseButtons, _context.services.options().assetsDir());
        else if (tile->device() != device)
            tile->setDevice(device);
        kept.insert(identifier, tile);
        order.append(tile);
    }
    // Tiles of units no longer listed go once the current event is done (it may be theirs).
    for (DeviceTile *gone : std::as_const(_tiles)) {
        _grid->removeWidget(gone);
        gone->hide();
        gone->deleteLater();
    }
    // With the same tiles in the same order the grid is not touched, which is the usual case when
    // only the units' data changed.
    if (order != _order) {
        // addWidget appends, so all tiles are taken out first and then added in the new order. For
        // a new tile the removal has no effect.
        for (DeviceTile *tile : std::as_const(order))
            _grid->removeWidget(tile);
        for (DeviceTile *tile : std::as_const(order)) {
            _grid->addWidget(tile);
            tile->show();
        }
        _grid->invalidate();
    }
    // Replaces the old table, which by now holds only tiles that are about to be deleted.
    _tiles = kept;
    _order = order;
    _listed = true;
    showEmptyText();
}

QString DeviceListPage::emptyText() const
{
    return shownText(_empty);
}

void DeviceListPage::setEmptyText(const QString &text)
{
    _empty->setText(text);
    // The text may change after the list was shown, so its visibility is decided again.
    showEmptyText();
}

QPushButton *DeviceListPage::emptyAction() const
{
    // Null also while the button exists but is hidden, so callers get only a button the user is
    // offered.
    return _emptyAction && !_emptyAction->isHidden() ? _emptyAction : nullptr;
}

void DeviceListPage::setEmptyAction(const QString &label, std::function<void()> action)
{
    // The button is made with the first label that is not empty and then reused. Until then an
    // empty label asks for nothing.
    if (!_emptyAction) {
        if (label.isEmpty())
            return;
        _emptyAction = new QPushButton(this);
        Themes::fillButton(_emptyAction);
        _emptyAction->setCursor(Qt::PointingHandCursor);
        // Connected once, when the button is made. The handler runs the work stored last, so a new
        // action needs no new connection.
        connect(_emptyAction, &QPushButton::clicked, this, [this] {
            if (_emptyActionWork)
                _emptyActionWork();
        });
        _emptyActionRow->insertWidget(0, _emptyAction);
    }
    _emptyAction->setText(label);
    _emptyAction->setAccessibleName(label);
    _emptyActionWork = std::move(action);
    showEmptyText();
}

void DeviceListPage::showEmptyText()
{
    // Not before the first listing: a page still loading is not empty.
    const bool empty = _listed && _order.isEmpty();
    showLine(_empty, _empty->text(), empty);
    // Like the text, the button needs an empty list and a label of its own.
    if (_emptyAction)
        _emptyAction->setVisible(empty && !_emptyAction->text().isEmpty());
}

void DeviceListPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
    placeFloatingButton();
}

void DeviceListPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window's width can differ from the one the page was built for, so it is compared again
    // when the page is shown.
    relayout();
    placeFloatingButton();
}

QString DeviceListPage::notice() const
{
    return shownText(_notice);
}

void DeviceListPage::setNotice(const QString &text)
{
    showLine(_notice, text, true);
}

void DeviceListPage::relayout()
{
    const int width = Breakpoints::windowWidth(this);
    // Resizing only the height changes nothing here, so the rows are left as they are.
    if (width == _laidOutForWidth)
        return;
    _laidOutForWidth = width;
    // There are three arrangements: rows stacked on mobile; side by side with the same small title
    // and margins up to tablet; and beyond that the 32 px title with margins of 100 and 90.
    const bool mobile = Breakpoints::isMobile(width);
    const bool wide = !Breakpoints::isAtMostTablet(width);
    _title->setStyleSheet(QStringLiteral("color: black; font-weight: bold; font-size: %1px;").arg(wide ? 32 : 24));
    // The refresh control sits next to the title, or first in the control row on MOBILE.
    _titleRow->removeWidget(_refresh);
    // Taken out of both rows because either may hold it; removing it from the other has no effect.
    _controlRow->removeWidget(_refresh);
    if (mobile)
        _controlRow->insertWidget(0, _refresh);
    else
        _titleRow->addWidget(_refresh);
    _headerRow->setDirection(mobile ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // Stacked, the controls start at the left edge; side by side, they end at the right one.
    _headerRow->setAlignment(_controlRow, mobile ? Qt::AlignLeft : Qt::AlignRight);
    _headerRow->setAlignment(_titleRow, Qt::AlignLeft);
    const int left = wide ? 100 : 20;
    const int right = wide ? 90 : 20;
    _headerRow->setContentsMargins(left, 0, right, 0);
    _notice->setContentsMargins(left, 0, right, 0);
    _empty->setContentsMargins(left, 0, right, 0);
    _emptyActionRow->setContentsMargins(left, 0, right, 0);
    // The room below keeps the floating button from hiding the last row.
    _grid->setContentsMargins(left, 0, right, FloatingActionButton::diameter + 2 * FloatingActionButton::margin);
}

void DeviceListPage::placeFloatingButton()
{
    // The offset is the height of the bottom bar, so the button stands above it, or 0 on a page
    // without one.
    if (_floatingButton)
        _floatingButton->place(_bottomBar ? _bottomBar->height() : 0);
}
