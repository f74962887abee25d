/*
 * Checks how dashboard tiles are saved under a key made from the kinds of units shown, and what is
 * read when nothing is saved. A saved list comes first, then the catalog's default tiles, then the
 * built-in standard for the kind. For a pair of units the preferences hold one list per unit in
 * storage order, optionally followed by one more list with the order of the tiles. The tests write
 * through the store and read the raw preferences back, or the other way round, so they also fix
 * the stored format.
 */
#include "models/product_info.h"
#include "service/prefs_wrapper.h"
#include "service/standard_dashboard_service.h"
#include "service/tile_layout_store.h"
#include "service/token_vault.h"
#include "support/await_task.h"
#include "support/log_capture.h"

#include <QTemporaryDir>
#include <QTest>

// Where dashboards keep their tiles, what they fall back to, and the order of a pair's tiles.
class TestTileLayoutStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keysAndStorageOrder();
    void readingFallsBack_data();
    void readingFallsBack();
    void savingKeepsIdentifiersOnly();
    void firstCombinedSaveFillsTheOtherSlot();
    void orderingIsAppendedOnceThenReplaced();
    void brokenOrderingIsIgnored();
    void selectedSettingsOfTheTiles();

private:
    std::unique_ptr<QTemporaryDir> _dir;
    // The preferences are built on the vault and the store on the preferences and the standard
    // service, so these members are declared in the order in which they depend on each other.
    TokenVault _vault{QStringLiteral("Tervane Servicetool tests")};
    std::unique_ptr<PrefsWrapper> _prefs;
    StandardDashboardService _standard;
    std::unique_ptr<TileLayoutStore> _store;
};

namespace {

// A unit of a hardware type, matched to a catalog device with one type setting (none: not
// matched), and optionally the device's default tiles as stored in the catalog.
std::shared_ptr<ProductInfo> unit(qint64 address, int type, std::optional<std::pair<int, int>> typeSetting,
                                  std::optional<QString> defaultTiles = std::nullopt)
{
    auto product = std::make_shared<ProductInfo>(DeviceAddress(address), 0x11, type, 1, 1,
                                                 LocalizedString::fromString("Unit"), -50, std::nullopt);
    // Without a type setting setDevices() is not called, and defaultTiles is then ignored. Such a
    // unit has a hardware type but no catalog device.
    if (typeSetting) {
        Device device;
        device.id = address;
        device.typeSettingIndex1 = typeSetting->first;
        device.typeSettingValue1 = typeSetting->second;
        device.defaultTiles = defaultTiles;
        product->setDevices({device});
    }
    return product;
}

// One tile entry that combines twelve values, not twelve entries; it is the first of the standard
// tiles for type 18 with type setting 41,0.
const QString standard18 = QStringLiteral("s;4;s;5;s;6;s;29;d;0;d;1;d;2;d;3;d;4;d;5;d;6;d;7");

} // namespace

void TestTileLayoutStore::init()
{
    // Each test gets its own folder, so no saved layout reaches the next one.
    _dir = std::make_unique<QTemporaryDir>();
    _prefs = std::make_unique<PrefsWrapper>(PrefsWrapper::filePathIn(_dir->path()), _vault);
    _store = std::make_unique<TileLayoutStore>(*_prefs, _standard);
}

void TestTileLayoutStore::cleanup()
{
    // Taken down in the reverse order of init(): the store before its preferences, and the folder
    // last, when nothing uses the file in it any more.
    _store.reset();
    _prefs.reset();
    _dir.reset();
}

void TestTileLayoutStore::keysAndStorageOrder()
{
    const auto dwtw = unit(0x1A2B3C, 18, std::pair(41, 0));
    const auto vmd = unit(0x310007, 131, std::pair(20, 0));
    // The key holds the hardware type and the type setting as index and value, and not the
    // address, so units of one kind share it.
    QCOMPARE(TileLayoutStore::storageKey({dwtw}), QStringLiteral("dev;t:18:s:41,0;tiles"));
    // The units are given as 18 and 131, but the key puts 131 first. Storage order and storage
    // index follow the key, which makes the second-listed unit number 0 and the first-listed
    // number 1.
    QCOMPARE(TileLayoutStore::storageKey({dwtw, vmd}), QStringLiteral("dev;t:131:s:20,0_t:18:s:41,0;tiles"));
    QCOMPARE(TileLayoutStore::storageOrder({dwtw, vmd}), (TileLayoutStore::Products{vmd, dwtw}));
    QCOMPARE(TileLayoutStore::storageIndex(*dwtw, {dwtw, vmd}), 1);
    // Two of one kind keep the given order.
    const auto other = unit(0x1A0099, 18, std::pair(41, 0));
    QCOMPARE(TileLayoutStore::storageOrder({other, dwtw}), (TileLayoutStore::Products{other, dwtw}));
}

