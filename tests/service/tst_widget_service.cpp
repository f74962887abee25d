/*
 * Checks how stored tile identifiers become the tiles of a unit, which tiles the chooser offers
 * and how values reported by tiles are collected. A test sets the access level, stores a layout in
 * the preferences and asks the service, which joins the layout with the catalog. Tiles come back
 * with keys, contents and lists of what could not be shown. The catalog is shared by all tests,
 * while the preferences and the objects built on them are new for each one. Values flow back
 * through the sink each tile is given, and the service hands out the last ones in layout order.
 */
#include "models/display_product_info.h"
#include "service/prefs_wrapper.h"
#include "service/standard_dashboard_service.h"
#include "service/tile_layout_store.h"
#include "service/token_vault.h"
#include "service/widget_service.h"
#include "support/await_task.h"
#include "support/signed_in.h"
#include "support/catalog_fixture.h"

#include <QTest>

// Which tiles a unit shows, what the chooser offers, and the values tiles report.
class TestWidgetService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void widgetKinds_data();
    void widgetKinds();
    void tilesOfAUnit_data();
    void tilesOfAUnit();
    void combinedTilesCarryLetterAndOrdering();
    void deviceTile();
    void chooserCandidates_data();
    void chooserCandidates();
    void dataPointsFollowTheTiles();

private:
    // Signs the test account in at the level. A test that skips this runs with no level set.
    void setLevel(const QString &level);

    std::unique_ptr<CatalogFixture> _catalog;
    std::unique_ptr<QTemporaryDir> _dir;
    // Shared by all tests and declared before the preferences, which are built with it and must be
    // destroyed first.
    TokenVault _vault{QStringLiteral("Tervane Servicetool tests")};
    std::unique_ptr<PrefsWrapper> _prefs;
    std::unique_ptr<TestAccount> _account;
    StandardDashboardService _standard;
    std::unique_ptr<TileLayoutStore> _layouts;
    std::unique_ptr<WidgetService> _service;
};

namespace {

using Kind = WidgetService::WidgetKind;
using Candidates = QList<WidgetService::Candidate>;

// Pairs of item type and index: settings 4, 5, 6 and 29, then data items 0 to 7. The order matters
// where this text is compared as a tile key or a candidate.
const QString dwtw = QStringLiteral("s;4;s;5;s;6;s;29;d;0;d;1;d;2;d;3;d;4;d;5;d;6;d;7");

// Gives test rows a readable name for a kind. The switch has no default, so a compiler can warn
// when a new kind is not listed; a value outside the list gives an empty string.
QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::dwtw: return "dwtw";
    case Kind::vmc: return "vmc";
    case Kind::vmb: return "vmb";
    case Kind::vmd: return "vmd";
    case Kind::setting: return "setting";
    case Kind::data: return "data";
    }
    return {};
}

// Does nothing when called. The tile test needs just its address, to see that the delegate passed
// in reaches each tile's arguments.
class NoDelegate : public TileActionDelegate
{
public:
    void closeTileAction(Contextable &) override {}
};

} // namespace

void TestWidgetService::initTestCase()
{
    // The DWTW tile's items, a BASIC setting with terms in two languages, one in Dutch only, one
    // without any, an ADMIN-only setting and a NONE-only data item.
    _catalog = std::make_unique<CatalogFixture>();
    using C = CatalogFixture;
    _catalog->addSetting(4, "BASIC", "BASIC", C::texts({{"en", "Fan mode"}, {"nl", "Ventilatiestand"}}));
    _catalog->addSetting(5, "BASIC", "BASIC", C::texts({{"nl", "Bypass"}}));
    _catalog->addSetting(6, "BASIC", "BASIC", C::texts({{"en", "Airflow"}}));
    _catalog->addSetting(29, "BASIC", "BASIC");
    _catalog->addSetting(30, "ADMIN", "ADMIN", C::texts({{"en", "Service code"}}));
    for (int index = 0; index < 8; ++index)
        _catalog->addData(index, "BASIC", C::texts({{"en", QStringLiteral("Value %1").arg(index)}}));
    // NONE acts as a level of its own, not as the lowest one: the rows below expect neither BASIC
    // nor ADMIN to read this item.
    _catalog->addData(9, "NONE", C::texts({{"en", "Public value"}}));
}

// Each object is built on those before it: preferences in the directory, layouts and account on
// the preferences, the service on account, catalog and layouts. The new directory keeps one test's
// stored layouts out of the next.
void TestWidgetService::init()
{
    _dir = std::make_unique<QTemporaryDir>();
    _prefs = std::make_unique<PrefsWrapper>(PrefsWrapper::filePathIn(_dir->path()), _vault);
    _layouts = std::make_unique<TileLayoutStore>(*_prefs, _standard);
    _account = std::make_unique<TestAccount>(*_prefs);
    _service = std::make_unique<WidgetService>(_account->account(), *_catalog->store, *_layouts);
}

