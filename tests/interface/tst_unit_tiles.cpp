/*
 * Drives the control tiles against units whose tables and data are set up in memory, then compares
 * the marked buttons, the base switch and the packets handed to the radio. The rig base class
 * supplies the unit, the widget context and the packet log, and a tile is built over them in the
 * test that needs it. A typical test takes packetCount() before a press and polls writesSince()
 * afterwards, because a write may leave later than the click. The unit's side is played by
 * update2411() for settings and feedData() for measured data, and these two move different parts
 * of a tile. The hand-written main at the end creates the application and theme before the tests
 * run.
 */
#include "communication/rf_service.h"
#include "interface/tervane_application.h"
#include "interface/theme/app_themes.h"
#include "interface/widgets/tiles/basic_tile_widget.h"
#include "interface/widgets/unit_tiles/base_ventilation_switch.h"
#include "interface/widgets/unit_tiles/dwtw_widget.h"
#include "interface/widgets/unit_tiles/vmb_widget.h"
#include "interface/widgets/unit_tiles/vmd_widget.h"
#include "l10n/app_localizations.h"
#include "support/unit_tile_rig.h"
#include "support/widget_lookup.h"

#include <QAccessible>
#include <QTest>

// What the control tiles of the unit types show and write, against units fed with real answers;
// every write is read back from the packets that went to the radio.
class TestUnitTiles : public QObject, private UnitTileRig
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in declaration order. initTestCase and cleanup are names it
    // reserves, and under another name they would run as ordinary tests. A slot ending in _data is
    // not a test itself: it fills the table for the slot named before the suffix, which then runs
    // once for each row.
    void initTestCase();
    void cleanup();
    void tagsOfTexts();
    void formattedValues_data();
    void formattedValues();
    void dwtwMarks_data();
    void dwtwMarks();
    void dwtwWrites_data();
    void dwtwWrites();
    void dwtwDotFollowsTheUnit();
    void choiceNotTakenStaysSaid();
    void dwtwFunctionNeedsBothSettings();
    void switchFollowsItsSetting_data();
    void switchFollowsItsSetting();
    void vmbMarks_data();
    void vmbMarks();
    void vmbWrites_data();
    void vmbWrites();
    void vmdMarksAndWrites_data();
    void vmdMarksAndWrites();
    void keyboardAndScreenReader();
};

void TestUnitTiles::initTestCase()
{
    // Labels, accessible names and spoken values are compared as English text further down, so the
    // language is fixed once before the first test instead of following the machine's locale.
    AppLocalizations::install(QLocale("en_US"));
}

void TestUnitTiles::cleanup()
{
    // Qt Test calls this after each test function and after each data row, so whatever drain()
    // settles is settled before the next row takes its packet count.
    drain();
}

void TestUnitTiles::tagsOfTexts()
{
    // The text has to be the plain whole number of a known function: "3.0" gives none although 3
    // is a function code, and so does a missing text.
    QCOMPARE(FTags::fromString(QStringLiteral("0")), FTag::automatic);
    QCOMPARE(FTags::fromString(QStringLiteral("5")), FTag::manual);
    QCOMPARE(FTags::fromString(QStringLiteral("6")), FTag::none);
    QCOMPARE(FTags::fromString(QStringLiteral("3.0")), FTag::none);
    QCOMPARE(FTags::fromString(std::nullopt), FTag::none);
    QCOMPARE(AQTags::fromString(QStringLiteral("400")), AQTag::ppm400);
    QCOMPARE(AQTags::fromString(QStringLiteral("1200")), AQTag::ppm1200);
    QCOMPARE(AQTags::fromString(QStringLiteral("500")), AQTag::none);
    // The code falls as the threshold rises.
    QCOMPARE(AQTags::code(AQTag::ppm400), 4);
    // The codes step by one for every 200 ppm, counted down from 1200: 1200 is 0, 1000 is 1, 600
    // is 3 and 400 is 4. The write tests below rely on the same scale.
    QCOMPARE(AQTags::code(AQTag::ppm1200), 0);
    QCOMPARE(UnitModes::s83FromDouble(0), FunctionTypeS83::none);
    QCOMPARE(UnitModes::s83FromDouble(2.5), FunctionTypeS83::none);
    QCOMPARE(UnitModes::s83FromDouble(std::nullopt), FunctionTypeS83::none);
    // Zero means different things in the two settings: for 82 it is the real choice "off", for 83
    // it is no function at all. A missing value gives none for both, so a caller must not turn
    // "missing" into 0 before converting.
    QCOMPARE(UnitModes::s82FromDouble(0), FunctionTypeS82::off);
    QCOMPARE(UnitModes::s82FromDouble(std::nullopt), FunctionTypeS82::none);
    QCOMPARE(UnitModes::mainRoomModeFromDouble(9), RemoteModeMainRoomMode::repeat);
    QCOMPARE(UnitModes::mainRoomModeFromDouble(10), RemoteModeMainRoomMode::none);
}

