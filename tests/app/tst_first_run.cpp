#include "interface/partials/app_header_bar.h"
#include "interface/screens/discovery/discovered_devices_page.h"
#include "interface/screens/init/data_synchronize_finished_page.h"
#include "interface/partials/floating_action_button.h"
#include "interface/tervane_application.h"
#include "interface/theme/app_themes.h"
#include "support/sim_app_test.h"
#include "support/widget_lookup.h"

#include <QPushButton>

// A new user's way: a fresh data folder, a backend that serves signed-in users only, and units in
// range of which one is of a kind the catalog does not know.
class TestFirstRun : public SimAppTest
{
    Q_OBJECT

private slots:
    void cleanup();
    void freshInstallLeadsToAWorkingTool_data();
    void freshInstallLeadsToAWorkingTool();

private:
    void screenshots(const QString &step, const QString &language);
};

namespace {

// Of hardware type 18 like the catalog's DWTW units, but with a type setting and article number
// that none of them has.
const QString unknownUnit = QStringLiteral("1A0777");

SimulatedUnit unknownKind()
{
    SimulatedUnit unit;
    unit.address = DeviceAddress(0x1A0777);
    unit.hardwareType = 18;
    unit.softwareVersion = 4;
    unit.listVersion = 3;
    unit.name = QStringLiteral("DWTW 900");
    unit.date = QDate(2026, 5, 1);
    unit.rssi = -50;
    unit.settingOverrides = {{41, 7}, {2, 4029999}};
    return unit;
}

} // namespace

void TestFirstRun::cleanup()
{
    AppLocalizations::install(QLocale("en_US"));
    stopAndForget();
}

void TestFirstRun::screenshots(const QString &step, const QString &language)
{
    screenshot(QStringLiteral("first-run-%1-%2-desktop.png").arg(step, language), 1400);
    screenshot(QStringLiteral("first-run-%1-%2-mobile.png").arg(step, language), 390);
}

void TestFirstRun::freshInstallLeadsToAWorkingTool_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("never");
    QTest::addColumn<QString>("signInTitle");
    QTest::addColumn<QString>("signIn");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("notInCatalog");
    QTest::newRow("en") << "en_US" << "Last sync: never" << "Sign-in required" << "Sign in" << "START"
                        << "Not in the catalog";
    QTest::newRow("nl") << "nl_NL" << "Laatste synchronisatie: nooit" << "Aanmelden vereist" << "Aanmelden" << "START"
                        << "Niet in de catalogus";
}

void TestFirstRun::freshInstallLeadsToAWorkingTool()
{
    QFETCH(QString, locale);
    QFETCH(QString, never);
    QFETCH(QString, signInTitle);
    QFETCH(QString, signIn);
    QFETCH(QString, start);
    QFETCH(QString, notInCatalog);
    const QString language = locale.left(2);

    _backend = std::make_unique<BackendFixture>();
    _backend->backend->setRequireSignIn(true);
    _dataDir = std::make_unique<QTemporaryDir>();
    _makeDongle = [](const QString &link) {
        return std::make_unique<VirtualDongle>(SimulatedUnit::defaultUnits() << unknownKind(), link, 3);
    };
    AppLocalizations::install(QLocale(locale));
    startApplication();

    // Nothing synchronized: no date from the start of the clock, and the way to the catalog.
    auto *connected = top<ConnectedDevicesPage>();
    QTRY_COMPARE(connected->headerBar()->lastSyncText(), never);
    QTRY_VERIFY(connected->emptyAction());
    screenshots(QStringLiteral("empty"), language);
    connected->emptyAction()->click();

    // Signed out, the backend refuses the catalog: the user is offered the sign-in.
    QTRY_VERIFY_WITH_TIMEOUT(dialog() && dialog()->accessibleName() == signInTitle, 10000);
    screenshots(QStringLiteral("sign-in-required"), language);
    ProgressButton *offer = buttonLabelled(dialog(), signIn);
    QVERIFY(offer);
    offer->click();
    signInThroughTheDialog();
    QTRY_VERIFY_WITH_TIMEOUT(_services->account().isSignedIn(), 5000);

    // Then the synchronization runs again, and succeeds.
    QTRY_VERIFY_WITH_TIMEOUT(top<DataSynchronizeFinishedPage>(), 20000);
    ProgressButton *onward = buttonLabelled(top<DataSynchronizeFinishedPage>(), start);
    QVERIFY(onward);
    onward->click();
    QTRY_VERIFY_WITH_TIMEOUT(top<ConnectedDevicesPage>(), 5000);
    connected = top<ConnectedDevicesPage>();
    QTRY_VERIFY(connected->headerBar()->lastSyncText() != never);
    QTRY_VERIFY(!connected->emptyText().isEmpty());
    QVERIFY(!connected->emptyAction());

    // Adding a known unit and one of an unknown kind.
    connected->floatingButton()->click();
    auto *discovered = top<DiscoveredDevicesPage>();
    QVERIFY(discovered);
    QTRY_VERIFY_WITH_TIMEOUT(discovered->tileOf(unknownUnit) && discovered->tileOf("1A2B3C"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!discovered->isRotating(), 10000);
    discovered->tileOf("1A2B3C")->tap();
    discovered->tileOf(unknownUnit)->tap();
    discovered->floatingButton()->click();
    // Both are determined at the radio's pace: the unknown one does not hold the wait for the
    // fallback of half a minute.
    QTRY_VERIFY_WITH_TIMEOUT(top<ConnectedDevicesPage>() && _app->navigator().depth() == 1, 20000);
    connected = top<ConnectedDevicesPage>();
    QTRY_COMPARE(identifiersOf(connected->tiles()).size(), 2);
    DeviceTile *unknownTile = connected->tileOf(unknownUnit);
    QVERIFY(unknownTile);
    QTRY_COMPARE(unknownTile->deviceWidget()->catalogNote(), notInCatalog);
    QCOMPARE(unknownTile->accessibleDescription(), notInCatalog);
    QTRY_COMPARE(connected->tileOf("1A2B3C")->device()->name(), QStringLiteral("DWTW 350"));
    screenshots(QStringLiteral("added"), language);

    // Its dashboard says why it shows nothing, once the radio has answered.
    unknownTile->tap();
    QTRY_VERIFY_WITH_TIMEOUT(top<DeviceDetail>() && !top<DeviceDetail>()->isLoading(), 15000);
    const QString notice = top<DeviceDetail>()->notice();
    QVERIFY2(notice.startsWith(unknownUnit + QLatin1Char(' ')), qPrintable(notice));
    QVERIFY2(notice.contains(QStringLiteral("18")) && notice.contains(QStringLiteral("3")), qPrintable(notice));
    QTRY_VERIFY_WITH_TIMEOUT(!top<DeviceDetail>()->isBuilding(), 10000);
    screenshots(QStringLiteral("unknown-dashboard"), language);

    // The known unit opens as ever.
    backToConnectedPage();
    DeviceDetail *dashboard = reopen({"1A2B3C"});
    QVERIFY(dashboard);
    QVERIFY(dashboard->notice().isEmpty());
    QVERIFY(!dashboard->widgetTiles().isEmpty());
}

int main(int argc, char *argv[])
{
    TervaneApplication app(argc, argv);
    Themes::applyDefaultTheme(app);
    TestFirstRun test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_first_run.moc"
