/*
 * Drives a tile grid with mouse and key events sent straight to its boxes, and reads back
 * geometry, opacity, accessible names and tile order. Dashboard is the grid's delegate: a move
 * reaches it through moveTiles(), it reorders its own list and hands the whole list back with
 * setTiles(). A move therefore shows both in order() and in the boxes. Each test function and each
 * data row starts from a new Dashboard, and layouts are given time to run before positions are
 * read.
 */
#include "interface/delegates/tile_draggable_delegate.h"
#include "interface/partials/corner_overlay.h"
#include "interface/widgets/tile_grid/tile_drag_placeholder.h"
#include "interface/widgets/tile_grid/tile_draggable.h"
#include "interface/widgets/tile_grid/tile_grid_layout.h"
#include "interface/widgets/tile_grid/tile_grid_widget.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QTest>

// Tiles placed in the grid by key, moved with a long press and a drop, and moved by keyboard.
class TestTileGridWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void boxesArePlacedByKey();
    void emptyGridIsTenHigh();
    void cornerMarkIsOneCell();
    void longPressAndDrop_data();
    void longPressAndDrop();
    void shortPressPicksNothingUp();
    void keyboardMoves();
    void namesSayTitleAndPlace();
};

namespace {

// A dashboard of a device tile and movable tiles A, B (both 2 x 1), C, D; a move redraws the grid.
class Dashboard : public TileDraggableDelegate
{
public:
    // Declared first, so it is built before the lists below and destroyed after them. A call to
    // the delegate from the grid's constructor or destructor would reach members that do not
    // exist.
    TileGridWidget grid{this};
    std::shared_ptr<Tile> device;
    QList<std::shared_ptr<Tile>> movable;
    QStringList moves;

    static std::shared_ptr<Tile> tile(const QString &key, TileSize size, std::optional<QString> letter = {})
    {
        // Letter and colour go together: a tile without a letter gets no colour either.
        return std::make_shared<Tile>(key, size, TileContent(), letter,
                                      letter ? std::optional(QColor(Qt::blue)) : std::nullopt);
    }

    Dashboard()
    {
        // The maker is in place before redraw() hands over the first tiles. The accessible name
        // set here returns as the first part of the box's name, as in "Tile B, row 2, column 1".
        grid.setWidgetMaker([](const Tile &tile) {
            auto *label = new QLabel(tile.key);
            label->setAccessibleName(QStringLiteral("Tile ") + tile.key);
            label->setAutoFillBackground(true);
            return label;
        });
        device = tile("device", {1, 1});
        for (const QString key : {"A", "B", "C", "D"})
            movable.append(tile(key, key == QLatin1String("A") || key == QLatin1String("B") ? TileSize{2, 1} : TileSize{1, 1}));
        redraw();
        // Five gaps of 10 leave 400 of the 450, which is 100 for each of the four columns.
        grid.resize(450, 400);
        grid.show();
    }
    // The device tile goes in front of the list and is never part of movable, so no move can
    // change its place.
    void redraw() { grid.setTiles(QList{device} + movable, 4); }
    QString order() const
    {
        QString keys;
        for (const auto &t : movable)
            keys += t->key;
        return keys;
    }
    // Both keys must be in movable, which rules the device tile out as the dragged tile and as the
    // target. Two equal keys pass here, so the drop test checks for that case itself.
    bool shouldAcceptMove(const QString &dragged, const QString &target) const override
    {
        const auto has = [this](const QString &key) {
            return std::any_of(movable.begin(), movable.end(), [&](const auto &t) { return t->key == key; });
        };
        return has(dragged) && has(target);
    }
    void moveTiles(const QString &dragged, const QString &target) override
    {
        // Recorded before the check, so a refused move that still got here would show up in the
        // count.
        moves.append(dragged + ">" + target);
        if (!shouldAcceptMove(dragged, target))
            return;
        moveInFrontOf(movable, dragged, target, [](const std::shared_ptr<Tile> &t) { return t->key; });
        redraw();
    }
};

// A move event is caused by no button, so its button is NoButton while held still names the one
// that is down. For a release, held no longer contains the released button. sendEvent() delivers
// at once, so the effect can be checked on the next line.
void send(QWidget *box, QEvent::Type type, QPoint local, Qt::MouseButtons held)
{
    QMouseEvent event(type, local, box->mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      held, Qt::NoModifier);
    QApplication::sendEvent(box, &event);
}

qreal opacityOf(QWidget *box)
{
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(box->graphicsEffect());
    // A box with no effect and one with a disabled effect both count as fully opaque.
    return effect && effect->isEnabled() ? effect->opacity() : 1.0;
}

// A pointer, because widgets can be built only once the application exists. cleanup() empties it,
// so no widget outlives the application.
std::unique_ptr<Dashboard> dashboard;

} // namespace

void TestTileGridWidget::init()
{
    // Built anew for each data row too, so the order left by one drop does not reach the next.
    dashboard = std::make_unique<Dashboard>();
    QTest::qWait(50); // the first layout
}

void TestTileGridWidget::cleanup()
{
    dashboard.reset();
}

