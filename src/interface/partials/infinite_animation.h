#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>

// An endless turn, one full turn per period, in steps of a coarse timer: a wait of minutes costs
// ten wake-ups a second, not one per screen frame. Each new angle is handed to onAngle.
class EndlessTurn
{
public:
    static constexpr int stepMs = 100;

    // owner: the context of the timer's calls (the widget that turns).
    EndlessTurn(int periodMs, QObject *owner, std::function<void(qreal)> onAngle);

    void start() { _timer.start(); }
    // The angle stays where it is.
    void stop() { _timer.stop(); }
    bool isRunning() const { return _timer.isActive(); }

private:
    QTimer _timer;
    qreal _step;
    qreal _angle = 0;
    std::function<void(qreal)> _onAngle;
};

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
    EndlessTurn _turn;
    qreal _angle = 0;
};