void TestTileLayoutStore::readingFallsBack_data()
{
    // The outer optional separates nothing saved from an empty list that was saved. Row values
    // must have exactly the column's type, hence the two aliases below.
    QTest::addColumn<std::optional<QStringList>>("stored");
    QTest::addColumn<std::optional<QString>>("catalog");
    QTest::addColumn<bool>("matched");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("warned");

    using List = std::optional<QStringList>;
    using Text = std::optional<QString>;
    QTest::newRow("stored wins") << List(QStringList{"s;10"}) << Text("[\"d;1\"]") << true << QStringList{"s;10"} << false;
    // Someone who removed all tiles must not get the standard ones back.
    QTest::newRow("stored empty stays empty") << List(QStringList()) << Text() << true << QStringList() << false;
    QTest::newRow("catalog tiles") << List() << Text("[\"d;1\", \"s;2\"]") << true << QStringList{"d;1", "s;2"} << false;
    QTest::newRow("empty catalog list: standard") << List() << Text("[]") << true << QStringList{standard18} << false;
    QTest::newRow("no catalog field: standard") << List() << Text() << true << QStringList{standard18} << false;
    // Text that is no list of strings falls back with a warning; an empty list or an absent field
    // does so silently.
    QTest::newRow("catalog not a list: standard") << List() << Text("{\"a\": 1}") << true << QStringList{standard18}
                                                   << true;
    QTest::newRow("catalog not texts: standard") << List() << Text("[1, 2]") << true << QStringList{standard18} << true;
    QTest::newRow("no device, no standard") << List() << Text() << false << QStringList() << false;
}

void TestTileLayoutStore::readingFallsBack()
{
    QFETCH(std::optional<QStringList>, stored);
    QFETCH(std::optional<QString>, catalog);
    QFETCH(bool, matched);
    QFETCH(QStringList, shown);
    QFETCH(bool, warned);

    const auto product = unit(0x1A2B3C, 18, matched ? std::optional(std::pair(41, 0)) : std::nullopt, catalog);
    // Written straight to the preferences, so reading is tested without relying on save().
    if (stored)
        awaitTask(_prefs->setStringList(TileLayoutStore::storageKey({product}), *stored));
    LogCapture capture;
    const QStringList tiles = awaitTask(_store->identifiers(product, {product}));
    // Only the beginning is compared, because the standard layout has more tiles than the one
    // named here. An empty expectation would match anything that way, hence the separate check
    // below.
    QCOMPARE(tiles.mid(0, shown.size()), shown);
    if (shown.isEmpty())
        QVERIFY(tiles.isEmpty());
    QCOMPARE(!capture.messages(LogLevels::Warning).isEmpty(), warned);
}

void TestTileLayoutStore::savingKeepsIdentifiersOnly()
{
    const auto product = unit(0x1A2B3C, 18, std::pair(41, 0));
    // Five entries go in and three come out. The first loses its address and index and becomes
    // s;10, the setting form becomes s;22, the combined tile stays as it is, and the other two
    // hold no identifier and are dropped.
    awaitTask(_store->save({"dev;1A2B3C;idx;0;s;10", "dev;1A2B3C;deviceTile", "d;4;d;3", "nonsense", "setting;22"},
                           product, {product}));
    QCOMPARE(awaitTask(_prefs->getStringList("dev;t:18:s:41,0;tiles")), std::optional<QStringList>(QStringList{"s;10", "d;4;d;3", "s;22"}));
    // Another unit of the kind shares the layout.
    const auto twin = unit(0x1A0099, 18, std::pair(41, 0));
    QCOMPARE(awaitTask(_store->identifiers(twin, {twin})), QStringList(QStringList{"s;10", "d;4;d;3", "s;22"}));
    awaitTask(_store->remove({product}));
    // Removing the layout for one unit removes it for its twin too, which then reads the standard
    // tiles.
    QCOMPARE(awaitTask(_store->identifiers(twin, {twin})).constFirst(), standard18);
}

