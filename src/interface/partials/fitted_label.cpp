#include "fitted_label.h"

#include <QFontMetricsF>
#include <QPainter>

FittedLabel::FittedLabel(qreal largest, qreal smallest, QWidget *parent)
    : QLabel(parent), _largest(largest), _smallest(std::min(smallest, largest))
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void FittedLabel::setColor(const QColor &color)
{
    _color = color;
    update();
}

void FittedLabel::setBold(bool bold)
{
    _bold = bold;
    update();
}

QFont FittedLabel::fontAt(qreal pixelSize) const
{
    QFont fitted = font();
    fitted.setPixelSize(std::max(1, qRound(pixelSize)));
    fitted.setBold(_bold);
    return fitted;
}

qreal FittedLabel::fittedPixelSize() const
{
    // The line is no taller than the box; within that, the largest size whose text fits across.
    const qreal tallest = std::clamp(height() / 1.25, _smallest, _largest);
    for (qreal size = tallest; size > _smallest; size -= 1) {
        if (QFontMetricsF(fontAt(size)).horizontalAdvance(text()) <= width())
            return size;
    }
    return _smallest;
}

QSize FittedLabel::sizeHint() const
{
    const QFontMetricsF metrics(fontAt(_largest));
    return QSize(qCeil(metrics.horizontalAdvance(text())), qCeil(metrics.height()));
}

QSize FittedLabel::minimumSizeHint() const
{
    return QSize(0, qCeil(QFontMetricsF(fontAt(_smallest)).height()));
}

void FittedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFont fitted = fontAt(fittedPixelSize());
    painter.setFont(fitted);
    painter.setPen(_color);
    const QString shown = QFontMetricsF(fitted).elidedText(text(), Qt::ElideRight, width());
    painter.drawText(rect(), int(alignment()) | Qt::TextSingleLine, shown);
}
