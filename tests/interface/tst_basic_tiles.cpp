/*
 * Builds tiles from a small catalog, feeds their unit with encoded answers and checks the text,
 * the editing, the packets sent and the layout. An answer goes into the product's settings or data
 * log, and the tile follows it; an edit goes the other way, through the shared SettingWrites to a
 * recording port. Each slot makes its own unit, but the catalog, the radio and the list of
 * reported values are shared. Packets are therefore counted from a starting point, and the list is
 * cleared before it is read.
 */
#include "communication/rf_service.h"
#include "interface/delegates/tile_draggable_delegate.h"
#include "interface/navigator.h"
#include "interface/route_observer.h"
#include "interface/tervane_application.h"
#include "interface/theme/app_themes.h"
#include "interface/widgets/tile_grid/tile_draggable.h"
#include "interface/widgets/tile_grid/tile_grid_widget.h"
#include "interface/widgets/tiles/basic_actual_data_widget.h"
#include "interface/widgets/tiles/basic_setting_widget.h"
#include "interface/widgets/tiles/basic_tile_widget.h"
#include "interface/widgets/unit_tiles/dwtw_widget.h"
#include "l10n/app_localizations.h"
#include "service/product_service.h"
#include "service/setting_writes.h"
#include "support/catalog_fixture.h"
#include "support/recorded_radio.h"
#include "support/settled_grab.h"

#include <QApplication>
#include <QStackedWidget>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

// The tiles of one setting or one actual-data value, against units fed with real answers.
class TestBasicTiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void settingText_data();
    void settingText();
    void actualDataText();
    void editButtonNeedsHeightAndAccess_data();
    void editButtonNeedsHeightAndAccess();
    void decimalsOfTheStep_data();
    void decimalsOfTheStep();
    void savingWritesOnlyAChange();
    void refusedWriteStaysOnTheTile();
    void buttonsAreNamedAfterTheTile();
    void valuesAreReportedWhenShown();
    void sizeBands_data();
    void sizeBands();
    void tilesInTheGrid_data();
    void tilesInTheGrid();

private:
    BasicSettingWidget *settingTile(const std::shared_ptr<ProductInfo> &product, int index, const QString &access);

    // Holds the store the contexts are resolved from and the directory the tiles are given for
    // their assets.
    std::unique_ptr<CatalogFixture> _catalog;
    // Declared before _radio, which is built on it, so it is also destroyed after it.
    ProductService _products;
    // Borrowed from _radio, not owned. Its list of sent packets keeps growing from slot to slot.
    RecordingSerialPort *_port = nullptr;
    std::unique_ptr<RecordedRadio> _radio;
    // Filled by the callback settingTile() gives each tile, so tiles of other slots add to it too.
    QList<SupportSyncDataPoint> _reported;
};

namespace {

QByteArray hex(const char *text)
{
    // fromHex skips characters that are not hex digits, so the spaces that group the bytes are
    // harmless, and an empty text gives no bytes at all.
    return QByteArray::fromHex(text);
}

// A 0x2411 answer of setting `index` with type 0x92 (hundredths): value, min 10, max 30, step and
// count 60, with a unit code when given.
QByteArray answer2411(int index, const char *value, const char *step, const char *unit = "")
{
    // The index is byte 3, the type byte 4 and the value bytes 5 to 8, followed by four bytes each
    // for minimum, maximum and step. A value of 00000834 is 2100 hundredths, so 21.00, and a step
    // of 00000032 is 50 hundredths, so 0.5. An empty `unit` leaves the last byte out instead of
    // sending a zero.
    return hex("00 0000") + QByteArray(1, char(index)) + hex("92") + hex(value) + hex("000003E8 00000BB8") + hex(step)
           + QByteArray(1, char(60)) + hex(unit);
}

// Swallows the request to close a tile, as no test here acts on it.
class NoDelegate : public TileActionDelegate
{
public:
    void closeTileAction(Contextable &) override {}
};
// The tiles are given its address, so it lives as long as the program and outlasts every tile.
NoDelegate noDelegate;

// Accepts each move but carries none out, so the grid keeps the order it was given.
class AnyMove : public TileDraggableDelegate
{
public:
    bool shouldAcceptMove(const QString &, const QString &) const override { return true; }
    void moveTiles(const QString &, const QString &) override {}
};

} // namespace

