/*
 * Paints a half-transparent rounded shade with a mark in its middle and passes a left click on to
 * the callback given at construction. The mouse entering or leaving changes _hovered and asks for
 * a repaint, which then picks the cross or the check. The widget keeps no selection state of its
 * own; the callback has to deal with that.
 */
#include "selected_device_overlay.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

SelectedDeviceOverlay::SelectedDeviceOverlay(std::function<void()> toggleSelection, QWidget *parent)
    : QWidget(parent), _toggleSelection(std::move(toggleSelection))
{
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(tr("Selected"));
}

void SelectedDeviceOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(4, 4, -4, -4), 5, 5);
    painter.fillPath(shape, QColor(0, 0, 0, 128));
    // A white mark of size 100 in the middle: check, or cross under the mouse.
    const QPointF c = QRectF(rect()).center();
    painter.setPen(QPen(Qt::white, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (_hovered) {
        painter.drawLine(c + QPointF(-35, -35), c + QPointF(35, 35));
        painter.drawLine(c + QPointF(35, -35), c + QPointF(-35, 35));
    } else {
        QPainterPath check;
        check.moveTo(c + QPointF(-40, 0));
        check.lineTo(c + QPointF(-12, 28));
        check.lineTo(c + QPointF(40, -28));
        painter.drawPath(check);
    }
}

void SelectedDeviceOverlay::enterEvent(QEnterEvent *event)
{
    _hovered = true;
    update();
    QWidget::enterEvent(event);
}

void SelectedDeviceOverlay::leaveEvent(QEvent *event)
{
    _hovered = false;
    update();
    QWidget::leaveEvent(event);
}

void SelectedDeviceOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt sends the release to the widget where the button went down, even when the mouse has left
    // it since, so letting go outside cancels the click. An empty callback is passed over, as
    // calling it would throw std::bad_function_call.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _toggleSelection)
        _toggleSelection();
}
