/*
 * Checks the steps that bring dashboard tiles onto the screen, without any widgets. Packing turns
 * a list of tile sizes and a column count into grid positions; the geometry then turns positions
 * into pixel rectangles. The occupancy table, which keeps one bit per cell in 64-bit words, is
 * also tested directly, because rows that fall on a word boundary are easy to get wrong.
 * Reordering is tested on plain strings.
 */
#include "models/tile_grid.h"

#include <QTest>

// The packing of dashboard tiles into the grid, the occupancy words and the moves.
class TestTileGrid : public QObject
{
    Q_OBJECT

private slots:
    void packing_data();
    void packing();
    void rowOnAWordBoundaryIsMarkedInBothWords();
    void geometry();
    void emptyGridIsTheSpacingHigh();
    void moves_data();
    void moves();
};

namespace {

// The members the layout works with: it reads size and fills in layoutSize and position.
struct TestTile
{
    TileSize size;
    TileSize layoutSize;
    TilePosition position;
};

using Sizes = QList<TileSize>;
using Positions = QList<TilePosition>;

} // namespace

// Lets these types, and lists of them, be columns of a data table.
Q_DECLARE_METATYPE(TileSize)
Q_DECLARE_METATYPE(TilePosition)

namespace QTest {
// Makes a failed QCOMPARE print the position. Qt Test frees the returned text with delete[], which
// is why it comes from qstrdup().
template<>
char *toString(const TilePosition &position)
{
    return qstrdup(QStringLiteral("(%1, %2)").arg(position.column).arg(position.row).toUtf8().constData());
}
} // namespace QTest

void TestTileGrid::packing_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<Sizes>("sizes");
    QTest::addColumn<Positions>("positions");

    // The second 2x1 does not fit into column 3 of row 0 and goes to row 1. The 1x1 after it lands
    // at (2, 1) and not in the hole at (3, 0): tiles keep their order and packing does not go
    // back.
    QTest::newRow("a passed hole stays empty") << 4 << Sizes{{1, 1}, {2, 1}, {2, 1}, {1, 1}, {1, 1}}
                                               << Positions{{0, 0}, {1, 0}, {0, 1}, {2, 1}, {3, 1}};
    QTest::newRow("2 columns: a 2x1 takes a row") << 2 << Sizes{{1, 1}, {2, 1}} << Positions{{0, 0}, {0, 1}};
    QTest::newRow("4 columns: beside the device tile") << 4 << Sizes{{1, 1}, {2, 1}} << Positions{{0, 0}, {1, 0}};
    QTest::newRow("4 columns: two 2x1 share a row") << 4 << Sizes{{2, 1}, {2, 1}} << Positions{{0, 0}, {2, 0}};
    // The last 2x1 starts at column 2 of row 1 because the 2x2 still covers columns 0 and 1 there.
    QTest::newRow("8 columns") << 8 << Sizes{{2, 2}, {4, 1}, {2, 1}, {2, 1}, {8, 1}}
                               << Positions{{0, 0}, {2, 0}, {6, 0}, {2, 1}, {0, 2}};
    // A width of 6 is cut to the 4 columns, so the tile fills row 0 and the next one starts row 1.
    QTest::newRow("too wide: first tile") << 4 << Sizes{{6, 1}, {1, 1}} << Positions{{0, 0}, {0, 1}};
    QTest::newRow("too wide: a new row") << 4 << Sizes{{1, 1}, {6, 1}} << Positions{{0, 0}, {0, 1}};

    // 4 columns hold 16 rows a word: fifteen full rows, then 2x2 tiles across the boundary.
    Sizes across(15, TileSize{4, 1});
    Positions acrossAt;
    for (int row = 0; row < 15; ++row)
        acrossAt.append({0, row});
    // The 2x2 tiles cover row 15, the last of the first word, and row 16, the first of the second.
    // Side by side they fill both rows, so the 1x1 goes to row 17.
    across << TileSize{2, 2} << TileSize{2, 2} << TileSize{1, 1};
    acrossAt << TilePosition{0, 15} << TilePosition{2, 15} << TilePosition{0, 17};
    QTest::newRow("across the first word") << 4 << across << acrossAt;

    // 8 columns hold 8 rows a word: twenty rows fill three words.
    Sizes rows(20, TileSize{8, 1});
    Positions rowsAt;
    for (int row = 0; row < 20; ++row)
        rowsAt.append({0, row});
    QTest::newRow("more rows than a word") << 8 << rows << rowsAt;
}

void TestTileGrid::packing()
{
    QFETCH(int, columns);
    QFETCH(Sizes, sizes);
    QFETCH(Positions, positions);

    QList<TestTile> storage;
    for (const TileSize &size : sizes)
        storage.append({size, {}, {}});
    // The pointers are taken only once storage is complete, since appending can move its elements.
    QList<TestTile *> tiles;
    for (TestTile &tile : storage)
        tiles.append(&tile);
    calculateTileLayout(tiles, columns);
    for (qsizetype i = 0; i < tiles.size(); ++i) {
        QCOMPARE(tiles[i]->position, positions[i]);
        // Only the width is limited by the grid; the height is passed on unchanged.
        QCOMPARE(tiles[i]->layoutSize.width, std::min(sizes[i].width, columns));
        QCOMPARE(tiles[i]->layoutSize.height, sizes[i].height);
    }
}