// Releases users before what they use, and the directory last because it removes its files on
// destruction. Without this, the next init would replace the directory first, while the old
// preferences still pointed into it.
void TestWidgetService::cleanup()
{
    _service.reset();
    _layouts.reset();
    _account.reset();
    _prefs.reset();
    _dir.reset();
}

void TestWidgetService::setLevel(const QString &level)
{
    _account->signInAs(level);
}

void TestWidgetService::widgetKinds_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("kind");

    QTest::newRow("DWTW tile") << dwtw << "dwtw";
    // Written with comma lists and a leading type part, yet it names the same items as the tile
    // above and so gets the same kind.
    QTest::newRow("registry tile of another type") << "t;131;s;4,5,6,29;d;0,1,2,3,4,5,6,7" << "dwtw";
    QTest::newRow("VMD tile in any order") << "d;17;d;15;d;12;d;11;d;3;d;2;s;150;s;0" << "vmd";
    QTest::newRow("one setting") << "s;41" << "setting";
    QTest::newRow("one data item") << "d;11" << "data";
    // Both items would have a kind alone, but no kind covers the pair. Empty text stands for no
    // entry.
    QTest::newRow("two settings") << "s;41;s;42" << "";
    QTest::newRow("a setting and a data item") << "s;4;d;1" << "";
}

void TestWidgetService::widgetKinds()
{
    QFETCH(QString, identifier);
    QFETCH(QString, kind);

    // Rows must hold identifiers that parse, because the result is dereferenced at once.
    const auto entry = _service->widgetKindFor(*WidgetIdentifier::fromString(identifier));
    QCOMPARE(entry ? kindName(entry->kind) : QString(), kind);
}

void TestWidgetService::tilesOfAUnit_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("made");
    QTest::addColumn<QStringList>("missingSettings");
    QTest::addColumn<QStringList>("missingData");
    QTest::addColumn<QStringList>("unsupported");

    // The number after idx in a key is the entry's place in this list, so skipped entries leave
    // gaps: d;1 has 0, the DWTW tile 3 and d;9 has 6. The unreadable "bad" and s;99, which the
    // catalog lacks, are dropped without being listed anywhere.
    const QStringList layout{"d;1", "bad", "s;99", dwtw, "s;30", "s;4;s;5", "d;9"};
    QTest::newRow("basic user") << "BASIC" << layout
                                << QStringList{"dev;1A2B3C;idx;0;d;1", "dev;1A2B3C;idx;3;" + dwtw}
                                << QStringList{"data:BASIC", "dwtw:BASIC"} << QStringList{"setting_30"}
                                << QStringList{"data_9"} << QStringList{"s;4;s;5"};
    // Access is judged before the kind: s;4;s;5 now counts as missing settings 4 and 5 instead of
    // an unsupported widget. Repeats are kept, so 4 and 5 appear once for the DWTW tile and once
    // for the pair, and data_1 appears twice as well.
    QTest::newRow("no level set: NONE items only")
        << "" << layout << QStringList{"dev;1A2B3C;idx;6;d;9"} << QStringList{"data:NONE"}
        << QStringList{"setting_4", "setting_5", "setting_6", "setting_29", "setting_30", "setting_4", "setting_5"}
        << QStringList{"data_1", "data_0", "data_1", "data_2", "data_3", "data_4", "data_5", "data_6", "data_7"}
        << QStringList();
    QTest::newRow("admin may not read NONE items")
        << "ADMIN" << QStringList{"s;30", "d;9"} << QStringList{"dev;1A2B3C;idx;0;s;30"}
        << QStringList{"setting:ADMIN"} << QStringList() << QStringList{"data_9"} << QStringList();
    QTest::newRow("stored empty layout") << "BASIC" << QStringList() << QStringList() << QStringList() << QStringList()
                                         << QStringList() << QStringList();
}

