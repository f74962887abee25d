#include "models/product_info.h"
#include "models/settings.h"
#include "service/settings_files/settings_applier.h"
#include "service/settings_files/settings_comparison.h"

#include <QTest>

// A saved file next to a unit: which rows there are, which differ, which may be chosen, when the
// file is of another kind of unit, and which values are not sent at all.
class TestSettingsComparison : public QObject
{
    Q_OBJECT

private slots:
    void rowsOfFileAndUnit();
    void mismatch_data();
    void mismatch();
    void refusal_data();
    void refusal();

private:
    // Index 46: 180 of 0 to 1800, step 30, days; index 2: 2 of 0 to 3, step 1.
    static void report(Settings &settings)
    {
        settings.update2411(QByteArray::fromHex("0000312E10000000B400000000000007080000001EA62C"));
        settings.update2411(QByteArray::fromHex("000031021000000002000000000000000300000001A600"));
    }

    static Setting catalogSetting(int index, const QString &name, const QString &writeAccess)
    {
        Setting setting;
        setting.index = index;
        setting.name = name;
        setting.readAccess = QStringLiteral("BASIC");
        setting.writeAccess = writeAccess;
        return setting;
    }
};

void TestSettingsComparison::rowsOfFileAndUnit()
{
    Settings unit;
    report(unit);
    SettingsFile file;
    file.settings = {{2, "Two (file)", 3, ""}, {46, "Filter interval", 180, "days"}, {90, "Only in file", 5, ""}};
    const QList<Setting> catalog {catalogSetting(46, "Filter interval", "BASIC"), catalogSetting(2, "Mode", "ADMIN"),
        catalogSetting(7, "Not read yet", "BASIC")};

    const QList<SettingsComparisonRow> rows = SettingsComparison::compare(file, catalog, "ADVANCED", unit);
    QCOMPARE(rows.size(), 4);
    QList<int> indices;
    for (const SettingsComparisonRow &row : rows)
        indices.append(row.index);
    QCOMPARE(indices, (QList<int> {2, 7, 46, 90}));

    // Differs, but the user may not write it.
    QCOMPARE(rows[0].name, QStringLiteral("Mode")); // the catalog's name before the file's
    QCOMPARE(rows[0].fileValue, 3.0);
    QCOMPARE(rows[0].unitValue, 2.0);
    QVERIFY(rows[0].differs());
    QVERIFY(!rows[0].choosable());
    // In the list, not in the file and not reported.
    QVERIFY(!rows[1].fileValue && !rows[1].unitValue);
    QVERIFY(!rows[1].differs() && !rows[1].choosable());
    // The same value on both sides, with the unit's unit text.
    QCOMPARE(rows[2].unit, QStringLiteral("days"));
    QVERIFY(!rows[2].differs());
    QVERIFY(rows[2].choosable());
    // Only in the file: shown, never written.
    QCOMPARE(rows[3].name, QStringLiteral("Only in file"));
    QVERIFY(!rows[3].unitValue && !rows[3].differs() && !rows[3].choosable());
}

void TestSettingsComparison::mismatch_data()
{
    QTest::addColumn<int>("hardwareType");
    QTest::addColumn<int>("listVersion");
    QTest::addColumn<QString>("article");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("warned");

    QTest::newRow("same kind") << 18 << 3 << "4020012"
                               << "DWTW 350" << false;
    QTest::newRow("same kind, no device in the file") << 18 << 3 << ""
                                                      << "" << false;
    QTest::newRow("another hardware type") << 29 << 3 << "4020012"
                                           << "DWTW 350" << true;
    QTest::newRow("another list version") << 18 << 4 << "4020012"
                                          << "DWTW 350" << true;
    QTest::newRow("the other variant") << 18 << 3 << "4020010"
                                       << "DWTW 250" << true;
    QTest::newRow("another device name, no article") << 18 << 3 << ""
                                                     << "DWTW 250" << true;
}

void TestSettingsComparison::mismatch()
{
    QFETCH(int, hardwareType);
    QFETCH(int, listVersion);
    QFETCH(QString, article);
    QFETCH(QString, name);
    QFETCH(bool, warned);

    ProductInfo unit(DeviceAddress(0x1A2B3C), 0x11, 18, 4, 3, {}, -45, std::nullopt);
    Device device;
    device.name = QStringLiteral("DWTW 350");
    device.articleNumber = 4020012;
    unit.setDevices({device});
    SettingsFile file;
    file.hardwareType = hardwareType;
    file.listVersion = listVersion;
    if (!article.isEmpty())
        file.articleNumber = article;
    if (!name.isEmpty())
        file.deviceName = name;

    const std::optional<QString> warning = SettingsComparison::mismatch(file, unit);
    QCOMPARE(bool(warning), warned);
    if (warning) {
        QVERIFY2(warning->contains(QStringLiteral("list version %1").arg(listVersion)), qPrintable(*warning));
        QVERIFY(warning->contains(QStringLiteral("DWTW 350, hardware type 18, list version 3")));
    }

    QVERIFY(!SettingsComparison::undetermined(file, unit));

    // Two candidates: the device is not known, so only type and version can tell a mismatch;
    // a file that names a device is then not known to fit, and says why.
    Device other = device;
    other.name = QStringLiteral("DWTW 250");
    other.articleNumber = 4020010;
    unit.setDevices({device, other});
    const bool sameBoard = hardwareType == 18 && listVersion == 3;
    QCOMPARE(bool(SettingsComparison::mismatch(file, unit)), !sameBoard);
    const std::optional<QString> unknown = SettingsComparison::undetermined(file, unit);
    QCOMPARE(bool(unknown), sameBoard && !name.isEmpty());
    if (unknown)
        QVERIFY2(unknown->contains(QStringLiteral("has not been determined yet (it may be DWTW 350, DWTW 250)")),
                 qPrintable(*unknown));
    // Candidates that are all the file's device: it fits.
    Device twin = device;
    twin.id = 2;
    unit.setDevices({device, twin});
    QCOMPARE(bool(SettingsComparison::undetermined(file, unit)), sameBoard && !name.isEmpty() && name != "DWTW 350");
}

void TestSettingsComparison::refusal_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<int>("outcome"); // -1: sent

    QTest::newRow("on the step") << 210.0 << true << -1;
    QTest::newRow("the minimum") << 0.0 << true << -1;
    QTest::newRow("the maximum") << 1800.0 << true << -1;
    QTest::newRow("off the step") << 181.0 << true << int(SettingApplyOutcome::refusedStep);
    QTest::newRow("above the maximum") << 1830.0 << true << int(SettingApplyOutcome::refusedRange);
    QTest::newRow("below the minimum") << -30.0 << true << int(SettingApplyOutcome::refusedRange);
    QTest::newRow("no access") << 210.0 << false << int(SettingApplyOutcome::refusedAccess);
}

void TestSettingsComparison::refusal()
{
    QFETCH(double, value);
    QFETCH(bool, writable);
    QFETCH(int, outcome);

    Settings unit;
    report(unit);
    const std::optional<SettingApplyOutcome> refused = SettingsApplier::refusal(*unit.value(46), value, writable);
    QCOMPARE(refused ? int(*refused) : -1, outcome);
    // A setting the unit has not reported has no range: nothing is sent to it.
    QCOMPARE(SettingsApplier::refusal(SettingValue(), value, true), SettingApplyOutcome::refusedRange);
}

QTEST_GUILESS_MAIN(TestSettingsComparison)
#include "tst_settings_comparison.moc"
