#pragma once

#include "infinite_animation.h"

#include <QToolButton>

// An icon button whose icon can turn endlessly, one turn per period, while a run it started
// is going on (the refresh controls of the device lists).
class RotatingIconButton : public QToolButton
{
    Q_OBJECT

public:
    explicit RotatingIconButton(const QIcon &icon, int periodMs = 2000, QWidget *parent = nullptr);

    void setRotating(bool rotating);
    bool isRotating() const { return _turn.isRunning(); }
    qreal angle() const { return _angle; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    EndlessTurn _turn;
    qreal _angle = 0;
};
