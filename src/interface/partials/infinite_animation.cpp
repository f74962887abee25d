#include "infinite_animation.h"

#include <QPainter>
#include <QVBoxLayout>

InfiniteAnimation::InfiniteAnimation(QWidget *child, int periodMs, QWidget *parent) : QWidget(parent), _child(child)
{
    // The child is drawn turned by this widget, so it is kept off screen itself.
    _child->setParent(this);
    _child->setAttribute(Qt::WA_DontShowOnScreen);
    _child->show();
    setFixedSize(_child->sizeHint().expandedTo(QSize(24, 24)));
    _child->resize(size());
    _turn.setStartValue(0.0);
    _turn.setEndValue(360.0);
    _turn.setDuration(periodMs);
    _turn.setLoopCount(-1);
    connect(&_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        _angle = value.toReal();
        update();
    });
}

void InfiniteAnimation::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    _turn.start();
}

void InfiniteAnimation::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    _turn.stop();
}

void InfiniteAnimation::paintEvent(QPaintEvent *)
{
    const QPixmap picture = _child->grab();
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(_angle);
    painter.drawPixmap(QPointF(-picture.width() / picture.devicePixelRatio() / 2.0,
                               -picture.height() / picture.devicePixelRatio() / 2.0),
                       picture);
}