void TestTileGridWidget::boxesArePlacedByKey()
{
    // 450 wide, 4 columns: cells of 100, 10 apart. device, A (2 x 1), B (2 x 1), C, D.
    TileGridWidget &grid = dashboard->grid;
    // A cell starts at 10 + 110 × its column or row. A covers two cells and the gap between them:
    // 2 × 100 + 10 = 210.
    QCOMPARE(grid.boxFor("device")->geometry(), QRect(10, 10, 100, 100));
    QCOMPARE(grid.boxFor("A")->geometry(), QRect(120, 10, 210, 100));
    QCOMPARE(grid.boxFor("B")->geometry(), QRect(10, 120, 210, 100)); // no room left in row 0
    QCOMPARE(grid.boxFor("C")->geometry(), QRect(230, 120, 100, 100));
    QCOMPARE(grid.boxFor("D")->geometry(), QRect(340, 120, 100, 100));
    // The layout writes the size into the tile itself; the drag test later compares the
    // placeholder with it.
    QCOMPARE(dashboard->movable[1]->pixelSize, std::optional(QSizeF(210, 100)));
    // Two rows of 100 and three gaps of 10. By the same sum an empty grid keeps one gap, 10.
    QCOMPARE(grid.heightForWidth(450), 230);
    // The hole at (3, 0) stays: the search never moves back.
    QVERIFY(!grid.childAt(QPoint(400, 50)) || grid.childAt(QPoint(400, 50)) == grid.placeholder());
}

void TestTileGridWidget::emptyGridIsTenHigh()
{
    dashboard->grid.setTiles({}, 4);
    QCOMPARE(dashboard->grid.heightForWidth(450), 10);
    QVERIFY(dashboard->grid.boxes().isEmpty());
}

void TestTileGridWidget::cornerMarkIsOneCell()
{
    // The new tile B reaches the grid only through redraw(), and the wait lets the layout run
    // before the mark is measured.
    dashboard->movable[1] = Dashboard::tile("B", {2, 1}, QStringLiteral("B"));
    dashboard->redraw();
    QTest::qWait(50);
    auto *mark = dashboard->grid.boxFor("B")->findChild<CornerOverlay *>();
    QVERIFY(mark);
    QCOMPARE(mark->side(), 105.0 / 4); // the box is 210 wide over two cells
    // The last pixel row of a box 100 high is 99, so the mark touches the lower left corner.
    QCOMPARE(mark->geometry().bottomLeft(), QPoint(0, 99));
    QVERIFY(!dashboard->grid.boxFor("A")->findChild<CornerOverlay *>());
}

void TestTileGridWidget::longPressAndDrop_data()
{
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("order");

    // The dragged tile lands in front of the target: D on B turns ABCD into ADBC, and A on C gives
    // BACD.
    QTest::newRow("D on B") << "D" << "B" << "ADBC";
    QTest::newRow("D on A") << "D" << "A" << "DABC";
    QTest::newRow("A on C") << "A" << "C" << "BACD";
    QTest::newRow("on itself") << "C" << "C" << "ABCD";
    QTest::newRow("on the device tile") << "A" << "device" << "ABCD";
    // The mouse does pick the device tile up, but its drop changes nothing. The keyboard does not
    // pick it up at all.
    QTest::newRow("the device tile") << "device" << "B" << "ABCD";
}

void TestTileGridWidget::longPressAndDrop()
{
    QFETCH(QString, dragged);
    QFETCH(QString, target);
    QFETCH(QString, order);

    TileGridWidget &grid = dashboard->grid;
    TileDraggable *box = grid.boxFor(dragged);
    TileDraggable *over = grid.boxFor(target);
    const QPoint hold(30, 40);
    send(box, QEvent::MouseButtonPress, hold, Qt::LeftButton);
    // The pick-up comes from a timer, so the key is polled, with two seconds to spare for a slow
    // machine.
    QTRY_COMPARE_WITH_TIMEOUT(grid.pickedKey(), dragged, TileGridWidget::longPressMs + 2000);
    QVERIFY(grid.placeholder()->isVisible());
    QCOMPARE(grid.placeholder()->size(), box->tile()->pixelSize->toSize());
    QCOMPARE(opacityOf(box), TileDraggable::originOpacity);

    // Over the target: the placeholder follows, anchored where it is held.
    const QPoint onTarget = box->mapFrom(&grid, over->geometry().center());
    send(box, QEvent::MouseMove, onTarget, Qt::LeftButton);
    QCOMPARE(grid.placeholder()->pos(), over->geometry().center() - hold);
    const bool accepted = dashboard->shouldAcceptMove(dragged, target) && dragged != target;
    // Three outcomes: an accepted target gets the target look, a tile over itself keeps the look
    // of the origin, and a refused target stays as it was.
    QCOMPARE(opacityOf(over), accepted ? TileDraggable::targetOpacity : over == box ? TileDraggable::originOpacity : 1.0);

    send(box, QEvent::MouseButtonRelease, onTarget, Qt::NoButton);
    QCOMPARE(dashboard->order(), order);
    QVERIFY(grid.pickedKey().isEmpty());
    QVERIFY(!grid.placeholder()->isVisible());
    // A refused drop ends in the grid and never reaches moveTiles().
    QCOMPARE(dashboard->moves.size(), accepted ? 1 : 0);
    for (TileDraggable *each : grid.boxes())
        QCOMPARE(opacityOf(each), 1.0);
}

