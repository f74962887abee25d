#pragma once

#include <QVariantAnimation>
#include <QWidget>

#include <functional>

// Prepares an endless turn: 0 to 360 degrees once per period, over and over; each new angle
// is handed to onAngle (with the owner as context).
void setUpEndlessTurn(QVariantAnimation &turn, int periodMs, QObject *owner, std::function<void(qreal)> onAngle);

// Turns its child continuously, one full turn per period, while it is shown.
class InfiniteAnimation : public QWidget
{
    Q_OBJECT

public:
    explicit InfiniteAnimation(QWidget *child, int periodMs = 2000, QWidget *parent = nullptr);

    qreal angle() const { return _angle; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *_child;
    QVariantAnimation _turn;
    qreal _angle = 0;
};