void TestUnitTiles::formattedValues_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<Values>("data");
    QTest::addColumn<QString>("text");

    // The index is repeated as the key of the value, so a row reads as "this data entry holds this
    // number". The suffix comes from the catalog, and an entry without one shows the bare number.
    QTest::newRow("suffix %") << 2 << Values{{2, 21}} << "21 %";
    QTest::newRow("empty suffix") << 13 << Values{{13, 21}} << "21";
    QTest::newRow("no suffix") << 5 << Values{{5, 21}} << "21";
    QTest::newRow("below zero with °C") << 3 << Values{{3, -3}} << "-3 °C";
    QTest::newRow("no value yet") << 2 << Values{} << " - ";
    // The unit does hold a 4 for index 16, but the context is built without that index, so the
    // tile shows the same placeholder as for a value that has not arrived.
    QTest::newRow("no catalog entry in the tile") << 16 << Values{{16, 4}} << " - ";
}

void TestUnitTiles::formattedValues()
{
    QFETCH(int, index);
    QFETCH(Values, data);
    QFETCH(QString, text);

    const auto product = unit(0, {}, data);
    // The list names the data entries the tile knows. It covers the indexes of the rows above
    // except 16, which is the case without an entry.
    QCOMPARE(context(product, {}, {2, 3, 5, 13}).getFormattedDataValueWithIndex(index), text);
}

void TestUnitTiles::dwtwMarks_data()
{
    QTest::addColumn<double>("function");
    QTest::addColumn<double>("airQuality");
    QTest::addColumn<QStringList>("active");

    // The expected labels are in the order activeLabels() returns them, function before air
    // quality. Either mark may be absent without affecting the other, as the row with function 6
    // and 800 ppm shows.
    QTest::newRow("3 and 1000") << 3.0 << 1000.0 << QStringList{"Max Boost", "1000 ppm"};
    QTest::newRow("0 and 400") << 0.0 << 400.0 << QStringList{"Automatic", "400 ppm"};
    QTest::newRow("5 and 1200") << 5.0 << 1200.0 << QStringList{"Manual", "1200 ppm"};
    QTest::newRow("6: no function") << 6.0 << 800.0 << QStringList{"800 ppm"};
    QTest::newRow("NaN: no function") << double(NAN) << 800.0 << QStringList{"800 ppm"};
    // Neither value is rounded to a neighbour: 2.5 lies between two functions and 900 between two
    // thresholds, so no button is marked.
    QTest::newRow("fraction: nothing") << 2.5 << 900.0 << QStringList{};
}

void TestUnitTiles::dwtwMarks()
{
    QFETCH(double, function);
    QFETCH(double, airQuality);
    QFETCH(QStringList, active);

    // The marks come from the data, entry 5 for the function and entry 1 for the air quality.
    // Setting 5 is 2 in every row, so the row with data 3 would show Boost instead of Max Boost if
    // the tile read the setting.
    const auto product = unit(30, {{4, 1}, {5, 2}, {6, 1}, {29, 2}}, {{1, airQuality}, {5, function}});
    DWTWWidget tile({{}, context(product, dwtwSettings, dwtwData), "BASIC", &noDelegate}, _radio->writes);
    QCOMPARE(activeLabels(tile.controls()), active);
    // Screen readers hear the marks as the buttons' checked state.
    for (ControlButton *button : tile.controls()->buttons())
        QCOMPARE(button->isChecked(), active.contains(button->text()));
}

