#pragma once

#include <QAbstractButton>

// The on/off switch of a unit's base ventilation: a track with a sliding knob. Screen readers
// hear its name and its checked state.
class BaseVentilationSwitch : public QAbstractButton
{
    Q_OBJECT

public:
    explicit BaseVentilationSwitch(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
