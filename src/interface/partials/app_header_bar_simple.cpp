/*
 * Paints a logo bar entirely by hand, with no child widgets, so the panel and the logo are worked
 * out from the current size on each paint. The height comes from
 * AppHeaderBar::preferredHeightInContext, read when the bar is shown and again on each resize of
 * its window. The event filter set in showEvent is what ties the two together.
 */
#include "app_header_bar_simple.h"

#include "app_header_bar.h"
#include "interface/theme/app_themes.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

AppHeaderBarSimple::AppHeaderBarSimple(QWidget *parent)
    : QWidget(parent), _logo(QStringLiteral(":/assets/tervane-logo-color.svg"))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Tervane"));
}

QSize AppHeaderBarSimple::sizeHint() const
{
    return {400, AppHeaderBar::preferredHeightInContext(this)};
}

void AppHeaderBarSimple::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The bar's own resize events do not tell of a new window height class, so the window is
    // watched. Installing the same filter on a later show does not make it run twice.
    window()->installEventFilter(this);
    setFixedHeight(AppHeaderBar::preferredHeightInContext(this));
}

bool AppHeaderBarSimple::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window() && event->type() == QEvent::Resize)
        setFixedHeight(AppHeaderBar::preferredHeightInContext(this));
    return QWidget::eventFilter(watched, event);
}

void AppHeaderBarSimple::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), ColorConstants::primary);

    // The white panel: 50 in from the sides, 5 above the bottom, bottom corners rounded (35).
    const QRectF panel(50, 0, width() - 100, height() - 5);
    // A bar 100 wide or less has no room for the panel and shows only the colour.
    if (panel.width() <= 0 || panel.height() <= 0)
        return;
    // Half the shorter side is the limit, so that the two curves never overlap: a panel 300 by 50
    // gets 25 instead of 35.
    const qreal radius = std::min<qreal>(35, std::min(panel.width(), panel.height()) / 2);
    QPainterPath shape;
    shape.moveTo(panel.topLeft());
    shape.lineTo(panel.topRight());
    shape.lineTo(panel.right(), panel.bottom() - radius);
    shape.quadTo(panel.bottomRight(), QPointF(panel.right() - radius, panel.bottom()));
    shape.lineTo(panel.left() + radius, panel.bottom());
    shape.quadTo(panel.bottomLeft(), QPointF(panel.left(), panel.bottom() - radius));
    shape.closeSubpath();
    painter.fillPath(shape, Qt::white);

    // The logo: at most 60 high, 30 in from the panel's sides, kept in proportion.
    const QSizeF logoSize = _logo.defaultSize();
    if (!_logo.isValid() || logoSize.isEmpty())
        return;
    // A bar 65 high has a panel of 60 and so a logo of at most 48.
    const qreal maxHeight = std::min<qreal>(60, panel.height() - 12);
    const qreal maxWidth = panel.width() - 60;
    const qreal scale = std::min(maxHeight / logoSize.height(), maxWidth / logoSize.width());
    // Reached when the panel is 60 wide or less, as the side margins then use up all its width.
    if (scale <= 0)
        return;
    const QSizeF size = logoSize * scale;
    _logo.render(&painter, QRectF(panel.center() - QPointF(size.width() / 2, size.height() / 2), size));
}