// The two settings differ on purpose. Setting 5 needs ADVANCED to be written, has a description
// and takes its unit from the answer. Setting 6 has a suffix in the catalog and no description.
void TestBasicTiles::initTestCase()
{
    AppLocalizations::install(QLocale("en_US"));
    using C = CatalogFixture;
    _catalog = std::make_unique<CatalogFixture>();
    _catalog->addSetting(5, "BASIC", "ADVANCED", C::texts({{"en", "Comfort temperature"}, {"nl", "Comforttemperatuur"}}), std::nullopt,
                         C::texts({{"en", "The temperature the unit <b>aims</b> for."}}));
    _catalog->addSetting(6, "BASIC", "BASIC", C::texts({{"en", "Humidity limit"}, {"nl", "Vochtgrens"}}), QStringLiteral("%"));
    _catalog->addData(0, "BASIC", C::texts({{"en", "Supply air"}, {"nl", "Toevoerlucht"}}), QStringLiteral("°C"));
    _radio = std::make_unique<RecordedRadio>(_products);
    _port = _radio->port;
}

// Makes a tile for one setting, connected to the shared writes and reporting into _reported. The
// index must be in the catalog, since the resolved context is used without a check. The tile has
// no parent: the caller owns it and has to delete it or give it one.
BasicSettingWidget *TestBasicTiles::settingTile(const std::shared_ptr<ProductInfo> &product, int index,
                                                const QString &access)
{
    const auto context = awaitTask(WidgetContext::fromIdentifier(product, WidgetIdentifier({index}, {}), *_catalog->store));
    return new BasicSettingWidget({[this](const SupportSyncDataPoint &p) { _reported.append(p); }, *context, access,
                                   &noDelegate},
                                  _radio->writes, _catalog->dir.path());
}

void TestBasicTiles::settingText_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("text");

    // 0x0834 is 2100 hundredths; the zero decimal is dropped from the text.
    QTest::newRow("21.0 with the unit °C") << 5 << answer2411(5, "00000834", "00000032", "01") << "21 °C";
    // 0x0802 is 2050 hundredths, and here the decimal is kept.
    QTest::newRow("a fraction") << 5 << answer2411(5, "00000802", "00000032", "01") << "20.5 °C";
    QTest::newRow("no unit, no suffix") << 5 << answer2411(5, "00000834", "00000032") << "21";
    // The answer carries the code that gives °C in the rows above, yet the % of the catalog is
    // what is shown.
    QTest::newRow("the catalog's suffix comes first") << 6 << answer2411(6, "00000834", "00000032", "01") << "21 %";
    QTest::newRow("not answered yet") << 5 << QByteArray() << "";
    // 0x7FFF of a signed 16-bit value: the unit has none, and no unit is added to the dash.
    QTest::newRow("not available") << 5 << answer2411(5, "00007FFF", "00000032", "01") << "\u2013";
}

void TestBasicTiles::settingText()
{
    QFETCH(int, index);
    QFETCH(QByteArray, answer);
    QFETCH(QString, text);

    const auto product = CatalogFixture::unit(0x1A2B3C);
    // An empty answer stands for a unit that has not replied, so nothing is fed in at all.
    if (!answer.isEmpty())
        product->settings().update2411(answer);
    std::unique_ptr<BasicSettingWidget> tile(settingTile(product, index, "BASIC"));
    // The getter and the label are compared separately, since one could be right while the label
    // was not updated.
    QCOMPARE(tile->valueText(), text);
    QCOMPARE(tile->findChild<QLabel *>("tileValue")->text(), text);
}