void TestUnitTiles::dwtwWrites_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QList<Write>>("writes");

    // A function button makes two writes, setting 4 to 0 and then setting 5 to the function's
    // code, while an air quality button makes a single write to setting 29. The list comparison
    // checks the order too.
    QTest::newRow("Night: source first, then the function")
        << "Night" << QList<Write>{{4, 0}, {5, 4}};
    QTest::newRow("Automatic") << "Automatic" << QList<Write>{{4, 0}, {5, 0}};
    QTest::newRow("Manual") << "Manual" << QList<Write>{{4, 0}, {5, 5}};
    QTest::newRow("400 ppm is code 4") << "400 ppm" << QList<Write>{{29, 4}};
    QTest::newRow("1000 ppm is code 1") << "1000 ppm" << QList<Write>{{29, 1}};
    QTest::newRow("1200 ppm is code 0") << "1200 ppm" << QList<Write>{{29, 0}};
}

void TestUnitTiles::dwtwWrites()
{
    QFETCH(QString, button);
    QFETCH(QList<Write>, writes);

    const auto product = unit(30, {{4, 1}, {5, 2}, {6, 1}, {29, 2}}, {{1, 800}, {5, 2}});
    DWTWWidget tile({{}, context(product, dwtwSettings, dwtwData), "BASIC", &noDelegate}, _radio->writes);
    // Counted after the tile exists, so that only packets sent from the click onwards are
    // compared.
    const int before = packetCount();
    buttonLabelled(tile.controls(), button)->click();
    QTRY_COMPARE(writesSince(before), writes);
    // Pending until the unit reports them; the table keeps what the unit last said.
    const Values reported{{4, 1}, {5, 2}, {6, 1}, {29, 2}};
    for (const Write &write : writes) {
        // Asked and reported values live side by side. After Night, the pending write of setting 5
        // is 4 while value(5) still holds the 2 the unit last reported.
        QCOMPARE(product->settings().pendingWrite(write.first), std::optional<double>(write.second));
        QCOMPARE(product->settings().value(write.first)->value, reported.value(write.first));
    }
}

void TestUnitTiles::dwtwDotFollowsTheUnit()
{
    const auto product = unit(30, {{4, 1}, {5, 2}, {6, 1}, {29, 2}}, {{1, 800}, {5, 2}});
    DWTWWidget tile({{}, context(product, dwtwSettings, dwtwData), "BASIC", &noDelegate}, _radio->writes);
    ControlButton *night = buttonLabelled(tile.controls(), "Night");
    const int before = packetCount();
    night->click();
    // The dot stays on "Boost" until the unit reports the night function; the choice shows as
    // waiting, to the eye and to a screen reader.
    QCOMPARE(activeLabels(tile.controls()), QStringList({"Boost", "800 ppm"}));
    QVERIFY(night->isPending());
    QCOMPARE(night->accessibleDescription(), QStringLiteral("Waiting for the unit"));
    QVERIFY2(tile.property(Tile::valueProperty).toString().startsWith(
                 "Function: Boost, Function: Night, waiting for the unit, Air quality: 800 ppm"),
             qPrintable(tile.property(Tile::valueProperty).toString()));
    // The unit takes both settings; until its data shows the function, the choice still waits.
    QTRY_COMPARE(writesSince(before), QList<Write>({{4, 0}, {5, 4}}));
    // The last argument is the table's count and has to match the 30 the unit was built with,
    // because an answer with another count replaces the whole list.
    product->settings().update2411(answer2411(4, 0, 30));
    product->settings().update2411(answer2411(5, 4, 30));
    // Two kinds of waiting end at different times. The answer for setting 5 clears the pending
    // write in the table, but the button compares with data entry 5, which is still 2, and goes on
    // waiting until feedData() brings the 4.
    QTRY_VERIFY(!product->settings().pendingWrite(5));
    QVERIFY(night->isPending());
    feedData(*product, {{1, 800}, {5, 4}});
    QCOMPARE(activeLabels(tile.controls()), QStringList({"Night", "800 ppm"}));
    QVERIFY(!night->isPending());
    // Spoken with what each value is: the column's title, the catalog's name.
    const QString spoken = tile.property(Tile::valueProperty).toString();
    QVERIFY2(spoken.startsWith("Function: Night, Air quality: 800 ppm, Data 3: "), qPrintable(spoken));
}

