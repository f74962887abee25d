/*
 * Runs StoreService against real SQLite files in a temporary directory and then inspects what it
 * left on disk. A typical test lays down a file with chosen tables and version, lets a store open
 * it, through getDatabase or through the first query of a repository, disposes of the store and
 * reads the file back with SqliteFile. The cases cover creation, the upgrade to version 4,
 * rollback, a file of a later version, and the order and threading of queued work. Files are
 * inspected after dispose, when the store has finished with them.
 */
#include "storage/repositories.h"
#include "storage/sql_statements.h"
#include "storage/store_service.h"
#include "support/log_capture.h"
#include "support/sqlite_file.h"

#include "support/await_task.h"
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>

class TestStoreService : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void freshStartCreatesEverything();
    void creationFailureLeavesTheFileAsItWas();
    void upgrade_data();
    void upgrade();
    void failedUpgradeRollsBackAndFailsEveryCall();
    void laterVersionIsLeftAlone();
    void workIssuedBeforeTheOpenWaitsForIt();
    void uiThreadRunsWhileAStatementRuns();
    void disposeClosesTheConnection();
    void noWorkNoOpen();

private:
    // The database folder does not exist in a new temporary directory. Tests that skip layDown
    // therefore also show that the store creates the folder itself.
    QString path() const { return QDir(_dir->path()).filePath(QStringLiteral("database/default.db")); }
    void layDown(const QStringList &statements, int version);

    std::unique_ptr<QTemporaryDir> _dir;
};

namespace {

// The catalog tables as the first release created them (no default_tiles yet).
const QStringList version1Tables = {
    "CREATE TABLE control_board (id integer not null constraint id primary key autoincrement, name TEXT not null, "
    "hardware_type integer not null)",
    "CREATE TABLE device (id integer not null constraint id primary key autoincrement, name TEXT not null, image TEXT, "
    "description TEXT, article_number integer, article_number_setting_index integer, type_setting_index1 integer, "
    "type_setting_value1 integer, type_setting_index2 integer, type_setting_value2 integer, "
    "control_board_id integer not null)",
    "CREATE TABLE list_version (id integer not null constraint id primary key autoincrement, version integer not null, "
    "finalized integer default 0 not null, control_board_id integer not null)",
    "CREATE TABLE setting (id integer not null constraint id primary key autoincrement, name TEXT not null, "
    "read_access TEXT not null, write_access TEXT not null, description TEXT, term TEXT not null, suffix TEXT, icon TEXT)",
    "CREATE TABLE setting_list_version (id integer not null constraint id primary key autoincrement, "
    "setting_id integer not null, list_version_id integer not null, setting_index integer not null, setting_tag TEXT)",
    "CREATE TABLE actual_data (id integer not null constraint id primary key autoincrement, name TEXT not null, "
    "read_access TEXT not null, description TEXT, term TEXT not null, suffix TEXT, icon TEXT)",
    "CREATE TABLE actual_data_list_version (id integer not null constraint id primary key autoincrement, "
    "actual_data_id integer not null, list_version_id integer not null, actual_data_index integer not null)",
    "INSERT INTO control_board VALUES (7, 'kept', 18)",
};
// What version 2 adds to the version 1 tables. The device_address column is missing here on
// purpose; the statement below adds it to make a version 3 file.
const QString version2ConnectedDevice =
    "CREATE TABLE connected_device (id integer not null constraint id primary key autoincrement, name TEXT, "
    "identifier TEXT not null, added_at integer not null, last_seen_at integer not null, last_connected_at integer, "
    "associated_device_id integer)";
const QString addDeviceAddress = "ALTER TABLE connected_device ADD COLUMN device_address integer";

// Sorted by name, because the lists are compared element by element. SQLite's own sqlite_sequence,
// which comes with autoincrement columns, is not expected among them.
const QStringList allTables = {"actual_data",  "actual_data_list_version", "connected_device", "control_board",
                               "device",       "list_version",             "setting",          "setting_list_version"};

} // namespace

void TestStoreService::init()
{
    // Replacing the pointer destroys the previous directory along with its files, so no test sees
    // the database of another.
    _dir = std::make_unique<QTemporaryDir>();
    QVERIFY(_dir->isValid());
}

