/*
 * Draws a round button by hand and puts it in the corner of its page. The constructor fixes the
 * size, so place() needs only the constants and the page's current size. It has to be called again
 * after the page changes size.
 */
#include "floating_action_button.h"

#include "interface/theme/app_icons.h"
#include "interface/theme/app_themes.h"

#include <QPainter>

FloatingActionButton::FloatingActionButton(const QString &iconName, const QString &tooltip, QWidget *page)
    : QToolButton(page)
{
    setIcon(AppIcons::icon(iconName, Qt::white));
    setIconSize(QSize(28, 28));
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setFixedSize(diameter, diameter);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void FloatingActionButton::place(int bottomOffset)
{
    // Needs a parent widget. On a page 400 by 800 with an offset of 0 the button lands at 328,
    // 728.
    const QWidget *page = parentWidget();
    move(page->width() - margin - diameter, page->height() - bottomOffset - margin - diameter);
    raise();
}

void FloatingActionButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset leaves room for the shadow: of 56 pixels the circle takes 1 to 53 downwards, and
    // the shadow, 2 lower, ends at 55.
    const QRectF circle = QRectF(rect()).adjusted(2, 1, -2, -3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 60)); // a soft shadow below
    painter.drawEllipse(circle.translated(0, 2));
    painter.setBrush(isDown() ? ColorConstants::tertiary.darker(115) : ColorConstants::tertiary);
    painter.drawEllipse(circle);
    if (hasFocus()) {
        painter.setPen(QPen(ColorConstants::primary, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(circle.adjusted(1, 1, -1, -1));
    }
    const QSize size = iconSize();
    icon().paint(&painter, QRect(circle.center().toPoint() - QPoint(size.width() / 2, size.height() / 2), size));
}
