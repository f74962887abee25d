/*
 * Paints a ring, a dot and a bar onto a transparent pixmap and returns it as an icon.
 */
#include "info_icon.h"

#include <QPainter>
#include <QPixmap>

QIcon infoIcon(const QColor &colour)
{
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 4));
    painter.drawEllipse(QRectF(4, 4, 40, 40));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(21, 12, 6, 6));
    painter.drawRoundedRect(QRectF(21, 21, 6, 16), 2, 2);
    // Painting must end before the pixmap is copied into the icon.
    painter.end();
    return QIcon(pixmap);
}