void TestTileLayoutStore::firstCombinedSaveFillsTheOtherSlot()
{
    const auto dwtw = unit(0x1A2B3C, 18, std::pair(41, 0));
    const auto vmd = unit(0x310007, 131, std::pair(20, 0));
    // Only the unit of type 18 is saved, yet the value needs a list for both. The other slot gets
    // its defaults, since an empty list there could be taken for a layout without tiles.
    awaitTask(_store->save({"s;10"}, dwtw, {dwtw, vmd}));
    const std::optional<QList<QStringList>> value =
        awaitTask(_prefs->getListOfStringList("dev;t:131:s:20,0_t:18:s:41,0;tiles"));
    QVERIFY(value);
    // No order was passed, so no third list is added.
    QCOMPARE(value->size(), 2);
    // Slot 0 belongs to type 131, as in the key, although that unit is the second of the pair.
    QCOMPARE(value->at(0), *_standard.getDefaultTiles(GroupIdentifier(131, {{20, 0}})));
    QCOMPARE(value->at(1), QStringList{"s;10"});
    QCOMPARE(awaitTask(_store->identifiers(dwtw, {dwtw, vmd})), QStringList{"s;10"});
    QCOMPARE(awaitTask(_store->identifiers(vmd, {dwtw, vmd})).constFirst(), QStringLiteral("s;0;s;150;d;2;d;3;d;11;d;12;d;15;d;17"));
}

void TestTileLayoutStore::orderingIsAppendedOnceThenReplaced()
{
    const auto dwtw = unit(0x1A2B3C, 18, std::pair(41, 0));
    const auto vmd = unit(0x310007, 131, std::pair(20, 0));
    const TileLayoutStore::Products pair{dwtw, vmd};
    // Before the first save there is no order to give back.
    QVERIFY(!awaitTask(_store->tileOrdering(pair)));
    awaitTask(_store->save({"s;10"}, dwtw, pair, TileLayoutStore::Products{dwtw, vmd, dwtw}));
    // The order is stored as storage indices: the pair has type 18 at 1 and type 131 at 0, so 18,
    // 131, 18 becomes 1, 0, 1. A unit may appear more than once, once for each of its tiles.
    QCOMPARE(awaitTask(_prefs->getListOfStringList(TileLayoutStore::storageKey(pair)))->constLast(),
             (QStringList{"1", "0", "1"}));
    awaitTask(_store->save({"s;0"}, vmd, pair, TileLayoutStore::Products{vmd, dwtw}));
    const auto value = awaitTask(_prefs->getListOfStringList(TileLayoutStore::storageKey(pair)));
    QCOMPARE(value->size(), 3); // two products and one ordering, never more
    QCOMPARE(value->at(0), QStringList{"s;0"});
    QCOMPARE(value->constLast(), (QStringList{"0", "1"}));
    // Reading turns the indices 0 and 1 back into the units themselves.
    QCOMPARE(awaitTask(_store->tileOrdering(pair)), std::optional<TileLayoutStore::Products>(TileLayoutStore::Products{vmd, dwtw}));
}

void TestTileLayoutStore::brokenOrderingIsIgnored()
{
    const auto dwtw = unit(0x1A2B3C, 18, std::pair(41, 0));
    const auto vmd = unit(0x310007, 131, std::pair(20, 0));
    const QString key = TileLayoutStore::storageKey({dwtw, vmd});
    // The third list is the order. One element that is not a number makes the whole order
    // unusable, and not just that element.
    awaitTask(_prefs->setListOfStringList(key, {{"s;0"}, {"s;10"}, {"0", "x"}}));
    LogCapture capture;
    QVERIFY(!awaitTask(_store->tileOrdering({dwtw, vmd})));
    QVERIFY(capture.containsPrefix(LogLevels::Warning, "Tile order element \"x\""));
    // Two units allow the indices 0 and 1, so 2 is out of range although it is a number.
    awaitTask(_prefs->setListOfStringList(key, {{"s;0"}, {"s;10"}, {"0", "2"}}));
    QVERIFY(!awaitTask(_store->tileOrdering({dwtw, vmd}))); // no third product
}

void TestTileLayoutStore::selectedSettingsOfTheTiles()
{
    const auto product = unit(0x1A2B3C, 18, std::pair(41, 0));
    awaitTask(_store->save({"s;10;d;1", "d;2", "s;4;s;10;s;22", "s;4"}, product, {product}));
    // Settings are collected in the order of first appearance and without repeats: 10 from the
    // first tile, then 4 and 22 from the third. The d parts add nothing.
    QCOMPARE(awaitTask(_store->selectedSettingIndices(product, {product})), (QList<int>{10, 4, 22}));
}

QTEST_GUILESS_MAIN(TestTileLayoutStore)
#include "tst_tile_layout_store.moc"