void TestBasicTiles::actualDataText()
{
    const auto product = CatalogFixture::unit(0x1A2B3C);
    const auto context = awaitTask(WidgetContext::fromIdentifier(product, WidgetIdentifier({}, {0}), *_catalog->store));
    BasicActualDataWidget tile({{}, *context, "BASIC", &noDelegate}, _catalog->dir.path());
    // This placeholder means nothing has been received yet. It is not the en dash below, which
    // stands for a value the unit reported as not available.
    QCOMPARE(tile.valueText(), QStringLiteral(" - "));
    QCOMPARE(tile.frame()->title(), QStringLiteral("Supply air"));
    // The unit reports its types, then a value of 21.0 (tenths).
    product->dataLog().updateTypes(QByteArray(1, char(0x11)));
    // Read by the type fed just before: 0x00D2 is 210 tenths, so 21.0. The types have to come
    // first for that.
    product->dataLog().updateValueData(hex("00D2"));
    QCOMPARE(tile.findChild<QLabel *>("tileValue")->text(), QStringLiteral("21 °C"));
    // All bits set: not available, shown as a dash without the unit.
    product->dataLog().updateValueData(hex("FFFF"));
    QCOMPARE(tile.findChild<QLabel *>("tileValue")->text(), QStringLiteral("\u2013"));
    product->dataLog().updateValueData(hex("00D2"));
    // A data tile has nothing to write, so it has no edit button even with a value on show.
    QVERIFY(!tile.frame()->editButton());
}

// Keeps two cases apart: without write access the button does not exist, while on a low tile it
// exists but is hidden. The limit is above 100, so 100 still hides it although sizeBands() counts
// that height as medium.
void TestBasicTiles::editButtonNeedsHeightAndAccess_data()
{
    QTest::addColumn<QString>("access");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("hasButton");
    QTest::addColumn<bool>("shown");

    QTest::newRow("99 high") << "ADVANCED" << 99 << true << false;
    QTest::newRow("100 high") << "ADVANCED" << 100 << true << false;
    QTest::newRow("101 high") << "ADVANCED" << 101 << true << true;
    QTest::newRow("no write access") << "BASIC" << 160 << false << false;
}

void TestBasicTiles::editButtonNeedsHeightAndAccess()
{
    QFETCH(QString, access);
    QFETCH(int, height);
    QFETCH(bool, hasButton);
    QFETCH(bool, shown);

    const auto product = CatalogFixture::unit(0x1A2B3C);
    std::unique_ptr<BasicSettingWidget> tile(settingTile(product, 5, access));
    tile->resize(120, height);
    // isVisible() is false for any child of a window that is not shown, so the tile has to be
    // shown before the button is checked.
    tile->show();
    QCOMPARE(tile->frame()->editButton() != nullptr, hasButton);
    QCOMPARE(tile->hasWriteAccess(), hasButton);
    if (hasButton)
        QCOMPARE(tile->frame()->editButton()->isVisible(), shown);
}

void TestBasicTiles::decimalsOfTheStep_data()
{
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("decimals");

    QTest::newRow("0.5") << 0.5 << 1;
    QTest::newRow("1") << 1.0 << 0;
    // A whole step does not by itself mean no decimals: 1 gives none, but 2 gives one.
    QTest::newRow("2") << 2.0 << 1;
    QTest::newRow("0.01") << 0.01 << 2;
    QTest::newRow("0.1") << 0.1 << 1;
}

void TestBasicTiles::decimalsOfTheStep()
{
    QFETCH(double, step);
    QFETCH(int, decimals);
    // Called on the class, so the rule is checked without a tile, a unit or a catalog.
    QCOMPARE(BasicSettingWidget::decimalsForStep(step), decimals);
}

