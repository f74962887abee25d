/*
 * Checks the text identifiers of widgets and groups, the access levels, and the lookup that turns
 * a widget identifier into stored settings. The parsing tests go from text to an optional
 * identifier and back to text, so each row states both whether parsing succeeds and the form it is
 * written in. The context test fills a store in a temporary directory and resolves an identifier
 * against it through a product. The last test covers responses that list unsupported widgets or
 * missing data.
 */
#include "models/group_identifier.h"
#include "models/product_info.h"
#include "models/widget_identifier.h"
#include "storage/repositories.h"
#include "service/access.h"
#include "service/widget_context.h"
#include "service/widget_response.h"
#include "support/await_task.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestIdentifiers : public QObject
{
    Q_OBJECT

private slots:
    void widgetIdentifierParsing_data();
    void widgetIdentifierParsing();
    void widgetIdentifierEquality();
    void singleTiles();
    void groupIdentifierParsing_data();
    void groupIdentifierParsing();
    void groupIdentifierOfAProduct();
    void access_data();
    void access();
    void widgetContext();
    void missingWidgets();
};

// The text is a run of key and value fields split by semicolons, and one value may hold several
// integers split by commas. Writing it back gives one pair per integer under the short key and
// leaves out the types.
void TestIdentifiers::widgetIdentifierParsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QList<int>>("settings");
    QTest::addColumn<QList<int>>("data");
    QTest::addColumn<QString>("written");

    QTest::newRow("one setting") << "s;5" << true << QList<int>{5} << QList<int>{} << "s;5";
    QTest::newRow("non-numbers skipped") << "s;5,x,7" << true << QList<int>{5, 7} << QList<int>{} << "s;5;s;7";
    QTest::newRow("repeats kept once") << "s;4;s;4" << true << QList<int>{4} << QList<int>{} << "s;4";
    // A type alone names no setting or data index, so no identifier comes out.
    QTest::newRow("only types") << "t;18" << false << QList<int>{} << QList<int>{} << "";
    QTest::newRow("value without integer") << "s;" << false << QList<int>{} << QList<int>{} << "";
    QTest::newRow("empty text") << "" << false << QList<int>{} << QList<int>{} << "";
    // Three fields leave d without a value, and that refuses the whole text even though s;4 is
    // complete.
    QTest::newRow("odd parts") << "s;4;d" << false << QList<int>{} << QList<int>{} << "";
    // foo and bar are skipped together as one pair, which keeps s and 3 aligned.
    QTest::newRow("unknown key skipped") << "foo;bar;s;3" << true << QList<int>{3} << QList<int>{} << "s;3";
    QTest::newRow("tile key of three fields") << "dev;18;s" << false << QList<int>{} << QList<int>{} << "";
    QTest::newRow("long names") << "setting;0,150;data;2,3" << true << QList<int>{0, 150} << QList<int>{2, 3}
                                << "s;0;s;150;d;2;d;3";
    QTest::newRow("registry form") << "t;18;s;4,5,6,29;d;0,1,2,3,4,5,6,7" << true << QList<int>{4, 5, 6, 29}
                                   << QList<int>{0, 1, 2, 3, 4, 5, 6, 7}
                                   << "s;4;s;5;s;6;s;29;d;0;d;1;d;2;d;3;d;4;d;5;d;6;d;7";
    QTest::newRow("negative") << "d;-1" << true << QList<int>{} << QList<int>{-1} << "d;-1";
}

void TestIdentifiers::widgetIdentifierParsing()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QList<int>, settings);
    QFETCH(QList<int>, data);
    QFETCH(QString, written);

    const auto identifier = WidgetIdentifier::fromString(text);
    QCOMPARE(identifier.has_value(), valid);
    // The invalid rows end here, because an empty optional must not be dereferenced.
    if (!valid)
        return;
    QCOMPARE(identifier->settings(), settings);
    QCOMPARE(identifier->data(), data);
    QCOMPARE(identifier->toString(), written);
}