void TestUnitTiles::choiceNotTakenStaysSaid()
{
    const auto product = unit(30, {{4, 1}, {5, 2}, {6, 1}, {29, 2}}, {{1, 800}, {5, 2}});
    DWTWWidget tile({{}, context(product, dwtwSettings, dwtwData), "BASIC", &noDelegate}, _radio->writes);
    QList<SettingWrites::NotTaken> told;
    // The tile is the context object, so the connection to the rig's writes ends with this test
    // and the lambda cannot run later with a dangling reference to the list.
    connect(&_radio->writes, &SettingWrites::notTaken, &tile,
            [&told](const SettingWrites::NotTaken &notTaken) { told.append(notTaken); });
    ControlButton *night = buttonLabelled(tile.controls(), "Night");
    const int before = packetCount();
    night->click();
    // The unit answers with the function it had: refused, said on the button until the next choice.
    QTRY_COMPARE(writesSince(before), QList<Write>({{4, 0}, {5, 4}}));
    product->settings().update2411(answer2411(4, 0, 30));
    // Setting 5 comes back as 2, the value it held before the press, and not as the 4 that was
    // asked. That is what counts as a refusal; setting 4 was accepted with its 0.
    product->settings().update2411(answer2411(5, 2, 30));
    QTRY_VERIFY(!night->refusal().isEmpty());
    QVERIFY(!night->isPending());
    QCOMPARE(night->refusal(), QStringLiteral("Not changed: Refused by the unit"));
    QCOMPARE(night->accessibleDescription(), night->refusal());
    QVERIFY(tile.property(Tile::valueProperty).toString().contains(
        "Function: Night, Not changed: Refused by the unit"));
    QCOMPARE(activeLabels(tile.controls()), QStringList({"Boost", "800 ppm"}));
    // The window is told which setting and value.
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.first().setting, QStringLiteral("Function"));
    QCOMPARE(told.first().asked, QStringLiteral("Night"));
    QCOMPARE(told.first().outcome, SettingApplyOutcome::refusedByUnit);
    // A new data report leaves it standing; the next choice replaces it.
    feedData(*product, {{1, 800}, {5, 2}});
    QVERIFY(!night->refusal().isEmpty());
    // The old refusal must be gone as soon as the click returns, so this is checked directly and
    // not polled.
    buttonLabelled(tile.controls(), "Automatic")->click();
    QVERIFY(night->refusal().isEmpty());
    QVERIFY(buttonLabelled(tile.controls(), "Automatic")->isPending());
}

void TestUnitTiles::dwtwFunctionNeedsBothSettings()
{
    // A table that ends before setting 5: no function write, not even of setting 4.
    const auto product = unit(5, {{4, 1}}, {{5, 2}});
    DWTWWidget tile({{}, context(product, dwtwSettings, dwtwData), "BASIC", &noDelegate}, _radio->writes);
    const int before = packetCount();
    // pressFunction() reports that nothing was done. Writing setting 4 alone would change the
    // source without choosing a function, so the press has to be dropped as a whole.
    QVERIFY(!tile.pressFunction(FTag::night));
    buttonLabelled(tile.controls(), "Night")->click();
    buttonLabelled(tile.controls(), "1000 ppm")->click();
    tile.baseSwitch()->click();
    // There is no event to poll for when nothing should happen, so a fixed wait gives a stray
    // packet time to appear before the list is compared with an empty one.
    QTest::qWait(300);
    QCOMPARE(writesSince(before), QList<Write>{});
    QCOMPARE(product->settings().value(4)->value, 1.0);
}