void TestStoreService::layDown(const QStringList &statements, int version)
{
    // SQLite creates a missing file but not a missing folder, so the folder has to be there before
    // SqliteFile opens the path.
    QVERIFY(QDir().mkpath(QFileInfo(path()).absolutePath()));
    SqliteFile file(path());
    for (const QString &statement : statements)
        file.exec(statement);
    file.exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

void TestStoreService::freshStartCreatesEverything()
{
    {
        StoreService store(path());
        awaitTask(store.getDatabase());
        awaitTask(store.dispose());
    }
    QVERIFY(QFileInfo::exists(path()));
    SqliteFile file(path());
    QCOMPARE(file.userVersion(), 4);
    QCOMPARE(file.tables(), allTables);
    QVERIFY(file.columns("device").contains("default_tiles"));
    QVERIFY(file.columns("connected_device").contains("device_address"));

    // SQLite keeps the CREATE text much as it was written, so both the text and the expected
    // fragments are in lower case and the check does not depend on the case of the keywords.
    const QString schema =
        file.column("SELECT sql FROM sqlite_master WHERE type = 'table'").join('\n').toLower();
    for (const char *constraint :
         {"constraint id primary key autoincrement", "constraint device_control_board_id_fk foreign key",
          "constraint list_version_control_board_id_fk foreign key", "constraint unique_version_control_board unique",
          "constraint setting_list_version_setting_id_fk foreign key",
          "constraint setting_list_version_list_version_id_fk foreign key",
          "constraint unique_setting_list_version unique", "constraint actual_data_list_version_actual_data_id_fk",
          "constraint actual_data_list_version_list_version_id_fk", "constraint unique_actual_data_list_version unique",
          "constraint associated_device_id_fk foreign key"}) {
        QVERIFY2(schema.contains(QLatin1StringView(constraint)), constraint);
    }
    // Foreign keys stay unenforced: the catalog is written in an order that breaks them.
    QCOMPARE(file.scalar("PRAGMA foreign_keys").toInt(), 0);
}

void TestStoreService::creationFailureLeavesTheFileAsItWas()
{
    // A file without a version that already holds a table of that name is not ours: the open
    // fails, naming the cause and the file, and the file keeps its tables and version.
    layDown({"CREATE TABLE setting (x integer)"}, 0);
    // Set up before the store exists, so that the message logged during the open is captured.
    LogCapture capture;
    {
        StoreService store(path());
        // A plain try block instead of the throws macro, since the message is examined too. Only
        // its start and its end are fixed; the text between them may vary.
        try {
            awaitTask(store.getDatabase());
            QFAIL("the open succeeded");
        } catch (const StoreOpenError &error) {
            QVERIFY2(error.message().startsWith("table setting already exists"), qPrintable(error.message()));
            QVERIFY2(error.message().endsWith("(" + QDir::toNativeSeparators(path()) + ")"), qPrintable(error.message()));
        }
        ControlBoardRepository boards(store);
        // The failed open must also fail work that arrives afterwards, instead of letting it run
        // on a half-made database.
        QVERIFY_THROWS_EXCEPTION(StoreError, awaitTask(boards.findOneById(1)));
        awaitTask(store.dispose());
    }
    QVERIFY(capture.containsPrefix(LogLevels::Severe, "table setting already exists"));
    SqliteFile file(path());
    QCOMPARE(file.userVersion(), 0);
    QCOMPARE(file.tables(), QStringList({"setting"}));
}

void TestStoreService::upgrade_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<int>("version");

    QTest::newRow("version 1") << version1Tables << 1;
    QTest::newRow("version 2") << version1Tables + QStringList{version2ConnectedDevice} << 2;
    // Adding the column a second time would be an SQL error, so the upgrade has to cope with
    // finding it there. The check for exactly one device_address column covers this row.
    QTest::newRow("version 2 with device_address added by hand")
        << version1Tables + QStringList{version2ConnectedDevice, addDeviceAddress} << 2;
    QTest::newRow("version 3") << version1Tables + QStringList{version2ConnectedDevice, addDeviceAddress} << 3;
}

void TestStoreService::upgrade()
{
    QFETCH(QStringList, statements);
    QFETCH(int, version);

    layDown(statements, version);
    {
        StoreService store(path());
        ControlBoardRepository boards(store);
        // Nothing calls getDatabase here: the query alone has to trigger the open and wait for the
        // upgrade. Row 7 comes from the version 1 statements, so finding it shows that the data
        // survived.
        const auto kept = awaitTask(boards.findOneById(7));
        QVERIFY(kept.has_value());
        QCOMPARE(kept->name, QStringLiteral("kept"));
        awaitTask(store.dispose());
    }
    SqliteFile file(path());
    QCOMPARE(file.userVersion(), 4);
    QCOMPARE(file.tables(), allTables);
    // SQLite appends an added column at the end, so default_tiles comes last in an upgraded device
    // table.
    QCOMPARE(file.columns("device").last(), QStringLiteral("default_tiles"));
    QCOMPARE(file.columns("connected_device").filter("device_address").size(), 1);
}

void TestStoreService::failedUpgradeRollsBackAndFailsEveryCall()
{
    // A version-1 file without the device table: the first two steps succeed, the third fails.
    QStringList statements = version1Tables;
    // Index 1 is the device table. From version 1 the steps add connected_device, then
    // device_address, then default_tiles on device, and that last one has no table to alter.
    statements.removeAt(1);
    layDown(statements, 1);
    LogCapture capture;
    {
        StoreService store(path());
        QVERIFY_THROWS_EXCEPTION(StoreError, awaitTask(store.getDatabase()));
        ControlBoardRepository boards(store);
        ConnectedDeviceRepository connected(store);
        // Row 7 is present in control_board and could be read from the file, yet the query must
        // fail because the open did.
        QVERIFY_THROWS_EXCEPTION(StoreError, awaitTask(boards.findOneById(7)));
        QVERIFY_THROWS_EXCEPTION(StoreError, awaitTask(connected.fetchAll()));
        awaitTask(store.dispose());
    }
    QVERIFY(capture.containsPrefix(LogLevels::Severe, "Opening the database failed: no such table: device"));
    SqliteFile file(path());
    // Version 1 and no connected_device mean that the two successful steps were undone with the
    // failed one. Had each step been committed by itself, the file would be left at version 3.
    QCOMPARE(file.userVersion(), 1);
    QVERIFY(!file.tables().contains("connected_device"));
}

