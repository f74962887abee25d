#include "infinite_animation.h"

#include <QPainter>
#include <QVBoxLayout>

void setUpEndlessTurn(QVariantAnimation &turn, int periodMs, QObject *owner, std::function<void(qreal)> onAngle)
{
    turn.setStartValue(0.0);
    turn.setEndValue(360.0);
    turn.setDuration(periodMs);
    turn.setLoopCount(-1);
    QObject::connect(&turn, &QVariantAnimation::valueChanged, owner,
                     [onAngle = std::move(onAngle)](const QVariant &value) { onAngle(value.toReal()); });
}

InfiniteAnimation::InfiniteAnimation(QWidget *child, int periodMs, QWidget *parent) : QWidget(parent), _child(child)
{
    // The child is drawn turned by this widget, so it is kept off screen itself.
    _child->setParent(this);
    _child->setAttribute(Qt::WA_DontShowOnScreen);
    _child->show();
    setFixedSize(_child->sizeHint().expandedTo(QSize(24, 24)));
    _child->resize(size());
    setUpEndlessTurn(_turn, periodMs, this, [this](qreal angle) {
        _angle = angle;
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
