/*
 * Drives DashboardModel through real widget, layout and preference services on a temporary
 * directory, with no user interface attached. A test stores a layout, builds a model over one or
 * two units with model(), and has fetchAll() load the tiles, since a new model has none. It then
 * changes the dashboard and compares three views of the result: the tiles shown, the layout read
 * back from the store, and the settings ProductService would poll. Some effects arrive on a later
 * turn of the event loop, so those checks wait with the QTRY macros, while the others expect the
 * effect at once.
 */
#include "service/dashboard_model.h"
#include "service/prefs_wrapper.h"
#include "service/product_service.h"
#include "service/standard_dashboard_service.h"
#include "service/tile_layout_store.h"
#include "service/token_vault.h"
#include "service/widget_service.h"
#include "support/await_task.h"
#include "support/catalog_fixture.h"
#include "support/signed_in.h"

#include <QSignalSpy>
#include <QTest>

// The tiles of a dashboard without a window: their order, what is stored for every change, and
// the setting indices the tiles need and their polling.
class TestDashboardModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void tilesInStoredOrder();
    void changesAreStored_data();
    void changesAreStored();
    void combinedDashboardKeepsItsOrder();
    void withheldTilesAreSaid();
    void pollsTheTilesWhileLive();

private:
    std::unique_ptr<DashboardModel> model(QList<std::shared_ptr<ProductInfo>> units);
    QStringList stored(const QList<std::shared_ptr<ProductInfo>> &units);
    QStringList shownKeys(const DashboardModel &model) const;
    void fetchAll(DashboardModel &model);

    std::unique_ptr<CatalogFixture> _catalog;
    // Lives for the whole run, so it outlasts each model that registers its polling here.
    ProductService _products;
    std::unique_ptr<QTemporaryDir> _dir;
    TokenVault _vault{QStringLiteral("Tervane Servicetool tests")};
    std::unique_ptr<PrefsWrapper> _prefs;
    std::unique_ptr<TestAccount> _account;
    StandardDashboardService _standard;
    std::unique_ptr<TileLayoutStore> _layouts;
    std::unique_ptr<WidgetService> _widgets;
};

namespace {

// Ignores requests to close a tile action, as no test here opens one.
class NoDelegate : public TileActionDelegate
{
public:
    void closeTileAction(Contextable &) override {}
};

// Models are given its address, so it has to outlive them all.
NoDelegate noDelegate;

// The device id is the same for each unit, so two units made here differ by address only.
std::shared_ptr<ProductInfo> determinedUnit(qint64 address)
{
    auto unit = CatalogFixture::unit(address);
    Device device;
    device.id = 1;
    device.name = QStringLiteral("Unit");
    unit->setDeterminedDevice(device);
    return unit;
}

// The settings the radio polls of the unit; none when it is not polled at all.
std::optional<QList<int>> polledSettings(const ProductService &products, const ProductInfo &unit)
{
    // Units are compared by value, not by pointer. An empty list would mean that the unit is
    // polled but no setting is wanted, which differs from not being in the list at all.
    for (const auto &[product, indices] : products.getActiveSelectedProductsWithSettings()) {
        if (*product == unit)
            return indices;
    }
    return std::nullopt;
}

} // namespace

void TestDashboardModel::initTestCase()
{
    _catalog = std::make_unique<CatalogFixture>();
    for (const int index : {4, 5, 6})
        _catalog->addSetting(index, "BASIC", "BASIC");
    // Out of reach for the BASIC user that init() signs in, which withheldTilesAreSaid() relies
    // on.
    _catalog->addSetting(30, "ADMIN", "ADMIN");
    for (const int index : {1, 2})
        _catalog->addData(index, "BASIC");
}

void TestDashboardModel::init()
{
    _dir = std::make_unique<QTemporaryDir>();
    _prefs = std::make_unique<PrefsWrapper>(PrefsWrapper::filePathIn(_dir->path()), _vault);
    _layouts = std::make_unique<TileLayoutStore>(*_prefs, _standard);
    _account = std::make_unique<TestAccount>(*_prefs);
    _widgets = std::make_unique<WidgetService>(_account->account(), *_catalog->store, *_layouts);
    _account->signInAs("BASIC");
}

