#pragma once

#include <QHashFunctions>
#include <QList>
#include <QSizeF>
#include <QRectF>

#include <algorithm>
#include <cstdint>

// The size of a tile in grid cells.
struct TileSize
{
    int width = 0;
    int height = 0;
    friend bool operator==(const TileSize &, const TileSize &) = default;
};

// The top-left cell of a tile, counted from 0.
struct TilePosition
{
    int column = 0;
    int row = 0;
    friend bool operator==(const TilePosition &, const TilePosition &) = default;
};

inline size_t qHash(const TilePosition &position, size_t seed = 0) noexcept
{
    return qHash(position.column, seed) ^ qHash(position.row, seed);
}

// Which cells of the grid are taken, in 64-bit words: each word holds 64 / columns rows, cell
// (c, r) of a word is bit r * columns + c. Tiles are tested and merged a word at a time.
class TileLookupTable
{
public:
    explicit TileLookupTable(int columns) : _columns(std::clamp(columns, 1, 64)) {}

    // The table of one tile of this size at this position. A tile starting exactly on the first
    // row of a word is marked in the spare high bits of the word before as well, and a tile
    // reaching past a word is marked in the next one; no tile is taller than a word's rows.
    static TileLookupTable marking(int columns, TilePosition position, TileSize size);

    int rowsPerWord() const { return 64 / _columns; }
    // Every word from the first one, the leading empty words included.
    QList<std::uint64_t> words() const;

    // No word has a bit in common with the word of the same index in other.
    bool canMergeWithTable(const TileLookupTable &other) const;
    // ORs other's words into these, appending the words this table lacks.
    void mergeWithTable(const TileLookupTable &other);

private:
    int _columns;
    // The words from index _first on; the words before it are empty. A tile far down the grid
    // is then tested against the words it touches, not against every word above it.
    qsizetype _first = 0;
    QList<std::uint64_t> _words;
};

// Places tiles in list order, row by row, first fit from the place of the tile before (the
// search never moves back, so a hole it passed stays empty). Tile is any type with the fields
// `size`, `layoutSize` and `position`. A tile wider than the grid is cut to its width.
template<typename Tile>
void calculateTileLayout(QList<Tile *> &tiles, int columnCount)
{
    const int columns = std::clamp(columnCount, 1, 64);
    TileLookupTable occupied(columns);
    TilePosition cursor;
    for (Tile *tile : tiles) {
        const int asked = tile->size.width;
        // Two words hold any tile no taller than a word's rows; the catalog's tiles are far lower.
        const TileSize size{std::min(asked, columns), std::clamp(tile->size.height, 0, 64 / columns)};
        TileLookupTable candidate = TileLookupTable::marking(columns, cursor, size);
        while (!occupied.canMergeWithTable(candidate)) {
            if (asked + cursor.column < columns)
                ++cursor.column;
            else
                cursor = {0, cursor.row + 1};
            candidate = TileLookupTable::marking(columns, cursor, size);
        }
        occupied.mergeWithTable(candidate);
        tile->layoutSize = size;
        tile->position = cursor;
    }
}

// Cells and pixels of a laid-out grid: square cells, `spacing` between them and around them.
struct TileGeometry
{
    static constexpr qreal spacing = 10;

    qreal cell = 0;
    int columns = 1;
    int rows = 0;

    TileGeometry(qreal width, int columnCount, int rowCount);

    // Where a tile of this cell size at this position is drawn; no higher than maxHeight.
    QRectF rectOf(TilePosition position, TileSize size, qreal maxHeight) const;
    qreal height() const { return rows * cell + (rows + 1) * spacing; }

    // The rows the tiles take: the greatest bottom row over them.
    template<typename Tile>
    static int rowsOf(const QList<Tile *> &tiles)
    {
        int rows = 0;
        for (const Tile *tile : tiles)
            rows = std::max(rows, tile->position.row + tile->layoutSize.height);
        return rows;
    }
};

// Moves the dragged item in front of the target: out of the list, then in at the target's
// place in the shortened list. Nothing happens when either is missing or they are the same.
template<typename T, typename Key, typename KeyOf>
bool moveInFrontOf(QList<T> &items, const Key &dragged, const Key &target, KeyOf keyOf)
{
    const auto find = [&](const Key &key) {
        return std::find_if(items.begin(), items.end(), [&](const T &item) { return keyOf(item) == key; });
    };
    if (dragged == target || find(dragged) == items.end() || find(target) == items.end())
        return false;
    const auto from = find(dragged);
    T moved = std::move(*from);
    items.erase(from);
    items.insert(std::distance(items.begin(), find(target)), std::move(moved));
    return true;
}
