#include "device_tile.h"

#include "device_tile_accessible.h"
#include "interface/partials/selected_device_overlay.h"
#include "interface/theme/app_themes.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
constexpr int outerMargin = 5;
}

DeviceTile::DeviceTile(std::shared_ptr<DisplayDevice> device, DeviceActionDelegate *delegate, bool showCloseButton,
                       QString picturesDir, QWidget *parent)
    : QFrame(parent), _delegate(delegate), _name(new QLabel), _identifier(new QLabel)
{
    DeviceTileAccessible::install();
    setObjectName(QStringLiteral("deviceTile"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    const QColor background = Themes::tileColorForDeviceState(device->state());
    _widget = new DeviceWidget({device, delegate, background, false, showCloseButton, std::move(picturesDir)});

    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("deviceTileNameBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    auto *barColumn = new QVBoxLayout(bar);
    barColumn->setContentsMargins(12, 6, 12, 8);
    barColumn->setSpacing(0);
    // Their looks come from the application's style sheet, by these names.
    _name->setObjectName(QStringLiteral("deviceTileName"));
    _identifier->setObjectName(QStringLiteral("deviceTileIdentifier"));
    _name->setTextFormat(Qt::PlainText);
    _identifier->setTextFormat(Qt::PlainText);
    barColumn->addWidget(_name);
    barColumn->addWidget(_identifier);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(outerMargin, outerMargin, outerMargin, outerMargin + 2);
    column->setSpacing(0);
    column->addWidget(_widget, 1);
    column->addWidget(bar);

    _busy.setSingleShot(true);
    _busy.setInterval(busyMs);
    showNames();
}

void DeviceTile::setDevice(std::shared_ptr<DisplayDevice> device)
{
    const QColor background = Themes::tileColorForDeviceState(device->state());
    _widget->setDevice(std::move(device), background);
    showNames();
}

void DeviceTile::showNames()
{
    const std::shared_ptr<DisplayDevice> &shown = device();
    _name->setText(_name->fontMetrics().elidedText(shown->name(), Qt::ElideRight, std::max(40, _widget->width() - 24)));
    _name->setToolTip(shown->name());
    _identifier->setText(shown->identifier());
    setAccessibleName(QStringLiteral("%1 %2").arg(shown->name(), shown->identifier()).trimmed());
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
        _overlay = new SelectedDeviceOverlay(std::move(toggle), this);
        _overlay->setGeometry(rect());
        _overlay->show();
        _overlay->raise();
    }
    if (wasChecked != hasSelectionOverlay() && _tickable) {
        QAccessible::State changed;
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
    if (_busy.isActive())
        return;
    _busy.start();
    if (_delegate)
        _delegate->deviceOpenAction(device(), this);
}

void DeviceTile::mouseReleaseEvent(QMouseEvent *event)
{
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
    if (hasFocus()) {
        painter.setPen(QPen(ColorConstants::tertiary, 2));
        painter.drawPath(body);
    }
}