void TestWidgetService::tilesOfAUnit()
{
    QFETCH(QString, level);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, made);
    QFETCH(QStringList, missingSettings);
    QFETCH(QStringList, missingData);
    QFETCH(QStringList, unsupported);

    if (!level.isEmpty())
        setLevel(level);
    const auto product = CatalogFixture::unit(0x1A2B3C);
    // Written straight to the preferences under the key for this one unit, so that entries such as
    // "bad" reach the service as they stand.
    awaitTask(_prefs->setStringList(TileLayoutStore::storageKey({product}), stored));

    NoDelegate delegate;
    const WidgetResponse response = awaitTask(_service->getWidgetsForDevice(product, {product}, &delegate));
    QStringList shown;
    QStringList contents; // the kind of each tile and the access it was given
    for (const auto &tile : response.tiles) {
        shown.append(tile->key);
        const auto *content = std::get_if<ItemTileContent>(&tile->content);
        QVERIFY(content);
        contents.append(kindName(content->kind) + ":" + content->args.access);
        QCOMPARE(content->args.widgetContext.product(), product);
        QCOMPARE(content->args.delegate, &delegate);
        // The combined DWTW tile is two wide; the single items take one place.
        QCOMPARE(tile->size, (tile->key.endsWith(dwtw) ? TileSize{2, 1} : TileSize{1, 1}));
        QCOMPARE(tile->layoutSize, TileSize{});
        QVERIFY(!tile->letter);
    }
    QCOMPARE(shown, keys);
    QCOMPARE(contents, made);
    QCOMPARE(response.missingSettings, missingSettings);
    QCOMPARE(response.missingData, missingData);
    QCOMPARE(response.unsupportedWidgets, unsupported);
    // An ordering belongs to combined units; one unit alone has none.
    QVERIFY(!response.tileOrdering);
    // A tile key reads back as the identifier it shows.
    for (const QString &key : std::as_const(keys))
        QCOMPARE(WidgetIdentifier::fromString(key)->toString(), key.section(';', 4));
}

void TestWidgetService::combinedTilesCarryLetterAndOrdering()
{
    setLevel("BASIC");
    const auto first = CatalogFixture::unit(0x1A0001);
    const auto second = CatalogFixture::unit(0x1A0002);
    const QList<std::shared_ptr<ProductInfo>> both{first, second};
    awaitTask(_service->setTileIdentifiersForDevice({"d;1"}, first, both));
    // Identifiers may come in as whole tile keys. The unit and old place 4 are dropped, so the
    // tile below has place 0, and the device tile entry yields no tile.
    awaitTask(_service->setTileIdentifiersForDevice({"dev;1A0002;idx;4;s;4", "dev;1A0002;deviceTile"}, second, both,
                                                    both));

    // Asks for the second unit alone, so the d;1 stored for the first must not show up.
    const WidgetResponse response = awaitTask(
        _service->getWidgetsForDevice(second, both, nullptr, WidgetService::letter(1), WidgetService::color(1)));
    QCOMPARE(response.tiles.size(), 1);
    QCOMPARE(response.tiles[0]->key, QStringLiteral("dev;1A0002;idx;0;s;4"));
    // Letters count from zero: 1 gives B.
    QCOMPARE(response.tiles[0]->letter, QStringLiteral("B"));
    QCOMPARE(response.tiles[0]->letterColor, QColor(0xFF990066));
    QCOMPARE(response.tileOrdering, std::optional(both));
    QCOMPARE(awaitTask(_service->getSelectedSettingIndicesForDevice(second, both)), QList<int>{4});

    awaitTask(_service->removeTileIdentifiersForDevice(second, both));
    // Removing one unit's tiles drops the whole value stored for the pair, although tiles were set
    // for the first unit too.
    QVERIFY(!awaitTask(_prefs->getListOfStringList(TileLayoutStore::storageKey(both))));
}

void TestWidgetService::deviceTile()
{
    const auto product = CatalogFixture::unit(0xABC);
    // The address is written in upper-case hex without leading zeros.
    QCOMPARE(WidgetService::getDeviceIdTileIdentifier(*product), QStringLiteral("dev;ABC;deviceTile"));
    // A device tile must not read as a widget identifier, which keeps it apart from the setting
    // and data tiles of a layout.
    QVERIFY(!WidgetIdentifier::fromString(WidgetService::getDeviceIdTileIdentifier(*product)));

    const auto display = std::make_shared<DisplayProductInfo>(product, DeviceState::active);
    const std::shared_ptr<Tile> tile =
        WidgetService::deviceTile(display, nullptr, QStringLiteral("A"), WidgetService::color(0), true);
    QCOMPARE(tile->key, QStringLiteral("dev;ABC;deviceTile"));
    QCOMPARE(tile->size, (TileSize{1, 1}));
    QCOMPARE(tile->letterColor, QColor(0xFF1B2F7F));
    const auto *content = std::get_if<DeviceTileContent>(&tile->content);
    QVERIFY(content);
    QCOMPARE(content->product, display);
    QVERIFY(content->isCombined);
}

