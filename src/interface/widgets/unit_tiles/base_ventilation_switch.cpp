/*
 * Draws an on/off switch by hand and lets Return and Enter work it as a mouse click does. The
 * checked state lives in the button base class, which flips it on a click; painting only reads it,
 * together with the focus, and works out all sizes anew from the widget's box.
 */
#include "base_ventilation_switch.h"

#include "interface/theme/app_themes.h"
#include "unit_button_accessible.h"

#include <QKeyEvent>
#include <QPainter>

BaseVentilationSwitch::BaseVentilationSwitch(QWidget *parent) : QAbstractButton(parent)
{
    UnitButtonAccessible::install();
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
}

QSize BaseVentilationSwitch::sizeHint() const
{
    return QSize(36, 20);
}

void BaseVentilationSwitch::keyPressEvent(QKeyEvent *event)
{
    // Both keys go through animateClick, so the switch toggles and signals as for a mouse press.
    // The early return keeps the base class from handling the same key again; Space and the rest
    // go on to it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        animateClick();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void BaseVentilationSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The track keeps a switch's proportions (about 9:5) inside whatever box it gets.
    const qreal trackHeight = std::min<qreal>(height() - 2, (width() - 2) * 5.0 / 9.0);
    const qreal trackWidth = trackHeight * 9.0 / 5.0;
    const QRectF track((width() - trackWidth) / 2, (height() - trackHeight) / 2, trackWidth, trackHeight);
    const QColor on = ColorConstants::primary;
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? QColor(on.red(), on.green(), on.blue(), 140) : ColorConstants::neutral);
    painter.drawRoundedRect(track, trackHeight / 2, trackHeight / 2);
    const qreal knob = trackHeight * 0.8;
    const qreal margin = (trackHeight - knob) / 2;
    // At the hinted 36 x 20 the track is 18 high and 32.4 wide, from 1.8 to 34.2. The knob is 14.4
    // with a margin of 1.8, so it starts at 3.6 when off and at 18 when on.
    const qreal x = isChecked() ? track.right() - margin - knob : track.left() + margin;
    painter.setBrush(QColor(0, 0, 0, 50));
    painter.drawEllipse(QRectF(x, track.top() + margin + 0.8, knob, knob));
    painter.setBrush(isChecked() ? on : QColor(Qt::white));
    painter.drawEllipse(QRectF(x, track.top() + margin, knob, knob));
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(ColorConstants::primary, 1.5));
        painter.drawRoundedRect(track.adjusted(-1, -1, 1, 1), trackHeight / 2 + 1, trackHeight / 2 + 1);
    }
}