void TestUnitTiles::switchFollowsItsSetting_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("other");

    // The second index is a decoy: it holds 1 while the tile's own setting holds 0, so a tile that
    // read the wrong index would start switched on.
    QTest::newRow("DWTW: setting 6, not 0") << "dwtw" << 6 << 0;
    QTest::newRow("VMB: setting 0") << "vmb" << 0 << 6;
    QTest::newRow("VMD: setting 0") << "vmd" << 0 << 6;
}

void TestUnitTiles::switchFollowsItsSetting()
{
    QFETCH(QString, kind);
    QFETCH(int, setting);
    QFETCH(int, other);

    // 160 entries are enough for every setting named in the rows, and the answer fed later repeats
    // that count so the table is kept.
    const auto product = unit(160, {{setting, 0}, {other, 1}}, {});
    const WidgetContext tileContext = context(product, {}, {});
    std::unique_ptr<UnitControlTile> tile;
    if (kind == "dwtw")
        tile = std::make_unique<DWTWWidget>(TileWidgetArgs{{}, tileContext, "BASIC", &noDelegate}, _radio->writes);
    else if (kind == "vmb")
        tile = std::make_unique<VmbWidget>(TileWidgetArgs{{}, tileContext, "BASIC", &noDelegate}, _radio->writes);
    else
        tile = std::make_unique<VmdWidget>(TileWidgetArgs{{}, tileContext, "BASIC", &noDelegate}, _radio->writes);
    QVERIFY(!tile->baseSwitch()->isChecked());

    // The unit answers 1: the switch turns on.
    product->settings().update2411(answer2411(setting, 1, 160));
    QVERIFY(tile->baseSwitch()->isChecked());

    // Switching off writes 0 to the switch's setting and shows it at once, as pending.
    const int before = packetCount();
    tile->baseSwitch()->click();
    QVERIFY(!tile->baseSwitch()->isChecked());
    QTRY_COMPARE(writesSince(before), QList<Write>({{setting, 0}}));
    tile->baseSwitch()->click();
    QVERIFY(tile->baseSwitch()->isChecked());
    // The packet count is still the one from before the first click, so the list grows to both
    // writes in order. The second click must send its own write and not cancel the first.
    QTRY_COMPARE(writesSince(before), QList<Write>({{setting, 0}, {setting, 1}}));
}

void TestUnitTiles::vmbMarks_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<Values>("settings");
    QTest::addColumn<std::optional<double>>("comfort");
    QTest::addColumn<QStringList>("active");

    // The labels are in the order activeLabels() gives, which puts Comfort before Off but after
    // Automatic and the speeds. Setting 82 exists in a table of 90 but has no answer yet, and that
    // shows as Off.
    QTest::newRow("82 not answered yet: Off") << 90 << Values{{83, 1}} << std::optional<double>() << QStringList{"Comfort", "Off"};
    // With 60 entries neither 82 nor 83 exists. The missing 82 marks no fan button, unlike one
    // that is merely unanswered, while the missing 83 still marks None.
    QTest::newRow("table shorter than 83: no fan function")
        << 60 << Values{{0, 1}} << std::optional<double>() << QStringList{"None"};
    // A fan speed is stored one higher than its label, because 0 is Off and 1 is Automatic: Speed
    // 3 is 4 and Speed 5 is 6. The next code, 7, matches no button.
    QTest::newRow("speed 3 and heat") << 90 << Values{{82, 4}, {83, 2}} << std::optional<double>() << QStringList{"Speed 3", "Heat"};
    QTest::newRow("83 of 0: None") << 90 << Values{{82, 1}, {83, 0}} << std::optional<double>() << QStringList{"Automatic", "None"};
    QTest::newRow("83 of 2.5: None") << 90 << Values{{82, 6}, {83, 1}} << std::optional<double>(2.5)
                                     << QStringList{"Speed 5", "None"};
    QTest::newRow("82 of 7: no fan function") << 90 << Values{{82, 7}, {83, 4}} << std::optional<double>()
                                              << QStringList{"Max speed"};
}