void TestWidgetService::chooserCandidates_data()
{
    QTest::addColumn<int>("hardwareType");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("current");
    QTest::addColumn<Candidates>("offered");

    // Labels in English. Setting 5 has a Dutch term alone and still shows it, while 29 has no
    // terms and falls back to its identifier. Setting 30 and data item 9 are absent because BASIC
    // may not read them.
    const Candidates singles{{"d;0", "Value 0"},   {"d;1", "Value 1"},       {"d;2", "Value 2"},
                             {"d;3", "Value 3"},   {"d;4", "Value 4"},       {"d;5", "Value 5"},
                             {"d;6", "Value 6"},   {"d;7", "Value 7"},       {"s;6", "Airflow"},
                             {"s;5", "Bypass"},    {"s;4", "Fan mode"},      {"s;29", "Setting(s;29)"}};
    Candidates sorted = singles;
    std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.label < b.label; });
    // The combined tile stands before the sorted ones; by label it would fall between Bypass and
    // Fan mode.
    QTest::newRow("type 18 gets the DWTW tile first") << 18 << "BASIC" << "en" << QStringList()
                                                      << Candidates{{dwtw, "Combined"}} + sorted;

    Candidates withoutCurrent = sorted;
    withoutCurrent.removeIf([](const auto &c) { return c.identifier == "s;4" || c.identifier == "d;3"; });
    QTest::newRow("current tiles are not offered")
        << 18 << "BASIC" << "en" << QStringList{dwtw, "s;4", "d;3"} << withoutCurrent;

    // Terms only in English fall back to the identifier, not to English.
    Candidates dutch = sorted;
    for (auto &candidate : dutch) {
        if (candidate.identifier == "s;4")
            candidate.label = "Ventilatiestand";
        else if (candidate.identifier == "s;6")
            candidate.label = "Setting(s;6)";
        else if (candidate.identifier.startsWith("d;"))
            candidate.label = "Data(" + candidate.identifier + ")";
    }
    // Sorted again because the new labels change the order: Bypass, the Data labels,
    // Setting(s;29), Setting(s;6), Ventilatiestand. Text order puts 29 before 6.
    std::sort(dutch.begin(), dutch.end(), [](const auto &a, const auto &b) { return a.label < b.label; });
    // The locale names a country too, while the catalog's terms are filed under plain nl.
    QTest::newRow("Dutch terms, no English fallback") << 18 << "BASIC" << "nl_NL" << QStringList{dwtw} << dutch;
    QTest::newRow("level NONE") << 18 << "NONE" << "en" << QStringList() << Candidates{{"d;9", "Public value"}};
}

void TestWidgetService::chooserCandidates()
{
    QFETCH(int, hardwareType);
    QFETCH(QString, level);
    QFETCH(QString, locale);
    QFETCH(QStringList, current);
    QFETCH(Candidates, offered);

    setLevel(level);
    const auto product = CatalogFixture::unit(0x1A2B3C, hardwareType);
    awaitTask(_prefs->setStringList(TileLayoutStore::storageKey({product}), current));
    QCOMPARE(awaitTask(_service->getValidTilesForDevice(product, {product}, QLocale(locale))), offered);
}

void TestWidgetService::dataPointsFollowTheTiles()
{
    setLevel("BASIC");
    const auto product = CatalogFixture::unit(0x1A2B3C);
    awaitTask(_prefs->setStringList(TileLayoutStore::storageKey({product}), {"s;4", "d;1", "s;30"}));
    const WidgetResponse response = awaitTask(_service->getWidgetsForDevice(product, {product}, nullptr));
    // s;30 needs ADMIN and makes no tile, so tile 0 is the setting and tile 1 the data item.
    QCOMPARE(response.tiles.size(), 2);
    // Fetches the function through which a tile reports its key, name and value.
    const auto sink = [&response](int tile) {
        return std::get<ItemTileContent>(response.tiles[tile]->content).args.streamController;
    };
    // Reported out of order and twice: the last report counts, the layout gives the order.
    sink(1)({"data_1", "Value 1", "3"});
    sink(0)({"setting_4", "Fan mode", "1"});
    sink(1)({"data_1", "Value 1", "4"});

    const QList<SupportSyncDataPoint> points = awaitTask(_service->getDataPointsForDevice(product));
    // Two points for three reports: the 4 replaces the 3 under data_1, and setting_4 comes first
    // as in the layout.
    QCOMPARE(points.size(), 2);
    QCOMPARE(points[0].value, QStringLiteral("1"));
    QCOMPARE(points[1].value, QStringLiteral("4"));
    // Another unit of the kind has reported nothing.
    QVERIFY(awaitTask(_service->getDataPointsForDevice(CatalogFixture::unit(0x1A0009))).isEmpty());
}

QTEST_MAIN(TestWidgetService)
#include "tst_widget_service.moc"