void TestDashboardModel::cleanup()
{
    // The widget service goes first because it was built on the layouts and the account; the
    // layouts and the account in turn go before the preferences, and the directory holding the
    // file goes last.
    _widgets.reset();
    _layouts.reset();
    _account.reset();
    _prefs.reset();
    _dir.reset();
}

// The units are shown as active, in the order given, which also decides the letters A and B. The
// model has no tiles until fetchAll() has run.
std::unique_ptr<DashboardModel> TestDashboardModel::model(QList<std::shared_ptr<ProductInfo>> units)
{
    DashboardModel::DisplayProducts shown;
    for (const std::shared_ptr<ProductInfo> &unit : units)
        shown.append(std::make_shared<DisplayProductInfo>(unit, DeviceState::active));
    return std::make_unique<DashboardModel>(*_widgets, _products, shown, &noDelegate);
}

// Joins the stored identifiers unit by unit. The full list is passed along each time, because a
// layout belongs to the combination of units and not to one unit alone.
QStringList TestDashboardModel::stored(const QList<std::shared_ptr<ProductInfo>> &units)
{
    QStringList all;
    for (const std::shared_ptr<ProductInfo> &unit : units)
        all.append(awaitTask(_layouts->identifiers(unit, units)));
    return all;
}

QStringList TestDashboardModel::shownKeys(const DashboardModel &model) const
{
    QStringList keys;
    // Leaves out the third and fourth fields of the key: dev;1A0001;x;y;s;6 becomes
    // dev;1A0001;s;6. A device tile has nothing from the fifth field on and so ends in a bare
    // semicolon.
    for (const std::shared_ptr<Tile> &tile : model.tiles())
        keys.append(tile->key.section(';', 0, 1) + ';' + tile->key.section(';', 4));
    return keys;
}

void TestDashboardModel::fetchAll(DashboardModel &model)
{
    for (const std::shared_ptr<DisplayProductInfo> &product : model.products())
        awaitTask(model.fetchTiles(product));
    // Has to follow the fetches, as the indices are taken from the tiles that are there.
    awaitTask(model.updateSelectedSettingIndices());
}

void TestDashboardModel::tilesInStoredOrder()
{
    const auto unit = determinedUnit(0x1A0001);
    // Deliberately neither sorted nor grouped by kind, so that a model that sorted its tiles would
    // fail.
    awaitTask(_prefs->setStringList(TileLayoutStore::storageKey({unit}), {"s;6", "d;1", "s;4"}));
    const auto dashboard = model({unit});
    QSignalSpy changed(dashboard.get(), &DashboardModel::tilesChanged);
    QVERIFY(!dashboard->hasTilesFor(*unit));
    fetchAll(*dashboard);

    // One signal for the whole unit, not one for each of its tiles.
    QCOMPARE(changed.count(), 1);
    QVERIFY(dashboard->hasTilesFor(*unit));
    QVERIFY(!dashboard->isBuilding());
    // The device tile first, which no move reaches; the unit's tiles as stored.
    QCOMPARE(shownKeys(*dashboard), (QStringList{"dev;1A0001;", "dev;1A0001;s;6", "dev;1A0001;d;1", "dev;1A0001;s;4"}));
    QVERIFY(std::holds_alternative<DeviceTileContent>(dashboard->deviceTiles()[0]->content));
    QVERIFY(!dashboard->shouldAcceptMove(dashboard->deviceTiles()[0]->key, dashboard->widgetTiles()[0]->key));
    // Only setting tiles count, in tile order; the data tile d;1 adds no index.
    QCOMPARE(dashboard->selectedSettingIndices(*unit), (QList<int>{6, 4}));
}

