#include "spinner.h"

#include "infinite_animation.h"

#include <QPainter>

Spinner::Spinner(int diameter, QColor colour, QWidget *parent) : QWidget(parent), _colour(colour)
{
    setFixedSize(diameter, diameter);
    setAccessibleName(tr("Busy"));
    // A coarse step: a long wait should not wake the program once per frame.
    _timer.setInterval(EndlessTurn::stepMs);
    connect(&_timer, &QTimer::timeout, this, [this] {
        _angle = (_angle + 36) % 360;
        update();
    });
}

// It turns only while it can be seen: a spinner left behind on a page that stopped waiting
// would otherwise wake the program thirty times a second for nothing.
void Spinner::showEvent(QShowEvent *)
{
    _timer.start();
}

void Spinner::hideEvent(QHideEvent *)
{
    _timer.stop();
}

void Spinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(_colour, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(QRectF(rect()).adjusted(2, 2, -2, -2), -_angle * 16, 270 * 16);
}