void TestIdentifiers::widgetIdentifierEquality()
{
    const auto a = WidgetIdentifier::fromString("s;4;s;5").value();
    const auto b = WidgetIdentifier::fromString("s;5;s;4").value();
    const auto c = WidgetIdentifier::fromString("t;18;s;4,5").value();
    // Neither the order of the indices nor the types count: c carries type 18 and still equals a.
    // Equal identifiers must also hash alike, or a QHash lookup would miss them.
    QCOMPARE(a, b);
    QCOMPARE(a, c);
    QCOMPARE(qHash(a), qHash(b));
    QCOMPARE(qHash(a), qHash(c));
    // Settings and data are compared separately, so the same index 4 in the other list makes a
    // different identifier.
    QVERIFY(!(WidgetIdentifier::fromString("s;4").value() == WidgetIdentifier::fromString("d;4").value()));
    QCOMPARE(c.types(), QList<int>{18});
}

void TestIdentifiers::singleTiles()
{
    // Single means exactly one index across both lists; setting 4 together with data 1 is already
    // two.
    QVERIFY(!WidgetIdentifier({4}, {1}).isSingleSetting());
    QVERIFY(WidgetIdentifier({4}, {}).isSingleSetting());
    QVERIFY(WidgetIdentifier::fromString("d;9")->isSingleData());
    QVERIFY(WidgetIdentifier().isEmpty());
}

// Fields are split by colons here, and the s value is a list of index and value pairs: 41,2,132,1
// means value 2 for setting 41 and value 1 for setting 132. A type of -1 says that none was given.
void TestIdentifiers::groupIdentifierParsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("written");

    QTest::newRow("type and one setting") << "t:18:s:41,0" << true << 18 << "t:18:s:41,0";
    QTest::newRow("two settings") << "t:18:s:41,2,132,1" << true << 18 << "t:18:s:41,2,132,1";
    QTest::newRow("VMD") << "t:131:s:20,0,156,1" << true << 131 << "t:131:s:20,0,156,1";
    QTest::newRow("type only") << "t:120" << true << 120 << "t:120";
    // The lone 41 has no value, so the settings are dropped and the type is kept. A key without
    // any value field, as in t:18:s, refuses the whole text instead.
    QTest::newRow("odd element count skipped") << "t:18:s:41" << true << 18 << "t:18";
    QTest::newRow("no type number") << "t:x" << false << -1 << "";
    QTest::newRow("settings without type") << "s:41,0" << true << -1 << "t:-1:s:41,0";
    // Setting 41 first gets 0 and later 2: the last value wins, at the place of the first mention.
    QTest::newRow("repeated index keeps place") << "t:18:s:41,0,132,1,41,2" << true << 18 << "t:18:s:41,2,132,1";
    QTest::newRow("odd parts") << "t:18:s" << false << -1 << "";
    QTest::newRow("empty") << "" << false << -1 << "";
}

void TestIdentifiers::groupIdentifierParsing()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, type);
    QFETCH(QString, written);

    const auto identifier = GroupIdentifier::fromString(text);
    QCOMPARE(identifier.has_value(), valid);
    if (!valid)
        return;
    QCOMPARE(identifier->type(), type);
    QCOMPARE(identifier->toString(), written);
}

void TestIdentifiers::groupIdentifierOfAProduct()
{
    // The order of the pairs does not count for equality or the hash, although toString keeps it.
    QCOMPARE(GroupIdentifier::fromString("t:18:s:41,0,132,1"), GroupIdentifier::fromString("t:18:s:132,1,41,0"));
    QCOMPARE(qHash(*GroupIdentifier::fromString("t:18:s:41,0,132,1")),
             qHash(*GroupIdentifier::fromString("t:18:s:132,1,41,0")));

    ProductInfo product(DeviceAddress(0x1A2B3C), 0x11, 18, 1, 3, LocalizedString(), -50, std::nullopt);
    // Without candidate devices only the hardware type, 18, goes into the identifier.
    QCOMPARE(GroupIdentifier::of(product).toString(), QStringLiteral("t:18"));
    Device device;
    device.typeSettingIndex1 = 41;
    device.typeSettingValue1 = 2;
    device.typeSettingIndex2 = 132;
    device.typeSettingValue2 = 1;
    product.setDevices({device});
    QCOMPARE(GroupIdentifier::of(product).toString(), QStringLiteral("t:18:s:41,2,132,1"));
    // An index without a value leaves out its whole pair, so setting 132 disappears although
    // typeSettingIndex2 is still set.
    device.typeSettingValue2.reset();
    product.setDevices({device});
    QCOMPARE(GroupIdentifier::of(product).toString(), QStringLiteral("t:18:s:41,2"));
}

