/*
 * Each test builds a UiFixture, writes what it needs into the fixture's store or damages the
 * database file beforehand, then pushes a ConnectedDevicesPage on the navigator and polls what the
 * page shows. The data has to be in place before the page is pushed, since the tests check what
 * the page reads on its own after being shown. Loading, availability checks and searches finish
 * later in the event loop, so results are awaited with a timeout. The installed language is shared
 * by the whole process: the texts are compared in English, and the test that switches language
 * puts it back.
 */
#include "interface/partials/floating_action_button.h"
#include "interface/partials/progress_button.h"
#include "interface/screens/discovery/connected_devices_page.h"
#include "interface/screens/discovery/discovered_devices_page.h"
#include "interface/tervane_application.h"
#include "interface/widgets/device_tile.h"
#include "l10n/app_localizations.h"
#include "models/display_connected_device.h"
#include "service/connected_device_service.h"
#include "storage/repositories.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/settled_grab.h"
#include "support/sqlite_file.h"
#include "support/ui_fixture.h"
#include "support/widget_lookup.h"

#include <QAccessible>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QSet>
#include <QToolButton>

// The connected devices page on its own: services on a temporary data directory, no dongle.
class TestConnectedPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void storedUnitsShowWithoutTheRadio();
    void unitOutOfRangeCannotBeOpened();
    void unopenableDatabaseIsShown_data();
    void unopenableDatabaseIsShown();
    void damagedRowHidesOnlyItself();
    void emptyPagesSayWhatToDo_data();
    void emptyPagesSayWhatToDo();
    void controlNamesInTheUsersLanguage_data();
    void controlNamesInTheUsersLanguage();
};

namespace {

// The page over one stored unit, shown once its tile is there.
ConnectedDevicesPage *showPageWith(UiFixture &ui, const QString &identifier, const QString &name)
{
    // The identifier is read as a hexadecimal number for the address, so "1A2B3C" becomes 0x1A2B3C
    // and both fields describe the same unit.
    ConnectedDevice record;
    record.identifier = identifier;
    record.name = name;
    record.addedAt = QDateTime::currentDateTimeUtc();
    record.lastSeenAt = record.addedAt;
    record.deviceAddress = DeviceAddress(identifier.toLongLong(nullptr, 16));
    // The write is completed here, before the page exists, so the page cannot load an empty table
    // first.
    awaitTask(ConnectedDeviceRepository(ui.services.store()).insertOrUpdate(record));
    auto *page = new ConnectedDevicesPage(ui.context);
    ui.navigator.push(page);
    ui.window.show();
    // QVERIFY cannot be used in a function that returns a value, because it leaves with a plain
    // return. A timeout is reported as a null pointer instead, which each caller must check before
    // touching the page.
    if (!QTest::qWaitFor([page] { return page->tiles().size() == 1; }))
        return nullptr;
    return page;
}

} // namespace

void TestConnectedPage::initTestCase()
{
    // Runs before the first test, as the texts compared below are the English ones.
    AppLocalizations::install(QLocale("en_US"));
}

void TestConnectedPage::storedUnitsShowWithoutTheRadio()
{
    UiFixture ui;
    auto *page = showPageWith(ui, "1A2B3C", "Attic unit");
    QVERIFY(page);
    // The entry has to come from the stored record, not from a received product. Taking
    // constFirst() is fine because showPageWith waited for exactly one tile.
    QVERIFY(dynamic_cast<DisplayConnectedDevice *>(page->displayList().constFirst().get()));
    QCOMPARE(page->displayList().constFirst()->name(), QStringLiteral("Attic unit"));
    // A screen reader finds a button named after the unit, whose press opens it.
    QAccessibleInterface *tile = QAccessible::queryAccessibleInterface(page->tileOf("1A2B3C"));
    QVERIFY(tile);
    QCOMPARE(tile->role(), QAccessible::Button);
    // The spoken name joins the name and the identifier, which keeps two units with the same name
    // apart.
    QCOMPARE(tile->text(QAccessible::Name), QStringLiteral("Attic unit 1A2B3C"));
    QVERIFY(tile->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QVERIFY(!page->combineControl()->isVisible()); // nothing in range to combine
}

void TestConnectedPage::unitOutOfRangeCannotBeOpened()
{
    UiFixture ui;
    auto *page = showPageWith(ui, "1D0001", "Cellar unit");
    QVERIFY(page);

    // The availability check finds nothing: the unit cannot be opened and the user is told.
    page->tileOf("1D0001")->tap();
    // The tap returns before the availability check is done, so the dialog is waited for.
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QDialog *>(ui.navigator.top()), 5000);
    const QStringList texts = labelTexts(ui.navigator.top());
    QVERIFY2(texts.contains("Device not available"), qPrintable(texts.join(" | ")));
    // Depth 2 is the page plus the dialog: no page for the unit was opened as well.
    QCOMPARE(ui.navigator.depth(), 2);
}

