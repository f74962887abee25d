#include "interface/partials/progress_button.h"
#include "interface/screens/discovery/connected_devices_page.h"
#include "interface/tervane_application.h"
#include "interface/widgets/device_tile.h"
#include "l10n/app_localizations.h"
#include "models/display_connected_device.h"
#include "service/connected_device_service.h"
#include "storage/repositories.h"
#include "support/await_task.h"
#include "support/ui_fixture.h"
#include "support/widget_lookup.h"

#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QToolButton>

// The connected devices page on its own: services on a temporary data directory, no dongle.
class TestConnectedPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void storedUnitsShowWithoutTheRadio();
    void unitOutOfRangeCannotBeOpened();
};

namespace {

// The page over one stored unit, shown once its tile is there.
ConnectedDevicesPage *showPageWith(UiFixture &ui, const QString &identifier, const QString &name)
{
    ConnectedDevice record;
    record.identifier = identifier;
    record.name = name;
    record.addedAt = QDateTime::currentDateTimeUtc();
    record.lastSeenAt = record.addedAt;
    record.deviceAddress = DeviceAddress(identifier.toLongLong(nullptr, 16));
    awaitTask(ConnectedDeviceRepository(ui.services.store()).insertOrUpdate(record));
    auto *page = new ConnectedDevicesPage(ui.context);
    ui.navigator.push(page);
    ui.window.show();
    if (!QTest::qWaitFor([page] { return page->tiles().size() == 1; }))
        return nullptr;
    return page;
}

} // namespace

void TestConnectedPage::initTestCase()
{
    AppLocalizations::install(QLocale("en_US"));
}

void TestConnectedPage::storedUnitsShowWithoutTheRadio()
{
    UiFixture ui;
    auto *page = showPageWith(ui, "1A2B3C", "Attic unit");
    QVERIFY(page);
    QVERIFY(dynamic_cast<DisplayConnectedDevice *>(page->displayList().constFirst().get()));
    QCOMPARE(page->displayList().constFirst()->name(), QStringLiteral("Attic unit"));
    QVERIFY(!page->combineControl()->isVisible()); // nothing in range to combine
}

void TestConnectedPage::unitOutOfRangeCannotBeOpened()
{
    UiFixture ui;
    auto *page = showPageWith(ui, "1D0001", "Cellar unit");
    QVERIFY(page);

    // The availability check finds nothing: the unit cannot be opened and the user is told.
    page->tileOf("1D0001")->tap();
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QDialog *>(ui.navigator.top()), 5000);
    const QStringList texts = labelTexts(ui.navigator.top());
    QVERIFY2(texts.contains("Device not available"), qPrintable(texts.join(" | ")));
    QCOMPARE(ui.navigator.depth(), 2);
}

int main(int argc, char *argv[])
{
    TervaneApplication app(argc, argv);
    TestConnectedPage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_connected_page.moc"
