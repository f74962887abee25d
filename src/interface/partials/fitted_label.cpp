/*
 * Fits plain text to its box at each paint, between a largest and a smallest pixel size, and
 * elides it if even the smallest is too wide. paintEvent takes the label's own size from
 * fittedPixelSize, lets the size group replace it if there is one, and then draws the text wrapped
 * or on one line. fits serves both the search for a size and the choice between those two ways of
 * drawing.
 */
#include "fitted_label.h"

#include "text_size_group.h"

#include <QFontMetricsF>
#include <QPainter>

// The smallest size is capped at the largest because std::clamp in fittedPixelSize needs its
// bounds in order.
FittedLabel::FittedLabel(qreal largest, qreal smallest, QWidget *parent)
    : QLabel(parent), _largest(largest), _smallest(std::min(smallest, largest))
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    // The layout alone decides the width; the text adapts to it.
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

void FittedLabel::setMaxLines(int lines)
{
    _maxLines = std::max(1, lines);
    update();
}

void FittedLabel::setSizeGroup(TextSizeGroup *group)
{
    if (_group)
        _group->forget(this);
    _group = group;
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
    // The line is no taller than the box; within that, the largest size whose text fits.
    const qreal tallest = std::clamp(height() / 1.25, _smallest, _largest);
    // With limits of 12 and 40, a box 50 high starts at 40 and one 30 high at 24, going down by 1.
    // The smallest size is returned untested.
    for (qreal size = tallest; size > _smallest; size -= 1) {
        if (fits(size))
            return size;
    }
    return _smallest;
}

bool FittedLabel::fits(qreal pixelSize) const
{
    const QFontMetricsF metrics(fontAt(pixelSize));
    if (metrics.horizontalAdvance(text()) <= width())
        return true;
    if (_maxLines == 1)
        return false;
    // Wrapped: every word fits across, and the lines fit the height.
    const QStringList words = text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Wrapping breaks only between words, so a single word wider than the box would stick out.
    for (const QString &word : words) {
        if (metrics.horizontalAdvance(word) > width())
            return false;
    }
    // The huge height lets the text wrap freely, so the result is the full height it needs.
    const QRectF wrapped = metrics.boundingRect(QRectF(0, 0, width(), 1e6), Qt::TextWordWrap, text());
    // Two lines with a spacing of 20 may take 41, the extra 1 being slack for rounding, but no
    // more than the box has.
    return wrapped.height() <= std::min<qreal>(height(), metrics.lineSpacing() * _maxLines + 1);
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
    const qreal own = fittedPixelSize();
    // The group may answer with another size than the label's own, so the fit is tested again
    // before wrapping.
    _drawn = _group ? _group->sizeFor(this, own) : own;
    const QFont fitted = fontAt(_drawn);
    painter.setFont(fitted);
    painter.setPen(_color);
    if (_maxLines > 1 && fits(_drawn)) {
        painter.drawText(rect(), int(alignment()) | Qt::TextWordWrap, text());
        return;
    }
    const QString shown = QFontMetricsF(fitted).elidedText(text(), Qt::ElideRight, width());
    painter.drawText(rect(), int(alignment()) | Qt::TextSingleLine, shown);
}

void FittedLabel::hideEvent(QHideEvent *event)
{
    // A hidden label is no longer painted, so it leaves the group here; its next paint asks the
    // group again.
    QLabel::hideEvent(event);
    if (_group)
        _group->forget(this);
}
