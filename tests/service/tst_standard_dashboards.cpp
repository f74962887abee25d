/*
 * Checks the tile lists that StandardDashboardService::getDefaultTiles returns for a group, which
 * is a number with optional index and value pairs. The table-driven test compares only the length
 * of the list and its last tile, and expects no list at all for a count of -1. The other test
 * compares tile strings in full, their order, and a tile that one variant has and another lacks.
 */
#include "models/widget_identifier.h"
#include "service/standard_dashboard_service.h"

#include <QTest>

// The fixed default dashboards, looked up by kind of device.
class TestStandardDashboards : public QObject
{
    Q_OBJECT

private slots:
    void lookups_data();
    void lookups();
    void combinedTilesInNormalForm();
};

void TestStandardDashboards::lookups_data()
{
    QTest::addColumn<GroupIdentifier>("group");
    QTest::addColumn<int>("count"); // -1: no standard dashboard
    QTest::addColumn<QString>("last");

    QTest::newRow("18 with 41=2") << GroupIdentifier(18, {{41, 2}}) << 14 << "d;40";
    QTest::newRow("18 with 41=2 and 132=1") << GroupIdentifier(18, {{41, 2}, {132, 1}}) << 15 << "d;40";
    // The pairs stand as 156 and then 20 here, while the variant check in the last test gives 20
    // first.
    QTest::newRow("131 with 156=1 before 20=0") << GroupIdentifier(131, {{156, 1}, {20, 0}}) << 11 << "d;36";
    QTest::newRow("131 with 20=1") << GroupIdentifier(131, {{20, 1}}) << 18 << "d;41";
    QTest::newRow("120 has no combined tile") << GroupIdentifier(120) << 16 << "d;18";
    QTest::newRow("121") << GroupIdentifier(121) << 21 << "d;17";
    QTest::newRow("33") << GroupIdentifier(33) << 4 << "d;3";
    // The number alone does not select a dashboard for 18: with 41=2 there are 14 tiles, without a
    // pair there is no list, which is not the same as an empty one.
    QTest::newRow("18 without catalog device") << GroupIdentifier(18) << -1 << "";
    QTest::newRow("29 with 0=17") << GroupIdentifier(29, {{0, 17}}) << -1 << "";
}

void TestStandardDashboards::lookups()
{
    QFETCH(GroupIdentifier, group);
    QFETCH(int, count);
    QFETCH(QString, last);

    const std::optional<QStringList> tiles = StandardDashboardService().getDefaultTiles(group);
    if (count < 0) {
        QVERIFY(!tiles);
        return;
    }
    // Ends the test on a missing list, so the lines below never dereference an empty optional.
    QVERIFY(tiles);
    QCOMPARE(tiles->size(), count);
    QCOMPARE(tiles->constLast(), last);
}

void TestStandardDashboards::combinedTilesInNormalForm()
{
    const StandardDashboardService service;
    const QStringList dwtw = *service.getDefaultTiles(GroupIdentifier(18, {{41, 0}}));
    QCOMPARE(dwtw.mid(0, 4), (QStringList{"s;4;s;5;s;6;s;29;d;0;d;1;d;2;d;3;d;4;d;5;d;6;d;7", "s;10", "s;22", "s;41"}));
    // The data tiles in the given order, not sorted.
    QCOMPARE(service.getDefaultTiles(GroupIdentifier(18, {{41, 2}}))->mid(10), (QStringList{"d;31", "d;30", "d;39", "d;40"}));
    // The variant without the tiles of data 18 to 20.
    QVERIFY(!service.getDefaultTiles(GroupIdentifier(131, {{20, 2}, {156, 1}}))->contains("d;18"));
    QVERIFY(service.getDefaultTiles(GroupIdentifier(131, {{20, 2}}))->contains("d;18"));
    // Built with WidgetIdentifier instead of a literal, which ties the stored tile text to what
    // toString produces.
    QCOMPARE(service.getDefaultTiles(GroupIdentifier(29, {{0, 9}}))->constFirst(), WidgetIdentifier({}, {1, 3, 6, 8, 9, 10, 11, 12, 13}).toString());
    QCOMPARE(service.getDefaultTiles(GroupIdentifier(121))->constFirst(), QStringLiteral("s;0;s;82;s;83;d;3;d;7;d;8;d;9;d;10"));
}

QTEST_GUILESS_MAIN(TestStandardDashboards)
#include "tst_standard_dashboards.moc"