// Edits one tile three times in a row: without a change, with one step up, and again without a
// change. Only the middle round may send a write.
void TestBasicTiles::savingWritesOnlyAChange()
{
    const auto product = CatalogFixture::unit(0x1A2B3C);
    product->settings().update2411(answer2411(5, "00000834", "00000032", "01"));
    std::unique_ptr<BasicSettingWidget> tile(settingTile(product, 5, "ADVANCED"));
    tile->resize(200, 160);
    tile->show();
    // Counts only the 2411 packets of service type 2, so that other traffic on the port, such as
    // requests, does not look like a write.
    const auto writes = [this] {
        int count = 0;
        for (const Ramses2RFPacket &packet : _port->sentPackets())
            count += packet.messageClass == 0x2411 && packet.serviceType() == 2 ? 1 : 0;
        return count;
    };
    // The port still holds what earlier slots sent, so the writes are compared with this count and
    // not with zero.
    const int before = writes();

    // Editing shows the value in the spin box with one decimal for the step 0.5.
    QTest::mouseClick(tile->frame()->editButton(), Qt::LeftButton);
    QVERIFY(tile->isEditing());
    QVERIFY(tile->spinBox()->isVisible());
    QCOMPARE(tile->spinBox()->value(), 21.0);
    QCOMPARE(tile->spinBox()->decimals(), 1);
    QCOMPARE(tile->spinBox()->singleStep(), 0.5);
    // Switching off without a change writes nothing.
    QTest::mouseClick(tile->frame()->editButton(), Qt::LeftButton);
    QVERIFY(!tile->isEditing());
    // Commands leave through a queue with a gap between them. Three gaps give an unwanted write
    // time to go out; checked at once, it would be missed.
    passRadioTime(3 * RfCommandQueue::commandGapMs);
    QCOMPARE(writes(), before);

    // A step up and off: one write of the new value.
    QTest::mouseClick(tile->frame()->editButton(), Qt::LeftButton);
    tile->spinBox()->stepUp();
    // One step of 0.5 above 21. It is pending as soon as the box changes, before editing is
    // switched off.
    QCOMPARE(tile->pendingValue(), std::optional(21.5));
    QTest::mouseClick(tile->frame()->editButton(), Qt::LeftButton);
    // The tile shows the new value at once, without waiting for the unit to confirm it.
    QCOMPARE(tile->valueText(), QStringLiteral("21.5 °C"));
    QTRY_COMPARE(writes(), before + 1);
    const Ramses2RFPacket written = _port->sentPackets().constLast();
    // Bytes 7 and 8 are the low half of the four-byte value that starts at byte 5: 21.5 is 2150
    // hundredths, which is 0x0866.
    QCOMPARE(written.data.mid(7, 2), hex("0866")); // 21.5 in hundredths
    // The pending value stays; saving again without a change writes no more.
    QTest::mouseClick(tile->frame()->editButton(), Qt::LeftButton);
    QTest::mouseClick(tile->frame()->editButton(), Qt::LeftButton);
    passRadioTime(3 * RfCommandQueue::commandGapMs);
    QCOMPARE(writes(), before + 1);
}

