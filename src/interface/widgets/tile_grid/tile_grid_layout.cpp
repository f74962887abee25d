/*
 * Turns a list of tiles and a column count into the rectangles of their boxes, the height
 * following from the width. setTiles only stores the two and invalidates; Qt then asks
 * heightForWidth, which goes through getSize, and hands the final rectangle to setGeometry. Both
 * run calculateTileLayout over the shared Tile objects themselves, not over copies.
 */
#include "tile_grid_layout.h"

#include "tile_draggable.h"

#include <QWidget>

namespace {

QList<Tile *> raw(const TileGridLayout::Tiles &tiles)
{
    QList<Tile *> pointers;
    pointers.reserve(tiles.size());
    for (const std::shared_ptr<Tile> &tile : tiles)
        pointers.append(tile.get());
    return pointers;
}

} // namespace

TileGridLayout::TileGridLayout(QWidget *parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

TileGridLayout::~TileGridLayout()
{
    // takeAt gives nullptr once the list is empty, which ends the loop. The layout owns its items,
    // but deleting one leaves the widget in it to its parent.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

bool TileGridLayout::shouldRelayout(const Tiles &tiles, int columnCount) const
{
    // The lists compare by shared pointer, so a tile changed in place still counts as the same
    // tile.
    return columnCount != _columns || tiles != _tiles;
}

void TileGridLayout::setTiles(Tiles tiles, int columnCount)
{
    if (!shouldRelayout(tiles, columnCount))
        return;
    _tiles = std::move(tiles);
    _columns = std::max(1, columnCount);
    invalidate();
}

QSize TileGridLayout::getSize(int width) const
{
    QList<Tile *> tiles = raw(_tiles);
    calculateTileLayout(tiles, _columns);
    const TileGeometry geometry(width, _columns, TileGeometry::rowsOf(tiles));
    return QSize(width, qCeil(geometry.height()));
}

void TileGridLayout::addItem(QLayoutItem *item)
{
    _items.append(item);
}

QLayoutItem *TileGridLayout::takeAt(int index)
{
    return index >= 0 && index < _items.size() ? _items.takeAt(index) : nullptr;
}

QSize TileGridLayout::sizeHint() const
{
    return QSize(400, heightForWidth(400));
}

QSize TileGridLayout::minimumSize() const
{
    return QSize(0, 0);
}

int TileGridLayout::heightForWidth(int width) const
{
    return getSize(width).height();
}

QLayoutItem *TileGridLayout::itemFor(const QString &key) const
{
    for (QLayoutItem *item : _items) {
        if (item->widget() && item->widget()->property(keyProperty).toString() == key)
            return item;
    }
    return nullptr;
}

void TileGridLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    QList<Tile *> tiles = raw(_tiles);
    calculateTileLayout(tiles, _columns);
    const TileGeometry geometry(rect.width(), _columns, TileGeometry::rowsOf(tiles));
    for (Tile *tile : std::as_const(tiles)) {
        const QRectF place = geometry.rectOf(tile->position, tile->layoutSize, rect.height());
        // Set even for a tile that has no item, and with the fractions that the box's own
        // rectangle loses.
        tile->pixelSize = place.size();
        QLayoutItem *item = itemFor(tile->key);
        if (!item)
            continue;
        // Rounds outward to whole pixels: a left edge of 10.5 and a width of 100.2 span 10 to 111,
        // so 101.
        item->setGeometry(place.translated(rect.topLeft()).toAlignedRect());
        // A tile can change its place in the grid without moving on screen (another column
        // count of the same width): its spoken place follows the grid, not the pixels.
        if (auto *box = qobject_cast<TileDraggable *>(item->widget()))
            box->describePlace();
    }
}