void TestUnitTiles::vmbMarks()
{
    QFETCH(int, count);
    QFETCH(Values, settings);
    QFETCH(std::optional<double>, comfort);
    QFETCH(QStringList, active);

    const auto product = unit(count, settings, {});
    // Changes the table entry directly, past any encoding of an answer, and before the tile is
    // built so that its first marks already see the fraction.
    if (comfort)
        product->settings().value(83)->value = *comfort;
    VmbWidget tile({{}, context(product, {}, {}), "BASIC", &noDelegate}, _radio->writes);
    QCOMPARE(activeLabels(tile.controls()), active);
}

void TestUnitTiles::vmbWrites_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Write>("write");
    QTest::addColumn<QStringList>("active");

    // The unit starts with 82 and 83 both at 1, Automatic and Comfort. A press changes one of the
    // two settings, so the expected marks keep the other group's starting label.
    QTest::newRow("None writes 0 to 83") << "None" << Write{83, 0} << QStringList{"Automatic", "None"};
    QTest::newRow("Off writes 0 to 82") << "Off" << Write{82, 0} << QStringList{"Comfort", "Off"};
    QTest::newRow("Speed 5 writes 6") << "Speed 5" << Write{82, 6} << QStringList{"Speed 5", "Comfort"};
    QTest::newRow("Pause writes 3") << "Pause" << Write{83, 3} << QStringList{"Automatic", "Pause"};
    QTest::newRow("Max speed writes 4") << "Max speed" << Write{83, 4} << QStringList{"Automatic", "Max speed"};
}

void TestUnitTiles::vmbWrites()
{
    QFETCH(QString, button);
    QFETCH(Write, write);
    QFETCH(QStringList, active);

    const auto product = unit(90, {{0, 1}, {82, 1}, {83, 1}}, {});
    VmbWidget tile({{}, context(product, {}, {}), "BASIC", &noDelegate}, _radio->writes);
    const int before = packetCount();
    buttonLabelled(tile.controls(), button)->click();
    // The tile reads its marks from the table it has just written: they move at once.
    QCOMPARE(activeLabels(tile.controls()), active);
    QTRY_COMPARE(writesSince(before), QList<Write>{write});
}

void TestUnitTiles::vmdMarksAndWrites_data()
{
    QTest::addColumn<double>("mode");
    QTest::addColumn<QStringList>("active");

    // Setting 150 has its own codes, which must not be mixed with those of setting 82: here 2 is
    // Automatic and Speed 3 is 5, whereas there they are 1 and 4.
    QTest::newRow("9: Repeat") << 9.0 << QStringList{"Repeat"};
    QTest::newRow("10: nothing") << 10.0 << QStringList{};
    QTest::newRow("0: Off") << 0.0 << QStringList{"Off"};
    QTest::newRow("2: Automatic") << 2.0 << QStringList{"Automatic"};
}

void TestUnitTiles::vmdMarksAndWrites()
{
    QFETCH(double, mode);
    QFETCH(QStringList, active);

    const auto product = unit(160, {{0, 1}, {150, mode}}, {});
    VmdWidget tile({{}, context(product, {0, 150}, {}), "BASIC", &noDelegate}, _radio->writes);
    QCOMPARE(activeLabels(tile.controls()), active);
    // Speed 3 writes 5 and moves the dot before the unit answers.
    const int before = packetCount();
    buttonLabelled(tile.controls(), "Speed 3")->click();
    // Checked without polling and before the packet is looked for, since the mark follows the
    // table the click has just changed. A DWTW tile in the same situation keeps its old mark and
    // shows the choice as pending.
    QCOMPARE(activeLabels(tile.controls()), QStringList{"Speed 3"});
    QTRY_COMPARE(writesSince(before), QList<Write>({{150, 5}}));
}

