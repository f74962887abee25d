/*
 * Paints a card with a slightly darker box inside it, the whole faded by one opacity effect.
 */
#include "tile_drag_placeholder.h"

#include "interface/theme/app_themes.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>

TileDragPlaceholder::TileDragPlaceholder(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tileDragPlaceholder"));
    // Mouse events pass through to the widgets beneath, as the placeholder lies over them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *effect = new QGraphicsOpacityEffect(this);
    effect->setOpacity(opacity);
    setGraphicsEffect(effect);
    resize(defaultSide, defaultSide);
}

void TileDragPlaceholder::paintEvent(QPaintEvent *)
{
    const QColor disabled = palette().color(QPalette::Disabled, QPalette::Button);
    QPainter painter(this);
    // The bottom 2 pixels stay free: at the default 80 by 80 the card is 80 by 78, the box 70 by
    // 68.
    const QRectF card = QRectF(rect()).adjusted(0, 0, 0, -2);
    Themes::paintCard(painter, card, disabled);
    QPainterPath inner;
    inner.addRoundedRect(card.adjusted(5, 5, -5, -5), 4, 4);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(inner, disabled.darker(105));
}