// Writes 21.5 and lets the unit answer with its old 21. The refusal must be signalled once, with
// both values, and then stay on the tile until a new write starts.
void TestBasicTiles::refusedWriteStaysOnTheTile()
{
    const auto product = CatalogFixture::unit(0x1A2B3C);
    product->settings().update2411(answer2411(5, "00000834", "00000032", "01"));
    std::unique_ptr<BasicSettingWidget> tile(settingTile(product, 5, "ADVANCED"));
    tile->resize(200, 160);
    tile->show();
    auto *refusal = tile->findChild<QLabel *>("tileRefusal");
    QVERIFY(refusal);
    QVERIFY(!refusal->isVisible());
    QList<SettingWrites::NotTaken> told;
    connect(&_radio->writes, &SettingWrites::notTaken, tile.get(),
            [&told](const SettingWrites::NotTaken &notTaken) { told.append(notTaken); });
    // Taken before the edit, so that the wait below sees this write and not an older packet.
    const qsizetype sent = _port->sentPackets().size();

    QTest::mouseClick(tile->frame()->editButton(), Qt::LeftButton);
    tile->spinBox()->stepUp();
    QTest::mouseClick(tile->frame()->editButton(), Qt::LeftButton);
    // The write has to be on its way before the unit answers; an answer fed in earlier would not
    // be a reply to it.
    QTRY_VERIFY(_port->sentPackets().size() > sent);
    // The unit answers with the value it had.
    product->settings().update2411(answer2411(5, "00000834", "00000032", "01"));
    // Exactly one refusal is told for one write, so the first entry is the only one.
    QTRY_COMPARE(told.size(), 1);
    QCOMPARE(told.first().setting, QStringLiteral("Comfort temperature"));
    QCOMPARE(told.first().asked, QStringLiteral("21.5 °C"));
    QCOMPARE(told.first().held, QStringLiteral("21 °C"));
    QCOMPARE(told.first().outcome, SettingApplyOutcome::refusedByUnit);
    // Said on the tile, to the eye and to a screen reader, until the next write.
    QCOMPARE(tile->valueText(), QStringLiteral("21 °C"));
    QVERIFY(refusal->isVisible());
    QCOMPARE(refusal->text(), QStringLiteral("Not changed to 21.5 °C: Refused by the unit"));
    // The value and the refusal are joined in one property, so that a reader of the property gets
    // both.
    QCOMPARE(tile->property(Tile::valueProperty).toString(),
             QStringLiteral("21 °C, Not changed to 21.5 °C: Refused by the unit"));
    // The same answer once more, with no write waiting: it must not clear the refusal.
    product->settings().update2411(answer2411(5, "00000834", "00000032", "01"));
    QVERIFY(refusal->isVisible());
    QTest::mouseClick(tile->frame()->editButton(), Qt::LeftButton);
    tile->spinBox()->stepUp();
    QTest::mouseClick(tile->frame()->editButton(), Qt::LeftButton);
    // Checked without waiting: the old refusal goes as soon as editing ends with a new value,
    // before the unit has answered.
    QVERIFY(!refusal->isVisible());
    QCOMPARE(tile->property(Tile::valueProperty).toString(), QStringLiteral("21.5 °C"));
}

// The accessible names carry the tile's title, so that the same button on several tiles can be
// told apart; the tooltip keeps to the short word.
void TestBasicTiles::buttonsAreNamedAfterTheTile()
{
    const auto product = CatalogFixture::unit(0x1A2B3C);
    std::unique_ptr<BasicSettingWidget> described(settingTile(product, 5, "ADVANCED"));
    QCOMPARE(described->accessibleName(), QStringLiteral("Comfort temperature"));
    QCOMPARE(described->frame()->closeButton()->accessibleName(), QStringLiteral("Close: Comfort temperature"));
    QCOMPARE(described->frame()->editButton()->accessibleName(), QStringLiteral("Edit: Comfort temperature"));
    QCOMPARE(described->frame()->infoButton()->accessibleName(), QStringLiteral("Info: Comfort temperature"));
    QCOMPARE(described->frame()->closeButton()->toolTip(), QStringLiteral("Close"));
    // The info button shows the description in a dialog named after the tile.
    QWidget window;
    window.resize(800, 600);
    QStackedWidget stack;
    RouteObserver routes;
    // On the stack and yet a child of `window`: being declared later, it is destroyed first and
    // takes itself off the window's children, so it is not deleted twice.
    Navigator navigator(stack, routes);
    navigator.setParent(&window); // dialogs are shown through the window's navigator
    described->setParent(&window);
    // If `described` kept the pointer, it would delete a tile the window had already deleted with
    // its children.
    BasicSettingWidget *shown = described.release(); // the window owns it now
    window.show();
    shown->frame()->infoButton()->click();
    QDialog *dialog = nullptr;
    // The dialog may open only after the event loop has run, so each poll looks it up again and
    // keeps the result. The inner parentheses mark the assignment as meant.
    QTRY_VERIFY((dialog = window.findChild<QDialog *>()));
    QCOMPARE(dialog->accessibleName(), QStringLiteral("Comfort temperature"));
    // The markup of the catalog text must arrive in the label unescaped.
    QVERIFY(dialog->findChild<QLabel *>("htmlText")->text().contains("<b>aims</b>"));
    dialog->reject();
    // Without a description there is no info button.
    std::unique_ptr<BasicSettingWidget> plain(settingTile(product, 6, "ADVANCED"));
    QVERIFY(!plain->frame()->infoButton());
}

