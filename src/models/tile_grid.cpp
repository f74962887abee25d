#include "tile_grid.h"

namespace {

// value << shift, where bits pushed past bit 63 are lost (a shift of 64 or more leaves none).
std::uint64_t shifted(std::uint64_t value, int shift)
{
    return shift >= 64 ? 0 : value << shift;
}

} // namespace

TileLookupTable TileLookupTable::marking(int columns, TilePosition position, TileSize size)
{
    TileLookupTable table(columns);
    const int n = table._columns;
    const int rows = table.rowsPerWord();
    int y = position.row;
    while (y > rows) {
        table._words.append(0);
        y -= rows;
    }
    std::uint64_t mask = 0;
    for (int bit = position.column; bit < position.column + size.width && bit < 64; ++bit)
        mask |= std::uint64_t(1) << bit;

    std::uint64_t first = 0;
    for (int i = 0; i < size.height; ++i)
        first |= shifted(mask, n * (y + i));
    table._words.append(first);
    if (y + size.height > rows) {
        std::uint64_t second = 0;
        for (int j = 0; j < y + size.height - rows; ++j)
            second |= shifted(mask, n * j);
        table._words.append(second);
    }
    return table;
}

bool TileLookupTable::canMergeWithTable(const TileLookupTable &other) const
{
    const qsizetype common = std::min(_words.size(), other._words.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (_words[i] & other._words[i])
            return false;
    }
    return true;
}

void TileLookupTable::mergeWithTable(const TileLookupTable &other)
{
    for (qsizetype i = 0; i < other._words.size(); ++i) {
        if (i < _words.size())
            _words[i] |= other._words[i];
        else
            _words.append(other._words[i]);
    }
}

TileGeometry::TileGeometry(qreal width, int columnCount, int rowCount)
    : columns(std::max(columnCount, 1)), rows(std::max(rowCount, 0))
{
    cell = std::max<qreal>(0, (width - (columns + 1) * spacing) / columns);
}

QRectF TileGeometry::rectOf(TilePosition position, TileSize size, qreal maxHeight) const
{
    const qreal x = position.column * cell + (position.column + 1) * spacing;
    const qreal y = position.row * cell + (position.row + 1) * spacing;
    const qreal width = size.width * cell + (size.width - 1) * spacing;
    const qreal height = std::min(maxHeight, size.height * cell + (size.height - 1) * spacing);
    return QRectF(x, y, width, height);
}
