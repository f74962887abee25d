/*
 * Draws a unit as a white card whose lower bar carries name and identifier, with a child widget
 * filling the space above. That child holds the unit, so device() and everything painted here read
 * through it and it must exist before any of them run. Mouse and keyboard both end in tap(), which
 * decides whether the delegate hears of it. A changed unit, a changed product and a resize all
 * pass through showNames(), which refreshes texts and repaints the bar.
 */
#include "device_tile.h"

#include "device_tile_accessible.h"
#include "interface/partials/selected_device_overlay.h"
#include "interface/theme/app_themes.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
constexpr int outerMargin = 5;
// The white bar below the card with the unit's name and identifier, drawn by the tile: a
// list of many tiles pays for every widget in it, in memory and in style work.
constexpr int barLeft = 12;
constexpr int barTop = 6;
constexpr int barBottom = 8;
const QColor identifierColor(0x5F, 0x5F, 0x5F);

// Measuring and painting must share this font: barHeight() reserves its height, shownName() cuts
// the text to its widths and paintEvent() draws with it.
QFont nameFont(const QFont &base)
{
    QFont font(base);
    font.setPixelSize(22);
    font.setBold(true);
    return font;
}

QFont identifierFont(const QFont &base)
{
    QFont font(base);
    font.setPixelSize(16);
    return font;
}
} // namespace

DeviceTile::DeviceTile(std::shared_ptr<DisplayDevice> device, DeviceActionDelegate *delegate, bool showCloseButton,
                       QString picturesDir, QWidget *parent)
    : QFrame(parent), _delegate(delegate)
{
    // Comes before showNames(), whose accessible name can already make Qt create and cache the
    // interface of this tile.
    DeviceTileAccessible::install();
    setObjectName(QStringLiteral("deviceTile"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    const QColor background = Themes::tileColorForDeviceState(device->state());
    _widget = new DeviceWidget({device, delegate, background, false, showCloseButton, std::move(picturesDir)});

    auto *column = new QVBoxLayout(this);
    // The bottom margin keeps the bar free of the child: 5 + 2 below it match the 7 by which
    // paintEvent() ends the white shape above the tile's edge.
    column->setContentsMargins(outerMargin, outerMargin, outerMargin, outerMargin + 2 + barHeight());
    column->setSpacing(0);
    column->addWidget(_widget, 1);

    connect(_widget, &DeviceWidget::productChanged, this, &DeviceTile::showNames);
    _busy.setSingleShot(true);
    _busy.setInterval(busyMs);
    showNames();
}

void DeviceTile::setDevice(std::shared_ptr<DisplayDevice> device)
{
    // Read before the move below, which leaves the pointer empty.
    const QColor background = Themes::tileColorForDeviceState(device->state());
    _widget->setDevice(std::move(device), background);
    showNames();
}

int DeviceTile::barHeight() const
{
    return barTop + QFontMetrics(nameFont(font())).height() + QFontMetrics(identifierFont(font())).height() + barBottom;
}

QRect DeviceTile::barRect() const
{
    const QRect card = _widget->geometry();
    // QRect::bottom() is the last row inside the card, so the bar starts one further down.
    return QRect(card.left(), card.bottom() + 1, card.width(), barHeight());
}

QString DeviceTile::shownName() const
{
    // A card 190 wide leaves 190 - 24 = 166 for the name, the same width paintEvent() draws in; 40
    // is the floor for very narrow cards.
    return QFontMetrics(nameFont(font()))
        .elidedText(device()->name(), Qt::ElideRight, std::max(40, _widget->width() - 2 * barLeft));
}

void DeviceTile::showNames()
{
    const std::shared_ptr<DisplayDevice> &shown = device();
    setToolTip(shown->name());
    // The two-argument arg() fills both places in one pass, so a "%2" within a name stays as it
    // is. Trimming drops the space left by an empty name or identifier.
    setAccessibleName(QStringLiteral("%1 %2").arg(shown->name(), shown->identifier()).trimmed());
    setAccessibleDescription(_widget->catalogNote());
    update(barRect());
}

void DeviceTile::setSelectionOverlay(std::function<void()> toggle)
{
    const bool wasChecked = hasSelectionOverlay();
    if (!toggle) {
        // Unticking comes from the overlay's own click: it may only go once that event is over.
        if (_overlay) {
            _overlay->hide();
            _overlay->deleteLater();
            _overlay = nullptr;
        }
    } else if (!_overlay) {
        // Made only when none is there: while the mark shows, another toggle is ignored and the
        // first stays in use.
        _overlay = new SelectedDeviceOverlay(std::move(toggle), this);
        _overlay->setGeometry(rect());
        _overlay->show();
        _overlay->raise();
    }
    if (wasChecked != hasSelectionOverlay() && _tickable) {
        QAccessible::State changed;
        // In a state change event this bit says that the checked state changed, not that it is now
        // on; the new value is read from the tile, so the event follows the change.
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void DeviceTile::setTickable(bool tickable)
{
    _tickable = tickable;
}

void DeviceTile::tap()
{
    // A tap that opens the unit counts once while its opening starts; one that ticks or unticks
    // a card counts every time, or a quick second press would be lost.
    if (!_tickable) {
        if (_busy.isActive())
            return;
        // With taps at 0, 1.0 and 1.6 seconds the first and third open the unit; the dropped one
        // does not prolong the wait.
        _busy.start();
    }
    if (_delegate)
        _delegate->deviceOpenAction(device(), this);
}

void DeviceTile::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the tile cancels the tap. Releases that belong to a button of the card are
    // accepted there and do not arrive here.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
    QFrame::mouseReleaseEvent(event);
}

void DeviceTile::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        tap();
        return;
    }
    QFrame::keyPressEvent(event);
}

void DeviceTile::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // The overlay is in no layout, so it has to follow the tile's size by hand.
    if (_overlay)
        _overlay->setGeometry(rect());
    showNames();
}

void DeviceTile::paintEvent(QPaintEvent *)
{
    // The white card with rounded corners and a soft shadow below, inside the outer margin.
    const QRectF shape = QRectF(rect()).adjusted(outerMargin, outerMargin, -outerMargin, -outerMargin - 2);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath body = Themes::paintCard(painter, shape, Qt::white);

    const QRect text = barRect().adjusted(barLeft, barTop, -barLeft, -barBottom);
    const QFont name = nameFont(font());
    const int nameHeight = QFontMetrics(name).height();
    painter.setPen(Qt::black);
    painter.setFont(name);
    painter.drawText(QRect(text.left(), text.top(), text.width(), nameHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     shownName());
    painter.setPen(identifierColor);
    painter.setFont(identifierFont(font()));
    painter.drawText(QRect(text.left(), text.top() + nameHeight, text.width(), text.height() - nameHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, device()->identifier());
    if (hasFocus()) {
        painter.setPen(QPen(ColorConstants::tertiary, 2));
        painter.drawPath(body);
    }
}
