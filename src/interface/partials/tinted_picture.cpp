/*
 * Reads the proportions of an SVG once, works out where the picture goes in the current box and
 * draws a tinted pixmap there. The pixmap is kept between paints and made anew when its size
 * differs from the target's.
 */
#include "tinted_picture.h"

#include "interface/theme/app_icons.h"

#include <QPainter>
#include <QStyle>
#include <QSvgRenderer>

TintedPicture::TintedPicture(QString resource, QColor colour, QWidget *parent)
    : QWidget(parent), _resource(std::move(resource)), _colour(std::move(colour))
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QSvgRenderer renderer(_resource);
    // An SVG that cannot be read counts as a 1 by 1 square, which pictureRect() can still scale.
    _natural = renderer.isValid() ? QSizeF(renderer.viewBoxF().size()) : QSizeF(1, 1);
}

void TintedPicture::setAlignment(Qt::Alignment alignment)
{
    _alignment = alignment;
    update();
}

void TintedPicture::setFillsBox(bool fills)
{
    _fillsBox = fills;
    update();
}

QRectF TintedPicture::pictureRect() const
{
    if (_natural.isEmpty() || width() <= 0 || height() <= 0)
        return {};
    if (_fillsBox)
        return rect();
    // A 100 by 50 picture in a 60 by 60 box becomes 60 by 30 and, centred, starts 15 below the
    // top.
    const QSize fitted = _natural.scaled(QSizeF(size()), Qt::KeepAspectRatio).toSize();
    return QStyle::alignedRect(layoutDirection(), _alignment, fitted, rect());
}

void TintedPicture::paintEvent(QPaintEvent *)
{
    const QRectF target = pictureRect();
    if (target.isEmpty())
        return;
    if (_cache.deviceIndependentSize() != target.size())
        _cache = AppIcons::tinted(_resource, _colour, target.size().toSize());
    QPainter(this).drawPixmap(target.topLeft(), _cache);
}