namespace {

// Fingerprint for comparing a file before and after. Whatever cannot be opened for reading, such
// as a directory, gives "no file", which cannot be mistaken for a digest because a SHA-256 digest
// is 32 bytes long.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray("no file");
}

} // namespace

void TestConnectedPage::unopenableDatabaseIsShown_data()
{
    // The first column picks the damage done to the database path, the second is a piece of text
    // the page's notice must contain.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("cause");
    QTest::newRow("random bytes") << "random" << "file is not a database";
    QTest::newRow("a directory in its place") << "directory" << "";
    QTest::newRow("someone else's tables") << "foreign" << "already exists";
    QTest::newRow("locked by another program") << "locked" << "database is locked";
}

// The page names the file and the cause, the file stays as it was, and the radio side goes on.
void TestConnectedPage::unopenableDatabaseIsShown()
{
    QFETCH(QString, damage);
    QFETCH(QString, cause);
    QTemporaryDir dataDir;
    const QString path = StoreService::databasePathIn(dataDir.path());
    // The store has not run yet in this directory, so the folder for the database must be made by
    // hand.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    // Declared outside the branches so that the lock taken in the last one outlives its block and
    // still holds while the page loads.
    std::unique_ptr<SqliteFile> holder;
    if (damage == "random") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray noise(8192, '\0');
        // The fixed seed gives the same bytes on every run. The 8192 bytes are filled as 8192 / 4
        // = 2048 numbers of 32 bits.
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
        file.write(noise);
    } else if (damage == "directory") {
        QVERIFY(QDir().mkpath(path));
    } else if (damage == "foreign") {
        // The temporary closes the file again at the end of the statement. What stays behind is a
        // valid database in which a table name the store wants is taken, with other columns.
        SqliteFile(path).exec("CREATE TABLE control_board (name text, colour text)");
    } else {
        // Another program holds the write lock for as long as the test runs.
        holder = std::make_unique<SqliteFile>(path);
        holder->exec("CREATE TABLE other (x integer)");
        // EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first statement
        // that needs it.
        holder->exec("BEGIN EXCLUSIVE");
    }
    // Taken after the damage and before the fixture starts the services, so any change made by
    // opening the store shows up in the last comparison.
    const QByteArray before = contentsOf(path);

    AppOptions options = AppOptions::defaults();
    options.dataDir = dataDir.path();
    UiFixture ui(options);
    auto *page = new ConnectedDevicesPage(ui.context);
    ui.navigator.push(page);
    ui.window.show();
    QTRY_VERIFY_WITH_TIMEOUT(!page->notice().isEmpty(), 15000);
    const QString notice = page->notice();
    QVERIFY2(notice.startsWith("The device database could not be opened: "), qPrintable(notice));
    QVERIFY2(notice.contains(cause), qPrintable(notice));
    // The path is compared with native separators, the way the notice prints it.
    QVERIFY2(notice.endsWith("(" + QDir::toNativeSeparators(path) + ")"), qPrintable(notice));
    QVERIFY(page->tiles().isEmpty());
    QCOMPARE(page->emptyText(), QString()); // an unreadable store is not an empty one
    if (damage == "locked")
        saveSettledGrab(&ui.window, QDir::current().filePath("connected-store-problem.png"));
    // The radio is not held up by the store: the add page can still be reached.
    QVERIFY(page->floatingButton()->isEnabled());
    // The transaction wrote nothing, so letting go of it does not itself alter the bytes hashed
    // next.
    holder.reset();
    QCOMPARE(contentsOf(path), before);
}

void TestConnectedPage::damagedRowHidesOnlyItself()
{
    UiFixture ui;
    ConnectedDeviceRepository repository(ui.services.store());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The order matters: 1D0001 is inserted second and so gets row id 2, which the expected log
    // line names.
    for (const QString identifier : {"1A2B3C", "1D0001", "2B0042"}) {
        ConnectedDevice record;
        record.identifier = identifier;
        record.name = identifier;
        record.addedAt = now.addSecs(identifier == "1A2B3C" ? 0 : 1);
        record.lastSeenAt = now;
        awaitTask(repository.insertOrUpdate(record));
    }
    {
        // The bad value goes in by plain SQL, because the record's date field cannot carry the
        // text 'yesterday'. The block closes this second connection before the page reads the
        // table.
        SqliteFile file(StoreService::databasePathIn(ui.services.options().dataDir));
        file.exec("UPDATE connected_device SET last_seen_at = 'yesterday' WHERE identifier = '1D0001'");
    }
    // Has to exist before the page, since the warning is logged while the page loads its rows.
    LogCapture log;
    auto *page = new ConnectedDevicesPage(ui.context);
    ui.navigator.push(page);
    ui.window.show();
    // Three rows were stored and one is damaged, which leaves two tiles.
    QTRY_COMPARE(page->tiles().size(), 2);
    QVERIFY(page->tileOf("1A2B3C") && page->tileOf("2B0042"));
    // One bad row is a matter for the log and does not count as a failure of the store.
    QVERIFY(page->notice().isEmpty());
    QVERIFY(log.containsPrefix(LogLevels::Warning, "Skipped the damaged connected_device row with id 2: "));
}

