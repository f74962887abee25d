#pragma once

#include "service/tile.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class CornerOverlay;
class QGraphicsOpacityEffect;
class TileGridWidget;

// The box of one tile in the grid: the widget that shows the tile, with, on a combined dashboard, the corner
// mark over it. It is what the user picks up, and also where a dragged tile may be dropped; its
// opacity tells which: 0.2 for the place of the tile in the user's hand, 0.6 for the tile it
// would be put in front of.
class TileDraggable : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal originOpacity = 0.2;
    static constexpr qreal targetOpacity = 0.6;

    enum class Look { normal, origin, target };

    // content: the widget that shows the tile; the box takes it over.
    TileDraggable(std::shared_ptr<Tile> tile, QWidget *content, TileGridWidget &grid);

    const std::shared_ptr<Tile> &tile() const { return _tile; }
    QWidget *content() const { return _content; }
    const QString &key() const { return _tile->key; }
    // The tile widget's own name, the title of the tile, with the value it shows when it has one.
    QString title() const;

    void setLook(Look look);
    Look look() const { return _look; }
    // Names the tile and its place for a screen reader; picked: the user is moving it.
    void describe(int row, int column, bool picked);
    // Names it for the place its tile holds now (after a layout, a move, a new value).
    void describePlace();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    std::shared_ptr<Tile> _tile;
    QPointer<QWidget> _content;
    TileGridWidget &_grid;
    QPointer<CornerOverlay> _corner;
    QGraphicsOpacityEffect *_opacity;
    QWidget *_ring;
    Look _look = Look::normal;
};