void TestDashboardModel::changesAreStored_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QList<int>>("indices");

    // The indices stay 6, 4 although the tiles now read 4, 6: a move changes the order on screen
    // but not which settings are needed.
    QTest::newRow("move the last in front of the first") << "move" << QStringList{"s;4", "s;6", "d;1"} << QList<int>{6, 4};
    QTest::newRow("close the first") << "close" << QStringList{"d;1", "s;4"} << QList<int>{4};
    // New tiles go to the end, and of the two only s;5 brings an index.
    QTest::newRow("add two") << "add" << QStringList{"s;6", "d;1", "s;4", "s;5", "d;2"} << QList<int>{6, 4, 5};
    // The empty lists are placeholders that changesAreStored() does not compare for this row.
    QTest::newRow("revert to the default") << "revert" << QStringList() << QList<int>();
}

void TestDashboardModel::changesAreStored()
{
    QFETCH(QString, change);
    QFETCH(QStringList, after);
    QFETCH(QList<int>, indices);

    const auto unit = determinedUnit(0x1A0001);
    awaitTask(_prefs->setStringList(TileLayoutStore::storageKey({unit}), {"s;6", "d;1", "s;4"}));
    const auto dashboard = model({unit});
    fetchAll(*dashboard);
    QSignalSpy indicesChanged(dashboard.get(), &DashboardModel::settingIndicesChanged);
    const DashboardModel::Tiles tiles = dashboard->widgetTiles();
    if (change == "move")
        dashboard->move(tiles[2]->key, tiles[0]->key);
    else if (change == "close")
        dashboard->close(tiles[0]->key);
    else if (change == "add")
        awaitTask(dashboard->add({"s;5", "d;2"}, dashboard->products()[0]));
    else
        awaitTask(dashboard->revert());

    // Shown at once; stored on the next turn, and the stored layout reads back as shown.
    QStringList shown;
    for (const std::shared_ptr<Tile> &tile : dashboard->widgetTiles())
        shown.append(tile->key.section(';', 4));
    // The default layout is not spelled out in the table, so the revert row is judged below
    // against what the layout store itself answers.
    if (change != "revert")
        QCOMPARE(shown, after);
    QTRY_COMPARE(stored({unit}), change == "revert" ? awaitTask(_layouts->identifiers(unit, {unit})) : after);
    if (change == "revert") {
        // Reverting has to remove the stored list, not save a copy of the default under the same
        // key.
        QVERIFY(!awaitTask(_prefs->getStringList(TileLayoutStore::storageKey({unit}))));
        QCOMPARE(shown, stored({unit}));
        return;
    }
    // Closing and adding alter the set of settings, and the model signals that later, so the
    // indices may be compared only after the signal. A move leaves the set alone, and no signal is
    // waited for.
    if (change != "move")
        QTRY_VERIFY(indicesChanged.count() > 0);
    QCOMPARE(dashboard->selectedSettingIndices(*unit), indices);
}

void TestDashboardModel::combinedDashboardKeepsItsOrder()
{
    const auto first = determinedUnit(0x1A0001);
    const auto second = determinedUnit(0x1A0002);
    const QList<std::shared_ptr<ProductInfo>> both{first, second};
    // Stored for the pair: both is part of the call, so the layout a unit has on its own is not
    // touched.
    awaitTask(_widgets->setTileIdentifiersForDevice({"s;4", "s;5"}, first, both));
    awaitTask(_widgets->setTileIdentifiersForDevice({"d;1"}, second, both));
    {
        // The inner scope destroys this model before the next is built, so the order checked at
        // the end can only come from the store.
        const auto dashboard = model(both);
        fetchAll(*dashboard);
        // Without a stored order: the first unit's tiles, then the second's, marked A and B.
        QCOMPARE(shownKeys(*dashboard), (QStringList{"dev;1A0001;", "dev;1A0002;", "dev;1A0001;s;4",
                                                     "dev;1A0001;s;5", "dev;1A0002;d;1"}));
        // Tiles 0 and 1 are the first unit's s;4 and s;5, so index 2 is the second unit's d;1.
        QCOMPARE(dashboard->widgetTiles()[2]->letter, QStringLiteral("B"));
        QCOMPARE(dashboard->deviceTiles()[0]->letter, QStringLiteral("A"));
        // The second unit's tile in front of the first unit's: across units, and stored.
        dashboard->move(dashboard->widgetTiles()[2]->key, dashboard->widgetTiles()[0]->key);
        // Saving happens on a later turn; leaving the scope sooner could destroy the model before
        // it has stored the order.
        QTRY_VERIFY(awaitTask(_layouts->tileOrdering(both)).has_value());
    }
    const auto reopened = model(both);
    fetchAll(*reopened);
    // The device tiles keep their place at the front; only the tiles behind them follow the stored
    // order.
    QCOMPARE(shownKeys(*reopened), (QStringList{"dev;1A0001;", "dev;1A0002;", "dev;1A0002;d;1", "dev;1A0001;s;4",
                                                "dev;1A0001;s;5"}));
}

