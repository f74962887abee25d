/*
 * Paints a tool button in two passes: the style draws the frame without an icon, then the icon is
 * drawn with a painter turned about the middle of the widget. The EndlessTurn passes each new
 * angle to a callback that asks for a repaint, and setRotating() starts or stops it.
 */
#include "rotating_icon_button.h"

#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

RotatingIconButton::RotatingIconButton(const QIcon &icon, int periodMs, QWidget *parent)
    : QToolButton(parent), _turn(periodMs, this, [this](qreal angle) {
          _angle = angle;
          update();
      })
{
    setIcon(icon);
    setIconSize(QSize(28, 28));
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
}

void RotatingIconButton::setRotating(bool rotating)
{
    if (rotating == isRotating())
        return;
    if (rotating) {
        _turn.start();
        return;
    }
    _turn.stop();
    // Back to 0 once the turn has stopped, so that the icon rests upright and not at the last
    // angle reached.
    _angle = 0;
    update();
}

void RotatingIconButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const QIcon shownIcon = option.icon;
    option.icon = QIcon(); // the frame and focus only; the icon is drawn turned below
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(_angle);
    const QSize size = iconSize();
    // The origin is now the middle of the button, so a 28 pixel icon spans -14 to 14 and turns
    // about its own centre.
    shownIcon.paint(&painter, QRect(QPoint(-size.width() / 2, -size.height() / 2), size),
                    Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
}
