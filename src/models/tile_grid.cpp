/*
 * Keeps track of taken grid cells as bits and turns cells into pixels. calculateTileLayout()
 * builds a table with marking() for each place it tries, tests it with canMergeWithTable() and,
 * once it fits, adds it with mergeWithTable(). Tables that are compared or merged must have the
 * same column count, because it decides which bit stands for a cell.
 */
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
    // With 10 columns a word holds 6 rows: row 13 skips two words and leaves y at 1, while row 12
    // skips one and leaves y at 6.
    while (y > rows) {
        ++table._first; // an empty word
        y -= rows;
    }
    std::uint64_t mask = 0;
    // The limit of 64 keeps the shift defined, as a 64-bit value may not be shifted by 64 or more.
    for (int bit = position.column; bit < position.column + size.width && bit < 64; ++bit)
        mask |= std::uint64_t(1) << bit;

    std::uint64_t first = 0;
    for (int i = 0; i < size.height; ++i)
        first |= shifted(mask, n * (y + i));
    table._words.append(first);
    // With 4 columns (16 rows a word), a tile of height 2 on row 15 has one row here and one in
    // the next word.
    if (y + size.height > rows) {
        std::uint64_t second = 0;
        for (int j = 0; j < y + size.height - rows; ++j)
            second |= shifted(mask, n * j);
        table._words.append(second);
    }
    return table;
}

QList<std::uint64_t> TileLookupTable::words() const
{
    QList<std::uint64_t> all(_first, 0);
    all.append(_words);
    return all;
}

bool TileLookupTable::canMergeWithTable(const TileLookupTable &other) const
{
    // Only the words both tables may have bits in can share one.
    const qsizetype from = std::max(_first, other._first);
    const qsizetype to = std::min(_first + _words.size(), other._first + other._words.size());
    for (qsizetype i = from; i < to; ++i) {
        if (_words[i - _first] & other._words[i - other._first])
            return false;
    }
    return true;
}

void TileLookupTable::mergeWithTable(const TileLookupTable &other)
{
    if (other._words.isEmpty())
        return;
    // An empty table takes over the start of the other, so no zero words are stored in front of
    // it.
    if (_words.isEmpty())
        _first = other._first;
    if (other._first < _first) {
        _words.insert(0, _first - other._first, 0);
        _first = other._first;
    }
    for (qsizetype i = 0; i < other._words.size(); ++i) {
        const qsizetype at = other._first + i - _first;
        if (at < _words.size())
            _words[at] |= other._words[i];
        else {
            // Fills the gap up to the new word with empty words, so that a word's place still
            // gives its index.
            _words.resize(at, 0);
            _words.append(other._words[i]);
        }
    }
}

TileGeometry::TileGeometry(qreal width, int columnCount, int rowCount)
    : columns(std::max(columnCount, 1)), rows(std::max(rowCount, 0))
{
    // Four columns in a width of 430 have five gaps of 10, which leaves cells of 95. A width too
    // small for the gaps gives 0, not a negative size.
    cell = std::max<qreal>(0, (width - (columns + 1) * spacing) / columns);
}

QRectF TileGeometry::rectOf(TilePosition position, TileSize size, qreal maxHeight) const
{
    const qreal x = position.column * cell + (position.column + 1) * spacing;
    const qreal y = position.row * cell + (position.row + 1) * spacing;
    // A tile also covers the gaps between its own cells: two cells of 95 are 200 wide.
    const qreal width = size.width * cell + (size.width - 1) * spacing;
    const qreal height = std::min(maxHeight, size.height * cell + (size.height - 1) * spacing);
    return QRectF(x, y, width, height);
}
