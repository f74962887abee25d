/*
 * Computes a grid of equal tiles from the available width alone. heightForWidth and setGeometry
 * both take their margins from marginsAt and their tile size from geometryFor, so the height
 * reported to Qt matches the rows placed later; a change to one must be made in the other.
 */
#include "device_grid_layout.h"

#include <cmath>

// For 620 the quotient is 630 / 210 = 3 columns of 200; for 621 it rounds up to 4 columns of
// 147.75. Widths below 1 count as 1.
DeviceGridLayout::Geometry DeviceGridLayout::geometryFor(int width)
{
    Geometry geometry;
    const int usable = std::max(width, 1);
    // n columns fit tiles of at most maxTileWidth when n * max + (n - 1) * spacing >= width.
    geometry.columns = std::max(1, static_cast<int>(std::ceil(double(usable + spacing) / (maxTileWidth + spacing))));
    geometry.tileWidth = (usable - spacing * (geometry.columns - 1)) / double(geometry.columns);
    geometry.tileHeight = geometry.tileWidth / widthToHeight;
    return geometry;
}

DeviceGridLayout::DeviceGridLayout(QWidget *parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

// QLayout does not delete its items, so the layout that holds them must.
DeviceGridLayout::~DeviceGridLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void DeviceGridLayout::addItem(QLayoutItem *item)
{
    _items.append(item);
}

// The null for an index out of range is what ends the destructor's loop.
QLayoutItem *DeviceGridLayout::takeAt(int index)
{
    return index >= 0 && index < _items.size() ? _items.takeAt(index) : nullptr;
}

QSize DeviceGridLayout::sizeHint() const
{
    const int width = 3 * maxTileWidth + 2 * spacing;
    return {width, heightForWidth(width)};
}

QSize DeviceGridLayout::minimumSize() const
{
    return {maxTileWidth / 2, 0};
}

// With a right margin of 20 and 600 without a bar, a width of 588 leaves a margin of 8, so the
// tiles keep their width.
QMargins DeviceGridLayout::marginsAt(int width) const
{
    QMargins margins = contentsMargins();
    if (_widthWithoutScrollBar)
        margins.setRight(std::max(0, margins.right() - std::max(0, _widthWithoutScrollBar() - width)));
    return margins;
}

int DeviceGridLayout::heightForWidth(int width) const
{
    const QMargins margins = marginsAt(width);
    if (_items.isEmpty())
        return margins.top() + margins.bottom();
    const Geometry geometry = geometryFor(width - margins.left() - margins.right());
    // Rounds up, so a part-filled row counts: 7 items in 3 columns give 9 / 3 = 3 rows.
    const int rows = static_cast<int>((_items.size() + geometry.columns - 1) / geometry.columns);
    return qCeil(rows * geometry.tileHeight + (rows - 1) * spacing) + margins.top() + margins.bottom();
}

void DeviceGridLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QRect area = rect.marginsRemoved(marginsAt(rect.width()));
    const Geometry geometry = geometryFor(area.width());
    for (int i = 0; i < _items.size(); ++i) {
        const int row = i / geometry.columns;
        const int column = i % geometry.columns;
        // Positions stay fractional until each cell is rounded, so rounding errors do not add up
        // along a row.
        const QRectF cell(area.x() + column * (geometry.tileWidth + spacing), area.y() + row * (geometry.tileHeight + spacing),
                          geometry.tileWidth, geometry.tileHeight);
        _items[i]->setGeometry(cell.toRect());
    }
}
