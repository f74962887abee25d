#pragma once

#include <QWidget>

// What the finger carries while a tile is dragged: a card in the disabled colour with an inner
// box of the same colour, 5 in from its edges.
class TileDragPlaceholder : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal opacity = 0.8;
    static constexpr int defaultSide = 80; // for a tile that was never laid out

    explicit TileDragPlaceholder(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
