/*
 * Keeps one box per tile and runs the state machine that moves a tile by pointer or keyboard. The
 * boxes pass their presses and keys in here; a non-empty _picked means that a move is under way,
 * and _byKeyboard tells which kind, so that the other kind of input is ignored until putDown. The
 * grid never reorders its boxes by itself: it asks the delegate whether a move is acceptable,
 * hands it the two keys, and shows a new order only when setTiles is called.
 */
#include "tile_grid_widget.h"

#include "interface/delegates/tile_draggable_delegate.h"
#include "tile_drag_placeholder.h"
#include "tile_draggable.h"
#include "tile_grid_layout.h"

#include <QApplication>

TileGridWidget::TileGridWidget(TileDraggableDelegate *delegate, QWidget *parent)
    : QWidget(parent), _delegate(delegate), _layout(new TileGridLayout(this)), _placeholder(new TileDragPlaceholder(this))
{
    setObjectName(QStringLiteral("tileGrid"));
    _placeholder->hide();
    _longPress.setSingleShot(true);
    _longPress.setInterval(longPressMs);
    // _pressed is a QPointer, so a box deleted during the wait reads as null here and nothing is
    // picked up.
    connect(&_longPress, &QTimer::timeout, this, [this] {
        if (_pressed)
            pickUp(_pressed);
    });
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

const TileGridWidget::Tiles &TileGridWidget::tiles() const
{
    return _layout->tiles();
}

int TileGridWidget::columnCount() const
{
    return _layout->columnCount();
}

void TileGridWidget::setTiles(Tiles tiles, int columnCount)
{
    QList<TileDraggable *> boxes;
    for (const std::shared_ptr<Tile> &tile : std::as_const(tiles)) {
        TileDraggable *box = boxFor(tile->key);
        // A box is reused only for the very same Tile object, since it holds on to the tile it was
        // made with.
        if (!box || box->tile() != tile) {
            if (box) {
                // Another tile under the same key: its box goes.
                _boxes.removeOne(box);
                _layout->removeWidget(box);
                // Deleted later, so that an event handler of the box that is still running can
                // finish first.
                box->deleteLater();
            }
            box = new TileDraggable(tile, _makeWidget ? _makeWidget(*tile) : nullptr, *this);
            _layout->addWidget(box);
            box->show();
        }
        boxes.append(box);
    }
    // What is left in the old list but not in the new one belongs to tiles that are no longer
    // shown.
    for (TileDraggable *box : std::as_const(_boxes)) {
        if (!boxes.contains(box)) {
            _layout->removeWidget(box);
            box->hide();
            box->deleteLater();
        }
    }
    _boxes = boxes;
    // The focus follows the tiles in the order they are shown.
    for (qsizetype i = 1; i < _boxes.size(); ++i)
        setTabOrder(_boxes[i - 1], _boxes[i]);
    // The list is moved away here, so the loops above must be done with it. The layout finds each
    // box by its tile's key, which is why the boxes are added first.
    _layout->setTiles(std::move(tiles), columnCount);
    // Boxes added above are stacked over their older siblings and would cover the placeholder.
    _placeholder->raise();
    updateGeometry();
}

TileDraggable *TileGridWidget::boxFor(const QString &key) const
{
    for (TileDraggable *box : _boxes) {
        if (box->key() == key)
            return box;
    }
    return nullptr;
}

QString TileGridWidget::keyShowing(const QWidget *content) const
{
    for (const TileDraggable *box : _boxes) {
        if (content && box->content() == content)
            return box->key();
    }
    return QString();
}

QList<TileDraggable *> TileGridWidget::boxes() const
{
    return _boxes;
}

bool TileGridWidget::isMovable(const QString &key) const
{
    // Movable means that at least one other tile would accept it as a drop, so a tile alone in the
    // grid is not.
    return _delegate && std::any_of(_boxes.begin(), _boxes.end(), [&](const TileDraggable *other) {
               return other->key() != key && _delegate->shouldAcceptMove(key, other->key());
           });
}

bool TileGridWidget::accepts(const QString &dragged, TileDraggable *target) const
{
    return target && _delegate && target->key() != dragged && _delegate->shouldAcceptMove(dragged, target->key());
}

void TileGridWidget::pressStarted(TileDraggable *box, QPoint position)
{
    // A second press while a tile is in hand must not replace the press position, which the
    // placeholder is placed by.
    if (!_picked.isEmpty())
        return;
    _pressed = box;
    _pressPosition = position;
    _longPress.start();
}

void TileGridWidget::pressMoved(TileDraggable *box, QPoint globalPosition)
{
    if (_picked.isEmpty()) {
        // Moving before the press is long enough is a scroll or a swipe, not a pick-up.
        if (_longPress.isActive() && box == _pressed
            && (box->mapFromGlobal(globalPosition) - _pressPosition).manhattanLength() >= QApplication::startDragDistance())
            _longPress.stop();
        return;
    }
    if (_byKeyboard || box->key() != _picked)
        return;
    // _pressPosition is in the box's coordinates, so the placeholder stays under the pointer where
    // it was gripped: pressed at (30, 20), with the pointer now at (200, 150) in the grid, it goes
    // to (170, 130).
    _placeholder->move(mapFromGlobal(globalPosition) - _pressPosition);
    TileDraggable *target = boxAt(globalPosition);
    hover(accepts(_picked, target) ? target : nullptr);
}

void TileGridWidget::pressEnded(TileDraggable *box, QPoint globalPosition)
{
    // A release before the time is up stops the timer, so a short press picks nothing up.
    _longPress.stop();
    _pressed.clear();
    if (_picked.isEmpty() || _byKeyboard || box->key() != _picked)
        return;
    TileDraggable *target = boxAt(globalPosition);
    // Both keys are copied before putDown, which clears _picked, and the move comes last because
    // it may lead to other boxes.
    const QString dragged = _picked;
    const QString targetKey = accepts(dragged, target) ? target->key() : QString();
    putDown();
    if (!targetKey.isEmpty())
        _delegate->moveTiles(dragged, targetKey);
}

bool TileGridWidget::keyPressed(TileDraggable *box, int key)
{
    if (_picked.isEmpty()) {
        if (key != Qt::Key_Space || !isMovable(box->key()))
            return false;
        // Set before pickUp, which shows the placeholder only for a pointer move.
        _byKeyboard = true;
        pickUp(box);
        return true;
    }
    if (!_byKeyboard || box->key() != _picked)
        return false;
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        putDown();
        box->setFocus();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down: {
        const qsizetype index = _boxes.indexOf(box);
        const bool back = key == Qt::Key_Left || key == Qt::Key_Up;
        const qsizetype other = back ? index - 1 : index + 1;
        // At either end the key still counts as handled, so it does not go on to move something
        // else, such as the focus.
        if (other < 0 || other >= _boxes.size())
            return true;
        // One place back: in front of the one before. One place on: the one after in front of it.
        const QString dragged = back ? box->key() : _boxes[other]->key();
        // With A, B, C and B in hand, Left puts B in front of A, giving B, A, C; Right puts C in
        // front of B, giving A, C, B. The delegate is therefore asked about C, not B, when moving
        // on.
        const QString target = back ? _boxes[other]->key() : box->key();
        if (_delegate && _delegate->shouldAcceptMove(dragged, target)) {
            _delegate->moveTiles(dragged, target);
            // Looked up again by key, since the move may have replaced the box. _picked stays set,
            // so the next arrow key carries on.
            if (TileDraggable *moved = boxFor(_picked)) {
                moved->setFocus();
                moved->setLook(TileDraggable::Look::origin);
            }
        }
        return true;
    }
    default: return false;
    }
}