void TestStoreService::laterVersionIsLeftAlone()
{
    // The extra column and the unknown table stand for changes made by a later version. The
    // repository must still be able to query control_board with them present.
    layDown({"CREATE TABLE control_board (id integer primary key, name TEXT, hardware_type integer, extra TEXT)",
             "CREATE TABLE future (x)"},
            5);
    LogCapture capture;
    {
        StoreService store(path());
        awaitTask(store.getDatabase());
        ControlBoardRepository boards(store);
        // An empty table gives an empty optional, not an exception, so this proves that the query
        // itself ran.
        QVERIFY(!awaitTask(boards.findOneById(1)).has_value());
        awaitTask(store.dispose());
    }
    QVERIFY(capture.contains(LogLevels::Warning, "Database version 5 is newer than 4; opened without changes"));
    SqliteFile file(path());
    QCOMPARE(file.userVersion(), 5);
    QCOMPARE(file.tables(), QStringList({"control_board", "future"}));
}

void TestStoreService::workIssuedBeforeTheOpenWaitsForIt()
{
    StoreService store(path());
    ConnectedDeviceRepository repository(store);
    ConnectedDevice device;
    device.identifier = "1A2B3C";
    device.addedAt = device.lastSeenAt = QDateTime::fromMSecsSinceEpoch(1000, Qt::UTC);
    // Both are issued at once, before the open can have finished; they run after it, in order.
    QCoro::Task<qint64> insert = repository.insertOrUpdate(device);
    QCoro::Task<QList<ConnectedDevice>> fetch = repository.fetchAll();
    // The later task is awaited first on purpose. If the fetch could overtake the insert, the list
    // would be empty here.
    const QList<ConnectedDevice> all = awaitTask(std::move(fetch));
    QCOMPARE(all.size(), 1);
    QCOMPARE(awaitTask(std::move(insert)), qint64(1));
    awaitTask(store.dispose());
}

void TestStoreService::uiThreadRunsWhileAStatementRuns()
{
    StoreService store(path());
    // Opens the database beforehand, so that the time taken by the open does not count in the
    // measurement.
    awaitTask(store.getDatabase());

    // Atomic because the timer raises it on the UI thread while the job reads it on the store's
    // thread. The job holds it by reference, which is valid because the test waits for the job
    // before it returns.
    std::atomic<int> ticks{0};
    QTimer timer;
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start();

    // The job keeps inserting until the UI thread has shown it is alive several times over;
    // if the UI thread were blocked by the statement, the deadline would end it unseen.
    const bool uiRan = awaitTask(store.run([&ticks](QSqlDatabase &db) {
        SqlStatements::exec(db, "CREATE TABLE load (x integer)");
        QDeadlineTimer deadline(20000);
        int rows = 0;
        // Both conditions must be met before the loop ends early: if the fifth tick comes at row
        // 300, inserting still goes on to row 2000. Without ticks the loop stops after 20 seconds
        // and the job returns false.
        while ((ticks < 5 || rows < 2000) && !deadline.hasExpired()) {
            SqlStatements::exec(db, "INSERT INTO load VALUES (?)", {rows++});
        }
        return ticks >= 5;
    }));
    QVERIFY(uiRan);
    awaitTask(store.dispose());
}

void TestStoreService::disposeClosesTheConnection()
{
    StoreService store(path());
    ControlBoardRepository boards(store);
    // Disposed before any work was issued. The repository made earlier still refers to the store,
    // and its query must get an error instead of opening the database late.
    awaitTask(store.dispose());
    try {
        awaitTask(boards.findById(1));
        QFAIL("query ran on a closed store");
    } catch (const StoreError &error) {
        QCOMPARE(error.message(), QStringLiteral("The database is closed"));
    }
}

void TestStoreService::noWorkNoOpen()
{
    // A store nobody used leaves no file behind (its end waits for everything its thread had).
    { StoreService unused(path()); }
    // The inner scope has ended by now, so the destructor has finished and could no longer create
    // the file.
    QVERIFY(!QFileInfo::exists(path()));
    // Nor does one closed before any work came, however much comes after.
    {
        StoreService store(path());
        awaitTask(store.dispose());
        // Even an explicit request to open is refused after dispose, and the check below shows
        // that the refusal leaves no file either.
        QVERIFY_THROWS_EXCEPTION(StoreError, awaitTask(store.getDatabase()));
    }
    QVERIFY(!QFileInfo::exists(path()));
}

QTEST_GUILESS_MAIN(TestStoreService)
#include "tst_store_service.moc"
