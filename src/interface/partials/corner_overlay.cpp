/*
 * Draws a filled corner triangle with a label, sized from the cell of the tile. The widget is a
 * square of side() rounded up to whole pixels, while painting uses the exact value; setCellSize
 * renews both.
 */
#include "corner_overlay.h"

#include <QPainter>
#include <QPainterPath>

CornerOverlay::CornerOverlay(QString label, QColor colour, qreal cellSize, QWidget *parent)
    : QWidget(parent), _label(std::move(label)), _colour(std::move(colour)), _cellSize(cellSize)
{
    // Clicks and hovering go through to the tile underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const int s = qCeil(side());
    setFixedSize(s, s);
}

void CornerOverlay::setCellSize(qreal cellSize)
{
    _cellSize = cellSize;
    const int s = qCeil(side());
    setFixedSize(s, s);
    update();
}

void CornerOverlay::paintEvent(QPaintEvent *)
{
    const qreal s = side();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Right angle in the bottom-left corner.
    QPainterPath triangle;
    triangle.moveTo(0, height());
    triangle.lineTo(s, height());
    triangle.lineTo(0, height() - s);
    triangle.closeSubpath();
    painter.fillPath(triangle, _colour);
    QFont font = painter.font();
    // A cell of 160 gives a side of 40 and text 10 pixels high. The minimum of 1 is there because
    // a font cannot have a pixel size of zero.
    font.setPixelSize(qMax(1, qRound(s / 4)));
    font.setWeight(QFont::Normal);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QPointF(s * 0.2, height() - s * 0.15), _label);
}