// Checks that a tile reports its value when it is made and again on a change, but not when the
// unit merely repeats it.
void TestBasicTiles::valuesAreReportedWhenShown()
{
    const auto product = CatalogFixture::unit(0x1A2B3C);
    product->settings().update2411(answer2411(6, "00000834", "00000032"));
    // Must come before the tile is made, since the constructor already reports the first value.
    _reported.clear();
    std::unique_ptr<BasicSettingWidget> tile(settingTile(product, 6, "BASIC"));
    // The value it shows from the start, then each new one the unit reports, once.
    QCOMPARE(_reported.size(), 1);
    QCOMPARE(_reported.first().name, QStringLiteral("setting_6"));
    QCOMPARE(_reported.first().term, QStringLiteral("Humidity limit"));
    QCOMPARE(_reported.first().value, QStringLiteral("21 %"));
    product->settings().update2411(answer2411(6, "00000834", "00000032"));
    // The unit repeated 21, so there is nothing new to report.
    QCOMPARE(_reported.size(), 1);
    product->settings().update2411(answer2411(6, "00000898", "00000032"));
    QCOMPARE(_reported.size(), 2);
    // 0x0898 is 2200 hundredths. The report carries the text as shown, with its suffix.
    QCOMPARE(_reported.last().value, QStringLiteral("22 %"));
}

// The rows sit on both sides of the two limits, 100 and 140. `picture` is the side of the square
// picture and `title` the height of the title line.
void TestBasicTiles::sizeBands_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("picture");
    QTest::addColumn<int>("title");

    QTest::newRow("99: small") << 99 << 14 << 14;
    QTest::newRow("100: medium") << 100 << 20 << 22;
    QTest::newRow("139: medium") << 139 << 20 << 22;
    QTest::newRow("140: large") << 140 << 42 << 32;
}

void TestBasicTiles::sizeBands()
{
    QFETCH(int, height);
    QFETCH(int, picture);
    QFETCH(int, title);

    const auto product = CatalogFixture::unit(0x1A2B3C);
    std::unique_ptr<BasicSettingWidget> tile(settingTile(product, 5, "BASIC"));
    tile->resize(150, height);
    tile->show();
    const QWidget *titleLabel = tile->findChild<QWidget *>("tileTitle");
    // The title starts right under the picture, with a margin of 6 on each side. At a height of
    // 100 that is y = 26, a width of 138 and a height of 22.
    QCOMPARE(titleLabel->geometry(), QRect(6, 6 + picture, 150 - 12, title));
    QCOMPARE(tile->findChild<QWidget *>("tilePicture")->size(), QSize(picture, picture));
}

void TestBasicTiles::tilesInTheGrid_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");

    QTest::newRow("desktop en") << "en_US" << 1100 << 6;
    QTest::newRow("desktop nl") << "nl_NL" << 1100 << 6;
    QTest::newRow("mobile en") << "en_US" << 390 << 2;
    QTest::newRow("mobile nl") << "nl_NL" << 390 << 2;
}