void TestIdentifiers::access_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("allowed");

    // An item at NONE refuses even ADMIN but admits a user at NONE, so this is not a plain ranking
    // with NONE at the bottom.
    QTest::newRow("ADMIN on NONE") << "ADMIN" << "NONE" << false;
    QTest::newRow("NONE on NONE") << "NONE" << "NONE" << true;
    QTest::newRow("NONE on BASIC") << "NONE" << "BASIC" << false;
    QTest::newRow("BASIC on ADVANCED") << "BASIC" << "ADVANCED" << false;
    QTest::newRow("ADVANCED on BASIC") << "ADVANCED" << "BASIC" << true;
    QTest::newRow("ADMIN on ADMIN") << "ADMIN" << "ADMIN" << true;
    // A level that is not known does not even reach BASIC.
    QTest::newRow("unknown user level") << "ROOT" << "BASIC" << false;
}

void TestIdentifiers::access()
{
    QFETCH(QString, user);
    QFETCH(QString, item);
    QFETCH(bool, allowed);
    QCOMPARE(Access::hasAccess(user, item), allowed);
}

void TestIdentifiers::widgetContext()
{
    // Declared before the store and so destroyed after it, which keeps the database directory in
    // place for as long as the store lives.
    QTemporaryDir dir;
    StoreService store(QDir(dir.path()).filePath("database/default.db"));
    ControlBoard board;
    board.id = 1;
    board.name = "b";
    // Hardware type 18 and list version 3 are the numbers the product below carries; they tie it
    // to the settings stored here.
    board.hardwareType = 18;
    awaitTask(ControlBoardRepository(store).insertOrUpdate(board));
    ListVersion listVersion;
    listVersion.id = 3;
    listVersion.version = 3;
    listVersion.controlBoardId = 1;
    awaitTask(ListVersionRepository(store).insertOrUpdate(listVersion));
    // Both tuples deduce to int, int and const char*, even though the literals differ in length. A
    // braced range needs elements of one type.
    for (const auto &[id, index, read] : {std::tuple{1, 4, "BASIC"}, std::tuple{2, 5, "ADMIN"}}) {
        Setting setting;
        setting.id = id;
        setting.name = QStringLiteral("Setting %1").arg(index);
        setting.readAccess = read;
        setting.writeAccess = "ADVANCED";
        awaitTask(SettingRepository(store).insertOrUpdate(setting));
        // Links a setting to its index within the list version. The ids 1 and 2 differ from the
        // indices 4 and 5, so an identifier can only be resolved through this record.
        SettingListVersion place;
        place.id = id;
        place.settingId = id;
        place.listVersionId = 3;
        place.settingIndex = index;
        awaitTask(SettingListVersionRepository(store).insertOrUpdate(place));
    }
    const auto product =
        std::make_shared<ProductInfo>(DeviceAddress(0x1A2B3C), 0x11, 18, 1, 3, LocalizedString(), -50, std::nullopt);

    const auto context = awaitTask(WidgetContext::fromIdentifier(product, *WidgetIdentifier::fromString("s;5;s;4"), store));
    QVERIFY(context.has_value());
    QCOMPARE(context->settings().size(), 2);
    QCOMPARE(context->settings().constFirst().name, QStringLiteral("Setting 5")); // identifier order
    // Access to the context needs access to all of its settings. Setting 4 is readable at BASIC
    // but Setting 5 needs ADMIN, so BASIC is refused and only Setting 5 is named as the reason.
    QVERIFY(context->hasReadAccess("ADMIN"));
    QVERIFY(!context->hasReadAccess("BASIC"));
    QCOMPARE(context->noReadAccessSettings("BASIC"), QStringList{"Setting 5"});
    QVERIFY(context->hasWriteAccess("ADVANCED"));
    QVERIFY(!context->hasWriteAccess("BASIC"));

    // An index the list version does not have: no context, even though the others exist.
    QVERIFY(!awaitTask(WidgetContext::fromIdentifier(product, *WidgetIdentifier::fromString("s;4;s;6"), store)));
    awaitTask(store.dispose());
}

void TestIdentifiers::missingWidgets()
{
    WidgetResponse response;
    QVERIFY(!response.hasMissingWidgets());
    response.unsupportedWidgets << "s;999";
    QVERIFY(response.hasMissingWidgets());
    // Clears unsupportedWidgets, so the next check depends on missingData alone.
    response = {};
    response.missingData << "CO2";
    QVERIFY(response.hasMissingWidgets());
}

QTEST_GUILESS_MAIN(TestIdentifiers)
#include "tst_identifiers.moc"
