#include "spinner.h"

#include <QPainter>

Spinner::Spinner(int diameter, QColor colour, QWidget *parent) : QWidget(parent), _colour(colour)
{
    setFixedSize(diameter, diameter);
    setAccessibleName(tr("Busy"));
    _timer.setInterval(30);
    connect(&_timer, &QTimer::timeout, this, [this] {
        _angle = (_angle + 12) % 360;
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