void TestDashboardModel::withheldTilesAreSaid()
{
    const auto unit = determinedUnit(0x1A0001);
    awaitTask(_prefs->setStringList(TileLayoutStore::storageKey({unit}), {"s;30", "s;4"}));
    const auto dashboard = model({unit});
    QSignalSpy withheld(dashboard.get(), &DashboardModel::tilesWithheld);
    fetchAll(*dashboard);
    QCOMPARE(withheld.count(), 1);
    // The signal names the setting as setting_30, not by its tile identifier s;30, and leaves out
    // s;4, which the user may see.
    QCOMPARE(withheld[0][0].toStringList(), QStringList{"setting_30"});
    QCOMPARE(dashboard->widgetTiles().size(), 1);
}

// Nothing is read before the dashboard shows; then both units' tile settings, following the
// tiles; nothing while covered; and never again once closed.
void TestDashboardModel::pollsTheTilesWhileLive()
{
    const auto first = determinedUnit(0x1A0001);
    const auto second = determinedUnit(0x1A0002);
    const QList<std::shared_ptr<ProductInfo>> both{first, second};
    awaitTask(_widgets->setTileIdentifiersForDevice({"s;4", "s;5"}, first, both));
    awaitTask(_widgets->setTileIdentifiersForDevice({"s;6", "d;1"}, second, both));
    const auto dashboard = model(both);
    fetchAll(*dashboard);
    // Having tiles is not enough: polling starts with resume().
    QCOMPARE(polledSettings(_products, *first), std::nullopt);

    dashboard->polling().resume();
    QCOMPARE(polledSettings(_products, *first), (QList<int>{4, 5}));
    QCOMPARE(polledSettings(_products, *second), QList<int>{6});
    // Both units are read for actual data, even the first, which has setting tiles only.
    QCOMPARE(_products.getActiveSelectedProductsWithActualData().size(), 2);

    dashboard->close(dashboard->widgetTiles()[0]->key);
    // The poll list follows the closed tile on a later turn, hence the waiting comparison; pause()
    // and resume() below must act at once.
    QTRY_COMPARE(polledSettings(_products, *first), QList<int>{5});

    dashboard->polling().pause();
    QCOMPARE(polledSettings(_products, *second), std::nullopt);
    dashboard->polling().resume();
    QCOMPARE(polledSettings(_products, *second), QList<int>{6});

    dashboard->polling().end();
    // Adding a tile would normally bring setting 4 back into the poll list, which makes it a fair
    // trial of end().
    awaitTask(dashboard->add({"s;4"}, dashboard->products()[0]));
    // A waiting comparison would pass immediately here, since nothing is polled yet. The fixed
    // wait gives a late update time to show itself.
    QTest::qWait(50);
    QCOMPARE(polledSettings(_products, *first), std::nullopt);
    QCOMPARE(polledSettings(_products, *second), std::nullopt);
}

// Runs on QCoreApplication alone, so nothing used by these tests may need a window or a GUI
// platform.
QTEST_GUILESS_MAIN(TestDashboardModel)
#include "tst_dashboard_model.moc"
