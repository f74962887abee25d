/*
 * Turns a widget by painting a rotated picture of it. A timer advances the angle and hands it to
 * the widget, which stores it and asks for a repaint. Showing and hiding start and stop the timer,
 * so a hidden widget costs no wake-ups and goes on from its last angle.
 */
#include "infinite_animation.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <QVBoxLayout>

// A period of 2000 ms gives 18 degrees a step. The lower bound on the period prevents a division
// by zero.
EndlessTurn::EndlessTurn(int periodMs, QObject *owner, std::function<void(qreal)> onAngle)
    : _step(360.0 * stepMs / std::max(periodMs, stepMs)), _onAngle(std::move(onAngle))
{
    _timer.setInterval(stepMs);
    QObject::connect(&_timer, &QTimer::timeout, owner, [this] {
        _angle = std::fmod(_angle + _step, 360.0);
        _onAngle(_angle);
    });
}

InfiniteAnimation::InfiniteAnimation(QWidget *child, int periodMs, QWidget *parent)
    : QWidget(parent), _child(child), _turn(periodMs, this, [this](qreal angle) {
          _angle = angle;
          update();
      })
{
    // The child is drawn turned by this widget, so it is kept off screen itself.
    _child->setParent(this);
    // The child counts as shown and can be grabbed, yet never appears unturned beneath the
    // picture.
    _child->setAttribute(Qt::WA_DontShowOnScreen);
    _child->show();
    setFixedSize(_child->sizeHint().expandedTo(QSize(24, 24)));
    _child->resize(size());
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
    // Grabbed anew for each paint, so changes in the child show up.
    const QPixmap picture = _child->grab();
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(_angle);
    // The origin is now the centre, so the picture starts half its size up and left. Its size is
    // in device pixels: 48 at a ratio of 2 are 24 here, giving -12.
    painter.drawPixmap(QPointF(-picture.width() / picture.devicePixelRatio() / 2.0,
                               -picture.height() / picture.devicePixelRatio() / 2.0),
                       picture);
}