void TestTileGrid::rowOnAWordBoundaryIsMarkedInBothWords()
{
    // 6 columns: 10 rows a word in bits 0-59. Row 10 is the spare bits 60-63 of the first word
    // and row 0 of the second.
    const TileLookupTable onBoundary = TileLookupTable::marking(6, {1, 10}, {1, 1});
    // Column 1 of row 10 is bit 60 + 1 in the first word and bit 1 in the second.
    QCOMPARE(onBoundary.words(), (QList<std::uint64_t>{std::uint64_t(1) << 61, std::uint64_t(1) << 1}));
    // Row 11 is in the second word only.
    const TileLookupTable below = TileLookupTable::marking(6, {0, 11}, {2, 1});
    // Row 11 is row 1 of the second word, so columns 0 and 1 are bits 6 and 7.
    QCOMPARE(below.words(), (QList<std::uint64_t>{0, std::uint64_t(0b11) << 6}));

    TileLookupTable table(6);
    QVERIFY(table.canMergeWithTable(onBoundary));
    table.mergeWithTable(onBoundary);
    // Both tiles want column 1 of row 10, so they clash. The tile in row 11 shares no cell and
    // fits.
    QVERIFY(!table.canMergeWithTable(TileLookupTable::marking(6, {0, 10}, {2, 1})));
    QVERIFY(table.canMergeWithTable(below));
    table.mergeWithTable(below);
    QCOMPARE(table.words(), (QList<std::uint64_t>{std::uint64_t(1) << 61, (std::uint64_t(1) << 1) | (0b11 << 6)}));

    // A tile far down first, then one at the top: the words between stay empty.
    TileLookupTable sparse(8);
    sparse.mergeWithTable(TileLookupTable::marking(8, {0, 20}, {1, 1}));
    sparse.mergeWithTable(TileLookupTable::marking(8, {7, 0}, {1, 1}));
    // With 8 rows a word, row 20 is row 4 of the third word, which is bit 4 * 8 = 32.
    QCOMPARE(sparse.words(), (QList<std::uint64_t>{std::uint64_t(1) << 7, 0, std::uint64_t(1) << 32}));
    QVERIFY(!sparse.canMergeWithTable(TileLookupTable::marking(8, {0, 20}, {2, 1})));
    QVERIFY(sparse.canMergeWithTable(TileLookupTable::marking(8, {0, 12}, {8, 1})));
}

void TestTileGrid::geometry()
{
    // 450 wide, 4 columns: 400 for the cells, 100 each.
    const TileGeometry grid(450, 4, 2);
    QCOMPARE(grid.cell, 100.0);
    // Gaps are 10 wide, also at the edges. Column 1 starts at 10 + 100 + 10 = 120, and two columns
    // are 2 * 100 plus the gap between them, 210.
    QCOMPARE(grid.rectOf({1, 0}, {2, 1}, 1000), QRectF(120, 10, 210, 100));
    QCOMPARE(grid.rectOf({0, 1}, {1, 2}, 1000), QRectF(10, 120, 100, 210));
    QCOMPARE(grid.rectOf({0, 1}, {1, 2}, 150), QRectF(10, 120, 100, 150)); // no higher than offered
    // Two rows of 100 and three gaps of 10.
    QCOMPARE(grid.height(), 230.0);
}

// No rows leave a single gap instead of a height of zero.
void TestTileGrid::emptyGridIsTheSpacingHigh()
{
    const QList<TestTile *> none;
    QCOMPARE(TileGeometry(450, 4, TileGeometry::rowsOf(none)).height(), 10.0);
}

void TestTileGrid::moves_data()
{
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<bool>("moved");

    QTest::newRow("D on B") << "D" << "B" << QStringList{"A", "D", "B", "C"} << true;
    // A is taken out and put in front of C, so it ends up behind B and moves by one place only.
    QTest::newRow("A on C") << "A" << "C" << QStringList{"B", "A", "C", "D"} << true;
    QTest::newRow("on itself") << "B" << "B" << QStringList{"A", "B", "C", "D"} << false;
    QTest::newRow("onto a tile not in the list") << "A" << "device" << QStringList{"A", "B", "C", "D"} << false;
    QTest::newRow("a tile not in the list") << "device" << "A" << QStringList{"A", "B", "C", "D"} << false;
}

void TestTileGrid::moves()
{
    QFETCH(QString, dragged);
    QFETCH(QString, target);
    QFETCH(QStringList, order);
    QFETCH(bool, moved);

    QStringList items{"A", "B", "C", "D"};
    // The function gives the key by which an item is compared with dragged and target; here the
    // item is its own key.
    QCOMPARE(moveInFrontOf(items, dragged, target, [](const QString &item) { return item; }), moved);
    QCOMPARE(items, order);
}

QTEST_GUILESS_MAIN(TestTileGrid)
#include "tst_tile_grid.moc"
