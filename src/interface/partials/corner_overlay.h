#pragma once

#include <QColor>
#include <QWidget>

// The letter in the bottom-left corner of a tile on a combined dashboard: a right triangle a
// quarter of the cell wide with the label on it.
class CornerOverlay : public QWidget
{
    Q_OBJECT

public:
    CornerOverlay(QString label, QColor colour, qreal cellSize, QWidget *parent = nullptr);

    qreal side() const { return _cellSize / 4; }
    // The mark follows the cell of its tile as the grid is laid out anew.
    void setCellSize(qreal cellSize);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    QColor _colour;
    qreal _cellSize;
};
