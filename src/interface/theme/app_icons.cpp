/*
 * Draws SVG icons and picture files into pixmaps and keeps them in QPixmapCache. tinted and fitted
 * each build a key from whatever changes the result and pass on a drawing function that runs only
 * when the key is not found; picture and icon go through tinted. Sizes are in logical pixels: a
 * pixmap is made larger by the device pixel ratio and marked with it, so the painting code keeps
 * to logical coordinates.
 */
#include "app_icons.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <algorithm>
#include <functional>

namespace AppIcons {

namespace {

// Qt gives the highest ratio among the screens; without an application object it is 1.
qreal pixelRatio()
{
    return qApp ? qApp->devicePixelRatio() : 1.0;
}

// Drawn once per picture, colour and size: many cards and buttons show the same few, and
// reading an SVG is far dearer than drawing a pixmap.
QPixmap cached(const QString &key, const std::function<QPixmap()> &draw)
{
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = draw();
    // A null result is not kept, so a file that could not be read is tried again on the next call.
    if (!pixmap.isNull())
        QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QPixmap drawTinted(const QString &resource, const QColor &colour, QSize size, qreal ratio)
{
    // At a ratio of 1.5, a size of 24 by 24 gives 36 by 36 device pixels that still paint as 24 by
    // 24.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's content is undefined, and the tint below would colour whatever is not
    // transparent.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QSvgRenderer(resource).render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    // Only the drawn parts take the colour, at their own opacity times the colour's.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // A pixel drawn at half opacity under a colour of half opacity ends at a quarter.
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), colour);
    return pixmap;
}

} // namespace

QPixmap tinted(const QString &resource, const QColor &colour, QSize size)
{
    const qreal ratio = pixelRatio();
    // The colour is written with its alpha, so two opacities of one colour do not share a pixmap.
    const QString key = QStringLiteral("tinted:%1:%2:%3x%4@%5")
                            .arg(resource, colour.name(QColor::HexArgb))
                            .arg(size.width())
                            .arg(size.height())
                            .arg(ratio);
    return cached(key, [&] { return drawTinted(resource, colour, size, ratio); });
}

QPixmap fitted(const QString &path, QSize size)
{
    if (size.isEmpty())
        return {};
    const qreal ratio = pixelRatio();
    // A picture replaced by a newer download under the same name is drawn anew.
    const qint64 modified = QFileInfo(path).lastModified().toMSecsSinceEpoch();
    const QString key = QStringLiteral("fitted:%1:%2:%3x%4@%5")
                            .arg(path)
                            .arg(modified)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(ratio);
    return cached(key, [&]() -> QPixmap {
        const bool svg = path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
        QSvgRenderer renderer;
        QImage image;
        if (svg ? !renderer.load(path) : !QImageReader(path).read(&image))
            return {};
        const QSizeF source = svg ? QSizeF(renderer.defaultSize()) : QSizeF(image.size());
        // An empty size would make the scale below divide by zero.
        if (source.isEmpty())
            return {};
        // The smaller factor fits both sides: 200 by 100 into 50 by 50 gives 0.25 and a pixmap of
        // 50 by 25, not padded to the square. A side that rounds to 0, as with 1000 by 1, is
        // raised to 1.
        const qreal scale = std::min(size.width() / source.width(), size.height() / source.height());
        const QSize shown = (source * scale).toSize().expandedTo(QSize(1, 1));
        QPixmap pixmap(shown * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF target(QPointF(0, 0), QSizeF(shown));
        if (svg)
            renderer.render(&painter, target);
        else
            painter.drawImage(target, image);
        return pixmap;
    });
}

QPixmap picture(const QString &name, const QColor &colour, int size)
{
    return tinted(QStringLiteral(":/assets/icons/%1.svg").arg(name), colour, QSize(size, size));
}

QIcon icon(const QString &name, const QColor &colour, int size)
{
    return QIcon(picture(name, colour, size));
}

} // namespace AppIcons