void TestConnectedPage::emptyPagesSayWhatToDo_data()
{
    QTest::addColumn<bool>("catalog");
    QTest::newRow("synchronized catalog") << true;
    QTest::newRow("no catalog yet") << false;
}

void TestConnectedPage::emptyPagesSayWhatToDo()
{
    QFETCH(bool, catalog);
    AppOptions options = AppOptions::defaults();
    options.backendUrl = QUrl(QStringLiteral("http://127.0.0.1:9")); // nobody: the run fails at once
    UiFixture ui(options);
    // No connected unit is stored in either case, so the page is empty both times. Only the
    // catalog differs, and that decides which text is shown. The board goes in first because the
    // device refers to it by controlBoardId 1.
    if (catalog) {
        ControlBoard board;
        board.id = 1;
        board.name = QStringLiteral("Board");
        board.hardwareType = 18;
        awaitTask(ControlBoardRepository(ui.services.store()).insertOrUpdate(board));
        Device device;
        device.id = 1;
        device.name = QStringLiteral("Unit");
        device.controlBoardId = 1;
        awaitTask(DeviceRepository(ui.services.store()).insertOrUpdate(device));
    }
    auto *page = new ConnectedDevicesPage(ui.context);
    ui.navigator.push(page);
    ui.window.show();
    if (!catalog) {
        // Nothing found could be recognised: the page leads to the synchronization first.
        QTRY_VERIFY(page->emptyText().startsWith(QStringLiteral("The catalog of units is still empty: synchronize")));
        QVERIFY(page->emptyAction());
        QCOMPARE(page->emptyAction()->accessibleName(), QStringLiteral("Synchronize now"));
        saveSettledGrab(&ui.window, QDir::current().filePath(QStringLiteral("connected-no-catalog.png")));
        // The click replaces this page by the progress page, so the page pointer must not be used
        // from here on.
        page->emptyAction()->click();
        QTRY_VERIFY(ui.navigator.top()->objectName() == QStringLiteral("dataSynchronizeProgressPage"));
        // The replaced page goes before the fixture's route observer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return;
    }
    QTRY_COMPARE(page->emptyText(), QStringLiteral("No devices yet. Press + to search for units in range."));
    QVERIFY(!page->emptyAction());

    // The discovered page looks for units as soon as it is shown, and says so.
    page->floatingButton()->click();
    QTRY_VERIFY(qobject_cast<DiscoveredDevicesPage *>(ui.navigator.top()));
    auto *discovered = qobject_cast<DiscoveredDevicesPage *>(ui.navigator.top());
    QTRY_VERIFY(discovered->isRotating());
    QCOMPARE(discovered->emptyText(), QStringLiteral("Searching…"));
    // The limit follows the length of a discovery run, with 3 seconds to spare, so it stays right
    // when that constant changes.
    QTRY_VERIFY_WITH_TIMEOUT(!discovered->isRotating(), RfService::discoveryRunMs + 3000);
    QCOMPARE(discovered->emptyText(),
             QStringLiteral("No units found. Check that the units are powered and press refresh."));
}

void TestConnectedPage::controlNamesInTheUsersLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("en") << "en_US" << QStringList{"Remove Attic unit", "Identify Attic unit", "Synchronization", "Add devices"};
    QTest::newRow("nl") << "nl_NL"
                        << QStringList{"Attic unit verwijderen", "Attic unit identificeren", "Synchronisatie",
                                       "Apparaten toevoegen"};
}

void TestConnectedPage::controlNamesInTheUsersLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, expected);
    // Installed before the fixture and the page, so that their texts are made in this language.
    AppLocalizations::install(QLocale(language));
    UiFixture ui;
    auto *page = showPageWith(ui, "1A2B3C", "Attic unit");
    QVERIFY(page);
    const QStringList names = buttonNames(page);
    // Put back before the comparisons, since a failing one returns at once and would skip it.
    AppLocalizations::install(QLocale("en_US"));
    for (const QString &name : expected)
        QVERIFY2(names.contains(name), qPrintable(name + " not in " + names.join(" | ")));
    // Every control says what it does: no two share a name.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    QCOMPARE(unnamedControls(page), QStringList());
}

// Returns the result of qExec, which is 0 when the tests pass, so the exit code tells the test
// runner the outcome.
int main(int argc, char *argv[])
{
    TervaneApplication app(argc, argv);
    TestConnectedPage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_connected_page.moc"