void TestUnitTiles::keyboardAndScreenReader()
{
    const auto product = unit(30, {{4, 1}, {5, 2}, {6, 1}, {29, 2}}, {{1, 800}, {5, 2}});
    DWTWWidget tile({{}, context(product, dwtwSettings, dwtwData), "BASIC", &noDelegate}, _radio->writes);
    tile.resize(420, 200);
    tile.show();
    // setFocus() on a widget that is not visible yet takes effect only once it is shown, so the
    // window has to be up before the focus steps below.
    QVERIFY(QTest::qWaitForWindowExposed(&tile));

    QCOMPARE(unnamedControls(&tile), QStringList());
    QCOMPARE(tile.baseSwitch()->accessibleName(), QStringLiteral("Base ventilation"));
    QAccessibleInterface *switchAccess = QAccessible::queryAccessibleInterface(tile.baseSwitch());
    QVERIFY(switchAccess->state().checkable);
    // Setting 6 is 1 in this unit, so the switch starts on and the key press below turns it off.
    QVERIFY(switchAccess->state().checked);
    for (ControlButton *button : tile.controls()->buttons()) {
        QCOMPARE(button->accessibleName(), button->text());
        QCOMPARE(button->focusPolicy(), Qt::StrongFocus);
        QAccessibleInterface *access = QAccessible::queryAccessibleInterface(button);
        // The accessibility state is a one-bit field of an integer type. The cast gives both sides
        // of the comparison the type bool, which QCOMPARE needs.
        QCOMPARE(bool(access->state().checked), button->isActive());
    }

    // Space on the focused switch turns it off; Enter on a button presses it.
    const int before = packetCount();
    tile.baseSwitch()->setFocus();
    QTest::keyClick(tile.baseSwitch(), Qt::Key_Space);
    QVERIFY(!tile.baseSwitch()->isChecked());
    // The same interface object is read again after the key press, so this shows that the state is
    // taken live from the switch and not kept from the first query.
    QVERIFY(!switchAccess->state().checked);
    ControlButton *quality = buttonLabelled(tile.controls(), "600 ppm");
    quality->setFocus();
    QTest::keyClick(quality, Qt::Key_Return);
    // Both key presses are compared from one packet count: the switch wrote 0 to setting 6, and
    // 600 ppm went out as code 3 to setting 29.
    QTRY_COMPARE(writesSince(before), QList<Write>({{6, 0}, {29, 3}}));
    // Tab walks from the switch through the buttons.
    tile.baseSwitch()->setFocus();
    QTest::keyClick(tile.baseSwitch(), Qt::Key_Tab);
    // Checks that the focus landed on some control button, without fixing which one. The cast
    // gives null for any other widget, and for no focus at all.
    QVERIFY(qobject_cast<ControlButton *>(QApplication::focusWidget()));

    // A screen reader's toggle action presses a button, as a click does: the write goes out,
    // and the mark waits for the unit instead of flipping by itself.
    ControlButton *night = buttonLabelled(tile.controls(), "Night");
    QAccessibleInterface *nightAccess = QAccessible::queryAccessibleInterface(night);
    QVERIFY(nightAccess->actionInterface());
    QVERIFY(nightAccess->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    // A fresh count keeps the switch and air quality writes made above out of the next comparison.
    const int beforeNight = packetCount();
    nightAccess->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QTRY_COMPARE(writesSince(beforeNight), QList<Write>({{4, 0}, {5, 4}}));
    QVERIFY(!night->isChecked());
    QVERIFY(!nightAccess->state().checked);
    QVERIFY(night->isPending());
    const int beforeSwitch = packetCount();
    switchAccess->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    // The Space key left the switch off, so toggling turns it on again and writes 1.
    QTRY_COMPARE(writesSince(beforeSwitch), QList<Write>({{6, 1}}));
}

int main(int argc, char *argv[])
{
    // The application object has to exist before any widget, and the theme is applied before the
    // tiles are built. The arguments are passed on so that Qt Test's own options, such as naming a
    // single test, still work; a nonzero result reports failure to the caller.
    TervaneApplication app(argc, argv);
    Themes::applyDefaultTheme(app);
    TestUnitTiles test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_unit_tiles.moc"
