#pragma once

#include <QTimer>
#include <QWidget>

// A turning circular progress mark, for waits without a known end.
class Spinner : public QWidget
{
    Q_OBJECT

public:
    explicit Spinner(int diameter = 32, QColor colour = QColor(0x1B, 0x2F, 0x7F), QWidget *parent = nullptr);
    bool isTurning() const { return _timer.isActive(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTimer _timer;
    QColor _colour;
    int _angle = 0;
};
