#pragma once

#include "service/tile.h"

#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class TileDraggable;
class TileDraggableDelegate;
class TileDragPlaceholder;
class TileGridLayout;

// The tiles of a dashboard in their grid, and the moving of them: a long press picks a tile up
// (mouse or touch), the placeholder follows the pointer, and letting go over another tile puts
// the picked one in front of it. From the keyboard: Space picks the focused tile up, the arrow
// keys move it one place back or on, Space, Enter or Escape put it down.
class TileGridWidget : public QWidget
{
    Q_OBJECT

public:
    using Tiles = QList<std::shared_ptr<Tile>>;
    // Makes the widget that shows a tile; it goes into the tile's box, once per box.
    using WidgetMaker = std::function<QWidget *(const Tile &)>;
    static constexpr int longPressMs = 500;

    explicit TileGridWidget(TileDraggableDelegate *delegate, QWidget *parent = nullptr);

    void setWidgetMaker(WidgetMaker maker) { _makeWidget = std::move(maker); }
    // Shows these tiles in this order; boxes of tiles that stay are kept (with their focus).
    void setTiles(Tiles tiles, int columnCount);
    const Tiles &tiles() const;
    int columnCount() const;
    TileGridLayout *gridLayout() const { return _layout; }
    TileDraggable *boxFor(const QString &key) const;
    // The key of the tile whose box shows this widget; "" when none does.
    QString keyShowing(const QWidget *content) const;
    // The boxes in display order.
    QList<TileDraggable *> boxes() const;

    // The tile in the user's hand, by pointer or keyboard; "" when none.
    const QString &pickedKey() const { return _picked; }
    TileDragPlaceholder *placeholder() const { return _placeholder; }
    // Whether the tile of this key can be moved at all (device tiles cannot).
    bool isMovable(const QString &key) const;

    // From the boxes.
    void pressStarted(TileDraggable *box, QPoint position);
    void pressMoved(TileDraggable *box, QPoint globalPosition);
    void pressEnded(TileDraggable *box, QPoint globalPosition);
    bool keyPressed(TileDraggable *box, int key);

signals:
    // A tile was picked up or put down (for a status line or a screen reader).
    void pickedChanged(const QString &key);

private:
    void pickUp(TileDraggable *box);
    void putDown();
    void hover(TileDraggable *target);
    TileDraggable *boxAt(QPoint globalPosition) const;
    bool accepts(const QString &dragged, TileDraggable *target) const;

    TileDraggableDelegate *_delegate;
    WidgetMaker _makeWidget;
    TileGridLayout *_layout;
    QList<TileDraggable *> _boxes;
    QTimer _longPress;
    QPointer<TileDraggable> _pressed;
    QPoint _pressPosition;
    QString _picked;
    bool _byKeyboard = false;
    QPointer<TileDraggable> _target;
    TileDragPlaceholder *_placeholder;
};