void TestTileGridWidget::shortPressPicksNothingUp()
{
    TileDraggable *box = dashboard->grid.boxFor("C");
    send(box, QEvent::MouseButtonPress, QPoint(20, 20), Qt::LeftButton);
    QTest::qWait(200);
    send(box, QEvent::MouseButtonRelease, QPoint(20, 20), Qt::NoButton);
    // Waiting a full long press after the release would reveal a timer that kept running.
    QTest::qWait(TileGridWidget::longPressMs);
    QVERIFY(dashboard->grid.pickedKey().isEmpty());
    // A press that moves away at once is a scroll.
    send(box, QEvent::MouseButtonPress, QPoint(20, 20), Qt::LeftButton);
    send(box, QEvent::MouseMove, QPoint(20, 60), Qt::LeftButton);
    QTest::qWait(TileGridWidget::longPressMs + 100);
    QVERIFY(dashboard->grid.pickedKey().isEmpty());
    send(box, QEvent::MouseButtonRelease, QPoint(20, 60), Qt::NoButton);
}

void TestTileGridWidget::keyboardMoves()
{
    TileGridWidget &grid = dashboard->grid;
    // Key focus needs an active window; focusWidget() is checked further down.
    grid.activateWindow();
    // The device tile cannot be picked up.
    grid.boxFor("device")->setFocus();
    QTest::keyClick(grid.boxFor("device"), Qt::Key_Space);
    QVERIFY(grid.pickedKey().isEmpty());

    grid.boxFor("C")->setFocus();
    QTest::keyClick(grid.boxFor("C"), Qt::Key_Space);
    QCOMPARE(grid.pickedKey(), QStringLiteral("C"));
    // Left and then Up each bring C one place forward: ABCD, ACBD, CABD.
    QTest::keyClick(grid.boxFor("C"), Qt::Key_Left);
    QCOMPARE(dashboard->order(), QStringLiteral("ACBD"));
    QTest::keyClick(grid.boxFor("C"), Qt::Key_Up);
    QCOMPARE(dashboard->order(), QStringLiteral("CABD"));
    // Not in front of the device tile.
    QTest::keyClick(grid.boxFor("C"), Qt::Key_Left);
    QCOMPARE(dashboard->order(), QStringLiteral("CABD"));
    // Three presses take C from the front to the end. The box is looked up by key each time,
    // because every move gives the grid a new list.
    QTest::keyClick(grid.boxFor("C"), Qt::Key_Right);
    QTest::keyClick(grid.boxFor("C"), Qt::Key_Down);
    QTest::keyClick(grid.boxFor("C"), Qt::Key_Right);
    QCOMPARE(dashboard->order(), QStringLiteral("ABDC"));
    QTest::keyClick(grid.boxFor("C"), Qt::Key_Right); // at the end
    QCOMPARE(dashboard->order(), QStringLiteral("ABDC"));
    // The focus stays with the moved tile, so the next key still reaches it.
    QCOMPARE(QApplication::focusWidget(), grid.boxFor("C"));
    QTest::keyClick(grid.boxFor("C"), Qt::Key_Return);
    QVERIFY(grid.pickedKey().isEmpty());
    QCOMPARE(opacityOf(grid.boxFor("C")), 1.0);
    // Put down, the arrow keys leave the tiles alone.
    QTest::keyClick(grid.boxFor("C"), Qt::Key_Left);
    QCOMPARE(dashboard->order(), QStringLiteral("ABDC"));
}

void TestTileGridWidget::namesSayTitleAndPlace()
{
    TileGridWidget &grid = dashboard->grid;
    // Rows and columns are counted from 1: B lies in cell (0, 1), which is spoken as row 2, column
    // 1.
    QCOMPARE(grid.boxFor("B")->accessibleName(), QStringLiteral("Tile B, row 2, column 1"));
    QCOMPARE(grid.boxFor("D")->accessibleName(), QStringLiteral("Tile D, row 2, column 4"));
    // Only tiles that can be moved carry a description.
    QVERIFY(grid.boxFor("device")->accessibleDescription().isEmpty());
    QVERIFY(!grid.boxFor("A")->accessibleDescription().isEmpty());
    grid.boxFor("D")->setFocus();
    QTest::keyClick(grid.boxFor("D"), Qt::Key_Space);
    QTest::keyClick(grid.boxFor("D"), Qt::Key_Left);
    // D now stands before C, behind B's two columns, so it is in column 3. The name is checked
    // once the layout has run.
    QTest::qWait(50); // the new layout
    QCOMPARE(grid.boxFor("D")->accessibleName(), QStringLiteral("Tile D, row 2, column 3"));
    QVERIFY(grid.boxFor("D")->accessibleDescription().contains("arrow keys"));
}

QTEST_MAIN(TestTileGridWidget)
#include "tst_tile_grid_widget.moc"
