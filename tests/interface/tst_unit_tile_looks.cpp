#include "interface/partials/fitted_label.h"
#include "interface/tervane_application.h"
#include "interface/theme/app_themes.h"
#include "interface/widgets/tiles/basic_tile_widget.h"
#include "interface/widgets/unit_tiles/dwtw_widget.h"
#include "interface/widgets/unit_tiles/vmb_widget.h"
#include "interface/widgets/unit_tiles/vmc_widget.h"
#include "interface/widgets/unit_tiles/vmd_widget.h"
#include "l10n/app_localizations.h"
#include "support/settled_grab.h"
#include "support/unit_tile_rig.h"

#include <QDir>
#include <QTest>

// How the unit tiles look: the ventilation tile's values, the one text size of a tile's group
// and of a dashboard's ventilation tiles, and screenshots of all four for the eye.
class TestUnitTileLooks : public QObject, private UnitTileRig
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void vmcValues();
    void groupsShareOneSize();
    void screenshots_data();
    void screenshots();
};

void TestUnitTileLooks::initTestCase()
{
    AppLocalizations::install(QLocale("en_US"));
}

void TestUnitTileLooks::cleanup()
{
    drain();
}

void TestUnitTileLooks::vmcValues()
{
    const auto product = unit(0, {}, {{1, 1200}, {3, 55}, {6, 800}, {8, 10}, {9, 20}, {10, 100}, {11, 0}, {12, 40}, {13, 3}});
    // The unit's list lacks data 13: the remote control entry shows " - ", the others values.
    VMCWidget tile({{}, context(product, {}, {1, 3, 6, 8, 9, 10, 11, 12}), "BASIC", &noDelegate});
    QStringList texts;
    for (const FittedLabel *label : tile.valueLabels())
        texts << label->text();
    QCOMPARE(texts, QStringList({"1200 ppm", "55 °C", "800 m³/h", "10 %", "20", "100 %", "0 °C", "40 °C", " - "}));
    QCOMPARE(tile.frame()->title(), QStringLiteral("Ventilation"));
    QVERIFY(!tile.frame()->editButton());
    // New values with the next poll.
    feedData(*product, {{10, 50}});
    QCOMPARE(tile.valueLabels()[5]->text(), QStringLiteral("50 %"));
}

void TestUnitTileLooks::groupsShareOneSize()
{
    const auto product = unit(90, {{0, 1}, {82, 1}, {83, 1}}, {{3, 180}, {7, 21.5}, {8, 22}, {9, 45}, {10, 650}});
    VmbWidget tile({{}, context(product, {}, {3, 7, 8, 9, 10}), "BASIC", &noDelegate}, _radio->writes);
    tile.resize(330, 160);
    tile.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tile));
    QTest::qWait(100);
    // The button labels are drawn at one size, the one the longest label fits.
    QSet<qreal> sizes;
    qreal smallestAlone = 1000;
    for (const ControlButton *button : tile.controls()->buttons()) {
        sizes.insert(button->label()->drawnPixelSize());
        smallestAlone = std::min(smallestAlone, button->label()->fittedPixelSize());
    }
    QCOMPARE(sizes.size(), 1);
    QCOMPARE(*sizes.begin(), smallestAlone);
    // The switch label and the panel title share theirs.
    QCOMPARE(tile.switchLabel()->drawnPixelSize(), tile.controls()->titles().constFirst()->drawnPixelSize());

    // VMC tiles of one dashboard draw their house values at one size, set by the smallest tile;
    // a tile of another dashboard keeps its own.
    const auto vmc = unit(29, {}, {{1, 40}, {3, 55}, {6, 1}});
    const TileWidgetArgs args{{}, context(vmc, {}, {1, 3, 6, 8, 9, 10, 11, 12, 13}), "BASIC", &noDelegate};
    const VmcTextSizes dashboard;
    VMCWidget small(args, dashboard);
    VMCWidget large(args, dashboard);
    VMCWidget elsewhere(args);
    small.resize(180, 90);
    for (VMCWidget *shown : {&large, &elsewhere})
        shown->resize(640, 320);
    for (VMCWidget *shown : {&small, &large, &elsewhere}) {
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
    }
    const auto house = [](const VMCWidget &shown) { return shown.valueLabels().constFirst()->drawnPixelSize(); };
    QTRY_COMPARE(house(large), house(small));
    QVERIFY2(house(elsewhere) > house(small),
             qPrintable(QStringLiteral("%1 against %2").arg(house(elsewhere)).arg(house(small))));
}

void TestUnitTileLooks::screenshots_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("height");

    for (const char *language : {"en_US", "nl_NL"}) {
        for (const auto &[band, height] : {std::pair{"small", 90}, {"medium", 120}, {"large", 170}})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(language, band))) << QString(language) << height;
    }
}

// The four tiles as a 2 × 1 tile at the heights of the three size bands, for the eye.
void TestUnitTileLooks::screenshots()
{
    QFETCH(QString, language);
    QFETCH(int, height);

    AppLocalizations::install(QLocale(language));
    const auto product = unit(160, {{0, 1}, {4, 0}, {5, 4}, {6, 1}, {29, 1}, {82, 4}, {83, 2}, {150, 9}}, {});
    feedData(*product,
             {{0, 745}, {1, 1000}, {2, 52}, {3, 7.5}, {4, 21.3}, {5, 4}, {6, 182}, {7, 176}, {8, 20}, {9, 35},
              {10, 100}, {11, 0}, {12, 40}, {13, 3}, {15, 48}, {17, 690}},
             true);
    QWidget window;
    QPalette page = window.palette();
    page.setColor(QPalette::Window, QColor(0xF2, 0xF2, 0xF2));
    window.setPalette(page);
    window.setAutoFillBackground(true);
    const int width = 2 * height + 10;
    window.resize(2 * width + 30, 2 * height + 30);
    const QList<QWidget *> tiles{
        new DWTWWidget({{}, context(product, dwtwSettings, dwtwData), "BASIC", &noDelegate}, _radio->writes, &window),
        new VmbWidget({{}, context(product, {0, 82, 83}, {3, 7, 8, 9, 10}), "BASIC", &noDelegate}, _radio->writes, &window),
        new VmdWidget({{}, context(product, {0, 150}, {2, 3, 11, 12, 15, 17}), "BASIC", &noDelegate}, _radio->writes, &window),
        new VMCWidget({{}, context(product, {}, {1, 3, 6, 8, 9, 10, 11, 12, 13}), "BASIC", &noDelegate}, {}, &window),
    };
    for (int i = 0; i < tiles.size(); ++i)
        tiles[i]->setGeometry(10 + (i % 2) * (width + 10), 10 + (i / 2) * (height + 10), width, height);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
    QVERIFY(saveSettledGrab(&window, QDir::current().filePath(QStringLiteral("unit-tiles-%1.png").arg(tag))));
    AppLocalizations::install(QLocale("en_US"));
}

int main(int argc, char *argv[])
{
    TervaneApplication app(argc, argv);
    Themes::applyDefaultTheme(app);
    TestUnitTileLooks test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_unit_tile_looks.moc"