void TileGridWidget::pickUp(TileDraggable *box)
{
    _picked = box->key();
    box->setLook(TileDraggable::Look::origin);
    if (!_byKeyboard) {
        // The layout fills in pixelSize when it places the tile; before that the default side is
        // used.
        const QSizeF size = box->tile()->pixelSize.value_or(
            QSizeF(TileDragPlaceholder::defaultSide, TileDragPlaceholder::defaultSide));
        _placeholder->resize(size.toSize());
        _placeholder->move(box->pos());
        _placeholder->raise();
        _placeholder->show();
    }
    emit pickedChanged(_picked);
}

void TileGridWidget::putDown()
{
    // The target loses its look first; the picked box is then found by _picked, which must not be
    // cleared before that.
    hover(nullptr);
    if (TileDraggable *box = boxFor(_picked))
        box->setLook(TileDraggable::Look::normal);
    _placeholder->hide();
    _picked.clear();
    _byKeyboard = false;
    emit pickedChanged(_picked);
}

void TileGridWidget::hover(TileDraggable *target)
{
    // Moves within one box end here, so its look is set once and not on each pointer event.
    if (_target == target)
        return;
    if (_target)
        _target->setLook(TileDraggable::Look::normal);
    _target = target;
    if (_target)
        _target->setLook(TileDraggable::Look::target);
}

TileDraggable *TileGridWidget::boxAt(QPoint globalPosition) const
{
    const QPoint point = mapFromGlobal(globalPosition);
    for (TileDraggable *box : _boxes) {
        // The picked tile's own box can be found too; accepts turns it down. Between two tiles
        // there is no box and so no target.
        if (box->geometry().contains(point))
            return box;
    }
    return nullptr;
}
