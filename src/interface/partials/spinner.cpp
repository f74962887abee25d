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
    _timer.start();
}

void Spinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(_colour, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(QRectF(rect()).adjusted(2, 2, -2, -2), -_angle * 16, 270 * 16);
}