// Lays out all kinds of tile in one grid, for a wide and a narrow window in both languages, and
// saves a picture of each. Apart from the picture, it checks that the editor is visible and how a
// box is named.
void TestBasicTiles::tilesInTheGrid()
{
    QFETCH(QString, language);
    QFETCH(int, width);
    QFETCH(int, columns);

    // Installed before any tile is made, so that their titles are resolved in this language.
    AppLocalizations::install(QLocale(language));
    const auto product = CatalogFixture::unit(0x1A2B3C);
    product->settings().update2411(answer2411(5, "00000834", "00000032", "01"));
    // 0x0BB8 is 3000 hundredths, so 30, with a step of 0x64, so 1.
    product->settings().update2411(answer2411(6, "00000BB8", "00000064"));
    product->dataLog().updateTypes(QByteArray(1, char(0x11)));
    // 215 tenths, the 21.5 looked for in the name of the box below.
    product->dataLog().updateValueData(hex("00D7"));
    const auto context = [&](QList<int> settings, QList<int> data) {
        return *awaitTask(WidgetContext::fromIdentifier(product, WidgetIdentifier(settings, data), *_catalog->store));
    };
    const QString assets = _catalog->dir.path();
    auto *editing = new BasicSettingWidget({{}, context({5}, {}), "ADVANCED", &noDelegate}, _radio->writes, assets);
    // The keys must match those of the tiles below, because the widget maker looks a widget up by
    // its tile's key; for an unknown key the lookup would give null.
    const QHash<QString, QWidget *> shown{
        {"unit", new DWTWWidget({{}, context({5, 6}, {0}), "BASIC", &noDelegate}, _radio->writes)},
        {"s5", editing},
        {"s6", new BasicSettingWidget({{}, context({6}, {}), "ADVANCED", &noDelegate}, _radio->writes, assets)},
        {"d0", new BasicActualDataWidget({{}, context({}, {0}), "BASIC", &noDelegate}, assets)},
    };
    const QList<std::shared_ptr<Tile>> tiles{
        std::make_shared<Tile>("unit", TileSize{2, 1}, TileContent(), QStringLiteral("A"), QColor(0xFF1B2F7F)),
        std::make_shared<Tile>("s5", TileSize{1, 1}, TileContent(), QStringLiteral("A"), QColor(0xFF1B2F7F)),
        std::make_shared<Tile>("s6", TileSize{1, 1}),
        std::make_shared<Tile>("d0", TileSize{1, 1}, TileContent(), QStringLiteral("B"), QColor(0xFF990066)),
    };
    // Declared before `window`, so it outlives the grid that is given its address.
    AnyMove moves;
    QWidget window;
    QPalette page = window.palette();
    page.setColor(QPalette::Window, QColor(0xF2, 0xF2, 0xF2));
    window.setPalette(page);
    window.setAutoFillBackground(true);
    auto *grid = new TileGridWidget(&moves, &window);
    grid->setWidgetMaker([&shown](const Tile &tile) { return shown.value(tile.key); });
    grid->setTiles(tiles, columns);
    // The height follows from the number of columns, so the tiles have to be set before it is
    // asked for. There is no layout, so the grid is then sized by hand.
    window.resize(width, grid->heightForWidth(width));
    grid->setGeometry(window.rect());
    window.show();
    // Puts one tile in editing and gives another the focus, so that the picture shows both states
    // next to plain tiles.
    editing->toggleEditing();
    grid->boxFor("s6")->setFocus();
    // Makes a file name without spaces: "desktop en" is saved as tiles-desktop-en.png, so the rows
    // do not overwrite each other.
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
    QVERIFY(saveSettledGrab(&window, QDir::current().filePath(QStringLiteral("tiles-%1.png").arg(tag))));
    QVERIFY(editing->spinBox()->isVisible());
    // The box is named with the tile's title in the language, its value and its place.
    QCOMPARE(grid->boxFor("d0")->accessibleName().section(QLatin1Char(','), 0, 0),
             QString(language.startsWith("nl") ? "Toevoerlucht: 21.5 °C" : "Supply air: 21.5 °C"));
    // Later slots compare English text, so the language is put back.
    AppLocalizations::install(QLocale("en_US"));
}

int main(int argc, char *argv[])
{
    TervaneApplication app(argc, argv);
    // Applied before the first tile is made, so that all of them are built and measured with the
    // same theme.
    Themes::applyDefaultTheme(app);
    TestBasicTiles test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_basic_tiles.moc"
