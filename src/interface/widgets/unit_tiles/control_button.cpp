/*
 * Paints a raised button with a state dot and passes the same state to tooltips and screen
 * readers. The owner pushes in three independent facts: active, pending and refused. Active is
 * kept as the base class's checked state, the other two in fields that are put into words in one
 * place. The dot's rectangle follows from the height alone, and both the label's position and the
 * painting are derived from it.
 */
#include "control_button.h"

#include "interface/partials/fitted_label.h"
#include "interface/theme/app_themes.h"
#include "unit_button_accessible.h"

#include <QKeyEvent>
#include <QPen>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr qreal cornerRadius = 2;
constexpr qreal labelSize = 14;
constexpr qreal smallestLabelSize = 6;

} // namespace

ControlButton::ControlButton(const QString &label, LabelAlignment alignment, TextSizeGroup *sizes, QWidget *parent)
    : QAbstractButton(parent), _label(new FittedLabel(labelSize, smallestLabelSize, this)), _alignment(alignment)
{
    UnitButtonAccessible::install();
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    // The painting never uses the button's own text, since the child label shows it. It must still
    // be set: the tooltip is built from it, and the panel reads it back as the button's label.
    setText(label);
    setAccessibleName(label);
    setToolTip(label);
    _label->setText(label);
    _label->setAlignment((alignment == LabelAlignment::left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    // The label covers most of the button, so mouse events have to pass through it for the button
    // to be pressed.
    _label->setAttribute(Qt::WA_TransparentForMouseEvents);
    _label->setSizeGroup(sizes);
}

// Sets the checked state directly, as a click leaves it alone here. That emits toggled but not
// clicked, so showing the unit's state does not start the action connected to clicked.
void ControlButton::setActive(bool active)
{
    if (active == isChecked())
        return;
    setChecked(active);
    update();
}

void ControlButton::setPending(bool pending)
{
    if (pending == _pending)
        return;
    _pending = pending;
    describe();
}

void ControlButton::setRefusal(const QString &refusal)
{
    if (refusal == _refusal)
        return;
    _refusal = refusal;
    describe();
}

// A refusal takes precedence over waiting in the description, and is the only one of the two that
// the tooltip adds to the label. Each change of either has to come through here, or the spoken
// text and the picture would differ.
void ControlButton::describe()
{
    const QString waiting = _pending ? tr("Waiting for the unit") : QString();
    setAccessibleDescription(_refusal.isEmpty() ? waiting : _refusal);
    setToolTip(_refusal.isEmpty() ? text() : tr("%1: %2").arg(text(), _refusal));
    update();
}

QRectF ControlButton::dotRect() const
{
    const qreal diameter = height() / 3.0;
    return QRectF(diameter / 2, (height() - diameter) / 2, diameter, diameter);
}

QSize ControlButton::sizeHint() const
{
    return QSize(120, 28);
}

void ControlButton::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    // The label starts after the dot's place, with the same gap at the end.
    const QRectF dot = dotRect();
    // At 120 x 28 the dot is 9.33 wide and spans 4.67 to 14, so the label starts at 19 and is 96
    // wide. The limits at 0 keep a very small button from giving it a negative size.
    const int start = qCeil(dot.right() + dot.width() / 2);
    _label->setGeometry(start, 1, std::max(0, width() - start - qCeil(dot.width() / 2)), std::max(0, height() - 2));
}

void ControlButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        animateClick();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void ControlButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Raised: a soft shadow under the body, which darkens a little while held down.
    const QRectF body = QRectF(rect()).adjusted(1, 0.5, -1, -2);
    QPainterPath shadow;
    shadow.addRoundedRect(body.translated(0, isDown() ? 0.5 : 1.5), cornerRadius, cornerRadius);
    painter.fillPath(shadow, QColor(0, 0, 0, isDown() ? 40 : 70));
    QPainterPath outline;
    outline.addRoundedRect(body, cornerRadius, cornerRadius);
    painter.fillPath(outline, isDown() ? ColorConstants::neutral : QColor(Qt::white));
    if (hasFocus()) {
        painter.setPen(QPen(ColorConstants::primary, 2));
        painter.drawPath(outline);
    }
    const QRectF dot = dotRect();
    if (isActive()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(dotColour));
        painter.drawEllipse(dot);
    }
    if (_pending || !_refusal.isEmpty()) {
        // The ring is drawn over the dot, so a button can show both. Moving it in by half the
        // pen's width keeps its outer edge on the dot's edge; the pen is never thinner than 1.5.
        const qreal ring = std::max(1.5, dot.width() / 5);
        painter.setPen(QPen(_refusal.isEmpty() ? ColorConstants::grey : ColorConstants::error, ring));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(dot.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));
    }
}
