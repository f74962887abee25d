#include "app_icons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace AppIcons {

QPixmap tinted(const QString &resource, const QColor &colour, QSize size)
{
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QSvgRenderer(resource).render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    // Only the drawn parts take the colour, at their own opacity times the colour's.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), colour);
    return pixmap;
}

QIcon icon(const QString &name, const QColor &colour, int size)
{
    return QIcon(tinted(QStringLiteral(":/assets/icons/%1.svg").arg(name), colour, QSize(size, size)));
}

} // namespace AppIcons
