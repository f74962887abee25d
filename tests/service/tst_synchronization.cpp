/*
 * Runs complete synchronizations against a demo backend and checks the database rows, the picture
 * files, the callbacks and the log they leave behind. SyncFixture joins the backend to a store, an
 * API client and the service, and its run() turns the callback that fired into one Outcome. A
 * typical test runs once for a good starting state, serves a changed catalog or sets a fault, runs
 * again and compares. The catalog has to be replaced as a whole or not at all, while a picture
 * that fails to download does not fail the run. Pictures are judged by folder and name and by
 * whether the file is really on disk.
 */
#include "storage/repositories.h"
#include "service/api_service.h"
#include "service/prefs_wrapper.h"
#include "service/synchronization_service.h"
#include "support/await_task.h"
#include "support/backend_fixture.h"
#include "support/log_capture.h"
#include "support/sqlite_file.h"

#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>

// Synchronization of the local catalog against the demo backend on loopback.
class TestSynchronization : public QObject
{
    Q_OBJECT

private slots:
    void fullRunFillsEverything();
    void secondRunDownloadsNothing();
    void changedImageIsFetchedAndOldOneDeleted();
    void pictureMissingOrFailedIsFetchedAgain();
    void sameNameInTwoFoldersKeepsBothPictures();
    void unsoundCatalogIsRefusedWhole_data();
    void unsoundCatalogIsRefusedWhole();
    void emptyCatalogEmptiesEverything();
    void failedStoreKeepsTheWholeOldCatalog();
    void backendFailureAndConnectionError();
    void hostileImageNameWritesNothingOutsideAssets();
    void translationsFirstWinsEmptyCounted();
};

namespace {

// One service over a store in the fixture's data directory.
struct SyncFixture : BackendFixture
{
    // The order of these three members matters: they are initialized as declared, and the service
    // is built on both the store and the API client.
    StoreService store{QDir(dataDir.path()).filePath("database/default.db")};
    ApiService api{url, assets(), prefs};
    SynchronizationService sync{api, store, prefs};

    // Tells which callback was called; none means that the run ended without calling one.
    enum class Outcome { success, failure, error, signInRequired, none };
    // The callbacks write to a local variable by reference, which works because awaitTask returns
    // only after the synchronization has finished.
    Outcome run()
    {
        Outcome outcome = Outcome::none;
        awaitTask(sync.synchronizeDongle([&] { outcome = Outcome::success; }, [&] { outcome = Outcome::failure; },
                                         [&](std::exception_ptr) { outcome = Outcome::error; },
                                         [&] { outcome = Outcome::signInRequired; }));
        return outcome;
    }
    // Counts picture requests since the fixture was made, failed ones included, so tests compare
    // it before and after a run.
    int uploads() const
    {
        return static_cast<int>(backend->requestPaths.filter(QStringLiteral("/uploads/")).size());
    }
    // The body of a destructor runs before the members are destroyed, so the store is disposed
    // while the service and the API client that were built with it still exist.
    ~SyncFixture() { awaitTask(store.dispose()); }
};

// Counts the rows of a table through the store's own job queue and connection, so it sees what the
// service stored.
int rows(StoreService &store, const QString &table)
{
    // The table name is put into the text because SQL cannot bind a name as a parameter. COUNT
    // gives one row even for an empty table, so taking the first row is valid.
    auto job = [table](QSqlDatabase &db) {
        return SqlStatements::select(db, QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(table))
            .constFirst()
            .value("n")
            .toInt();
    };
    return awaitTask(store.run(job));
}

// The pictures of the assets folder as "<folder>/<file>", sorted.
QStringList assetFiles(const QString &assets)
{
    // Only files are listed, so an empty folder that stays behind does not count. The iterator
    // promises no order, hence the sort.
    QStringList files;
    QDirIterator it(assets, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(assets).relativeFilePath(it.next()));
    files.sort();
    return files;
}

// Sets one field of one record of a catalog's table.
void setField(QJsonObject &data, const char *table, int index, const char *field, const QJsonValue &value)
{
    // Qt's JSON types are values: this array and the record below are copies, so each has to be
    // put back into its parent or the change is lost. The index must exist in the table.
    QJsonArray records = data.value(table).toArray();
    QJsonObject record = records[index].toObject();
    record.insert(field, value);
    records[index] = record;
    data.insert(table, records);
}

} // namespace

void TestSynchronization::fullRunFillsEverything()
{
    SyncFixture f;
    // Removed first so that the isSynchronized() check at the end depends on this run and not on a
    // value the fixture began with.
    awaitTask(f.prefs.remove(PrefKeys::synchronized));
    QList<int> remaining; // as each progress report tells it
    // Connected before the run, and reads the counter at the moment of each signal.
    connect(&f.sync, &SynchronizationService::changed, this, [&] { remaining.append(f.sync.itemsNeedingSync()); });
    const QJsonObject data = BackendFixture::demoData();
    QSignalSpy replaced(&f.sync, &SynchronizationService::catalogReplaced);

    QCOMPARE(f.run(), SyncFixture::Outcome::success);
    QCOMPARE(replaced.size(), 1);
    // The row counts are compared with the served catalog itself, so the demo data can grow
    // without changes here.
    QCOMPARE(rows(f.store, "control_board"), data.value("controlBoards").toArray().size());
    QCOMPARE(rows(f.store, "device"), data.value("devices").toArray().size());
    QCOMPARE(rows(f.store, "list_version"), data.value("listVersions").toArray().size());
    QCOMPARE(rows(f.store, "setting"), data.value("settings").toArray().size());
    QCOMPARE(rows(f.store, "actual_data"), data.value("actualData").toArray().size());
    QCOMPARE(rows(f.store, "setting_list_version"), data.value("listVersionSettings").toArray().size());
    QCOMPARE(rows(f.store, "actual_data_list_version"), data.value("listVersionActualData").toArray().size());

    // Every array of the catalog counts as work, translations included, although those have no
    // table of their own in the checks above.
    int items = 0;
    for (const QString &key : data.keys())
        items += data.value(key).toArray().size();
    QCOMPARE(f.sync.totalItemsNeedingSync(), items);
    QCOMPARE(f.sync.itemsNeedingSync(), 0);
    // Told now and then (at most every 50 ms), not once per item; counting down to nothing.
    QVERIFY2(remaining.size() >= 2 && remaining.size() < items / 4, qPrintable(QString::number(remaining.size())));
    QCOMPARE(remaining.last(), 0);
    // The first report is left out of the order check. With std::greater equal neighbours are
    // allowed, so 40, 40, 0 passes and 40, 0, 40 does not. The size check before it guarantees
    // that begin() + 1 is valid.
    QVERIFY(std::is_sorted(remaining.begin() + 1, remaining.end(), std::greater<int>()));

    // Each picture in its backend folder: a setting icon and an actual-data icon may share a name.
    QCOMPARE(assetFiles(f.assets()),
             QStringList({"actual-data-icon/clock.svg", "actual-data-icon/co2.svg", "actual-data-icon/fan.svg",
                          "actual-data-icon/filter.svg", "actual-data-icon/humidity.svg",
                          "actual-data-icon/temperature.svg", "device/dwtw.svg", "device/sensor.svg", "device/vmb.svg",
                          "device/vmbe.svg", "device/vmc.svg", "device/vmd.svg", "setting-icon/clock.svg",
                          "setting-icon/co2.svg", "setting-icon/fan.svg", "setting-icon/filter.svg",
                          "setting-icon/temperature.svg"}));
    QVERIFY(awaitTask(f.sync.isSynchronized()));
    // The stored date has to come from this run, so it may be at most a minute old.
    QVERIFY(awaitTask(f.sync.getSynchronizationDate()).secsTo(QDateTime::currentDateTime()) < 60);

    // Texts come from the translations; a setting without any keeps empty texts.
    const auto device = awaitTask(DeviceRepository(f.store).findOneById(1));
    QVERIFY(device->description.get("de").contains("Wärmerückgewinnung"));
    // Default tiles are stored as the JSON text itself and not as a parsed list; turning them into
    // tiles is left to whoever reads the device.
    QCOMPARE(awaitTask(DeviceRepository(f.store).findOneById(22))->defaultTiles,
             std::optional<QString>(R"(["d;0","d;1","d;2","d;3"])"));
}

void TestSynchronization::secondRunDownloadsNothing()
{
    SyncFixture f;
    QCOMPARE(f.run(), SyncFixture::Outcome::success);
    const int first = f.uploads();
    // Without this the comparison below would also hold if no picture was ever requested.
    QVERIFY(first > 0);
    // Names are unchanged and the files are on disk, so there is nothing to fetch.
    QCOMPARE(f.run(), SyncFixture::Outcome::success);
    QCOMPARE(f.uploads(), first);
}

void TestSynchronization::changedImageIsFetchedAndOldOneDeleted()
{
    SyncFixture f;
    QCOMPARE(f.run(), SyncFixture::Outcome::success);

    QJsonObject data = BackendFixture::demoData();
    QJsonArray devices = data.value("devices").toArray();
    // All devices with this picture are changed, not just the first: one that still named vmc.svg
    // would keep the old file in use and it would rightly stay.
    for (int i = 0; i < devices.size(); ++i) {
        QJsonObject device = devices[i].toObject();
        if (device.value("image").toString() == "vmc.svg") {
            device.insert("image", "vmc-2025.svg");
            devices[i] = device;
        }
    }
    data.insert("devices", devices);
    f.serve(data);
    // The backend needs the new drawing too, or the download would end in a 404 and no file would
    // appear.
    f.backend->setPicture("device/vmc-2025.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");

    QCOMPARE(f.run(), SyncFixture::Outcome::success);
    QVERIFY(f.backend->requestPaths.contains("/uploads/device/vmc-2025.svg"));
    QVERIFY(QFile::exists(QDir(f.assets()).filePath("device/vmc-2025.svg")));
    QVERIFY(!QFile::exists(QDir(f.assets()).filePath("device/vmc.svg")));
    // A picture that is still named must survive the removal of the old one.
    QVERIFY(QFile::exists(QDir(f.assets()).filePath("device/vmd.svg")));
}

void TestSynchronization::pictureMissingOrFailedIsFetchedAgain()
{
    SyncFixture f;
    // Every download fails (404): the catalog is stored all the same, without pictures.
    f.backend->setPicturesMissing(true);
    QCOMPARE(f.run(), SyncFixture::Outcome::success);
    QVERIFY(assetFiles(f.assets()).isEmpty());
    // The next run, against a healthy backend, fetches them although no name changed.
    f.backend->setPicturesMissing(false);
    QCOMPARE(f.run(), SyncFixture::Outcome::success);
    QVERIFY(assetFiles(f.assets()).contains("device/vmc.svg"));
    // The same 17 files that the full run lists: 6 actual-data icons, 6 device pictures and 5
    // setting icons.
    QCOMPARE(assetFiles(f.assets()).size(), 17);
    // A picture removed from the folder is fetched again, and only that one.
    QVERIFY(QFile::remove(QDir(f.assets()).filePath("device/vmc.svg")));
    // Taken after two runs that already made requests, so only the difference of one counts.
    const int before = f.uploads();
    QCOMPARE(f.run(), SyncFixture::Outcome::success);
    QVERIFY(QFile::exists(QDir(f.assets()).filePath("device/vmc.svg")));
    QCOMPARE(f.uploads(), before + 1);
}

void TestSynchronization::sameNameInTwoFoldersKeepsBothPictures()
{
    SyncFixture f;
    // A device picture and a setting icon of one file name, and two different drawings.
    QJsonObject data = BackendFixture::demoData();
    setField(data, "devices", 0, "image", "shared.svg");
    setField(data, "settings", 0, "icon", "shared.svg");
    f.serve(data);
    // The drawings differ in their title, so a file written to the wrong folder shows up as wrong
    // content.
    const QByteArray picture = "<svg xmlns=\"http://www.w3.org/2000/svg\"><title>unit</title></svg>";
    const QByteArray icon = "<svg xmlns=\"http://www.w3.org/2000/svg\"><title>icon</title></svg>";
    f.backend->setPicture("device/shared.svg", picture);
    f.backend->setPicture("setting-icon/shared.svg", icon);
    // A file that cannot be opened reads as empty, which never equals either drawing.
    const auto read = [&f](const QString &relative) {
        QFile file(QDir(f.assets()).filePath(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    // The second run checks that the clean-up after a finished catalog does not take one picture
    // for a leftover of the other.
    for (int run = 0; run < 2; ++run) {
        QCOMPARE(f.run(), SyncFixture::Outcome::success);
        QCOMPARE(read("device/shared.svg"), picture);
        QCOMPARE(read("setting-icon/shared.svg"), icon);
    }

    // The name leaves the devices and stays an icon: only the device picture goes.
    setField(data, "devices", 0, "image", "dwtw.svg");
    f.serve(data);
    QCOMPARE(f.run(), SyncFixture::Outcome::success);
    QVERIFY(!QFile::exists(QDir(f.assets()).filePath("device/shared.svg")));
    QCOMPARE(read("setting-icon/shared.svg"), icon);
    // The lookup takes the folder into account as well and returns the full path of the icon that
    // stayed.
    QCOMPARE(ApiService::existingPicture(f.assets(), ApiService::settingIconFolder, "shared.svg"),
             QDir(f.assets()).filePath("setting-icon/shared.svg"));
}

// Each row breaks the catalog in one place: a repeated number, a repeated id, or a reference to a
// record that does not exist. For the last two rows 9999 must stay an id that the demo data does
// not use.
void TestSynchronization::unsoundCatalogIsRefusedWhole_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("value"); // -1: the first record's value of the field, under a new id
    QTest::addColumn<QString>("logged");
    QTest::newRow("list version repeated under another id") << "listVersions" << "id" << 9999
                                                             << "The catalog repeats list version number";
    QTest::newRow("setting id repeated") << "settings" << "id" << -1 << "The catalog repeats setting id";
    QTest::newRow("entry names a missing setting") << "listVersionSettings" << "setting" << 9999
                                                   << "The catalog's setting list entry";
    QTest::newRow("device names a missing board") << "devices" << "controlBoard" << 9999
                                                  << "The catalog's device";
}

// The catalog is refused before anything is stored: the synchronization fails and the stored
// catalog is the one before, a renamed device included.
void TestSynchronization::unsoundCatalogIsRefusedWhole()
{
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(int, value);
    QFETCH(QString, logged);
    SyncFixture f;
    QCOMPARE(f.run(), SyncFixture::Outcome::success);
    const QStringList tables{"control_board", "device", "list_version", "setting", "actual_data",
                             "setting_list_version", "actual_data_list_version"};
    // Counts from the good first run, in the order of the tables list, to be compared by index at
    // the end.
    QList<int> before;
    for (const QString &name : tables)
        before << rows(f.store, name);

    QJsonObject data = BackendFixture::demoData();
    // The rename is made before the table is read, so in the row that breaks a device the copied
    // records already contain it and writing them back does not undo it.
    setField(data, "devices", 0, "name", "Renamed device");
    QJsonArray records = data.value(table).toArray();
    QJsonObject record = records[0].toObject();
    // Three ways to break the table. An id of 9999 appends a copy of the first record under that
    // id; -1 gives the second record the id of the first, so at least two records are needed;
    // another field is overwritten in the first record.
    if (field == "id" && value != -1) {
        // The same unique content under a new id.
        record.insert("id", value);
        records.append(record);
    } else if (field == "id") {
        QJsonObject other = records[1].toObject();
        other.insert("id", record.value("id"));
        records[1] = other;
    } else {
        record.insert(field, value);
        records[0] = record;
    }
    data.insert(table, records);
    f.serve(data);

    LogCapture capture;
    QSignalSpy replaced(&f.sync, &SynchronizationService::catalogReplaced);
    // A refused catalog comes back through the failure callback, whereas an exception while
    // storing gives Outcome::error.
    QCOMPARE(f.run(), SyncFixture::Outcome::failure);
    QCOMPARE(replaced.size(), 0);
    QVERIFY2(capture.containsPrefix(LogLevels::Warning, logged), qPrintable(logged));
    for (int i = 0; i < tables.size(); ++i)
        QCOMPARE(rows(f.store, tables[i]), before[i]);
    // Row counts would not show a changed name, so the name is checked as well. This relies on the
    // first device of the catalog having id 1.
    QVERIFY(awaitTask(DeviceRepository(f.store).findOneById(1))->name != QStringLiteral("Renamed device"));
}

// An empty catalog is a valid one: the run succeeds and clears out the tables and pictures of the
// catalog before it.
void TestSynchronization::emptyCatalogEmptiesEverything()
{
    SyncFixture f;
    QCOMPARE(f.run(), SyncFixture::Outcome::success);
    QJsonObject empty;
    // All the tables are present as empty arrays, which is not the same as leaving them out.
    for (const char *key : {"controlBoards", "devices", "settings", "actualData", "listVersions",
                            "listVersionSettings", "listVersionActualData", "translations"})
        empty.insert(key, QJsonArray());
    f.serve(empty);
    // The first run has marked the data as synchronized; without removing that mark the last check
    // would say nothing about the empty run.
    awaitTask(f.prefs.remove(PrefKeys::synchronized));

    QCOMPARE(f.run(), SyncFixture::Outcome::success);
    QCOMPARE(f.sync.totalItemsNeedingSync(), 0);
    for (const char *table : {"control_board", "device", "list_version", "setting", "actual_data",
                              "setting_list_version", "actual_data_list_version"})
        QCOMPARE(rows(f.store, table), 0);
    QVERIFY(assetFiles(f.assets()).isEmpty());
    QVERIFY(awaitTask(f.sync.isSynchronized()));
}

void TestSynchronization::failedStoreKeepsTheWholeOldCatalog()
{
    SyncFixture f;
    QCOMPARE(f.run(), SyncFixture::Outcome::success);
    const int settingsBefore = rows(f.store, "setting");

    // The next catalog renames a device, a setting and an actual-data item; the database
    // refuses one setting row halfway through storing it.
    QJsonObject data = BackendFixture::demoData();
    setField(data, "devices", 0, "name", "Renamed device");
    setField(data, "settings", 0, "name", "Renamed setting");
    setField(data, "actualData", 0, "name", "Renamed value");
    f.serve(data);
    {
        // The block closes this second connection before the synchronization writes to the same
        // database file.
        SqliteFile file(f.store.databasePath());
        // The trigger is stored in the database, so it also fires for the service's connection.
        // ABORT undoes only the statement that failed and leaves the transaction open, so the
        // earlier rows disappear only if the store rolls back. It needs an insert of setting 50 to
        // fire; a plain UPDATE would pass it by.
        file.exec("CREATE TRIGGER refuse BEFORE INSERT ON setting WHEN NEW.id = 50 "
                  "BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
    }

    LogCapture capture;
    QSignalSpy replaced(&f.sync, &SynchronizationService::catalogReplaced);
    // A database error arrives as an exception, so the error callback is called and not the
    // failure one.
    QCOMPARE(f.run(), SyncFixture::Outcome::error);
    QCOMPARE(replaced.size(), 0);
    QVERIFY(capture.containsPrefix(LogLevels::Severe, "refused by test"));
    // Nothing of the new catalog is stored, not even the tables before the refused row.
    QVERIFY(awaitTask(DeviceRepository(f.store).findOneById(1))->name != QStringLiteral("Renamed device"));
    QCOMPARE(rows(f.store, "setting"), settingsBefore);
    QVERIFY(awaitTask(SettingRepository(f.store).findOneById(1))->name != QStringLiteral("Renamed setting"));
    QVERIFY(awaitTask(ActualDataRepository(f.store).findOneById(1))->name != QStringLiteral("Renamed value"));
}

void TestSynchronization::backendFailureAndConnectionError()
{
    SyncFixture f;
    f.backend->setDownloadFault(DemoBackend::DownloadFault::serverError);
    // The backend did answer, so this is a failure and not an error.
    QCOMPARE(f.run(), SyncFixture::Outcome::failure);

    // Signed out against a backend that serves signed-in users only: told apart from a failure,
    // and a failure to a caller that does not ask.
    f.backend->setDownloadFault(DemoBackend::DownloadFault::none);
    f.backend->setRequireSignIn(true);
    QCOMPARE(f.run(), SyncFixture::Outcome::signInRequired);
    bool failed = false;
    // Without a callback for the missing sign-in, the same answer has to reach the failure
    // callback, or the caller would hear nothing.
    awaitTask(f.sync.synchronizeDongle({}, [&failed] { failed = true; }));
    QVERIFY(failed);
    // None of the runs so far got hold of a catalog, so the table is still empty.
    QCOMPARE(rows(f.store, QStringLiteral("device")), 0);
    f.backend->setRequireSignIn(false);

    // Listening without a port number lets the system choose a free one. After closing, nobody
    // listens there and a connection is refused.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const quint16 closedPort = probe.serverPort();
    probe.close();
    // This client and its service are declared after the fixture, so they are destroyed before the
    // store they borrow from it.
    ApiService nobody(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedPort)), f.assets(), f.prefs);
    SynchronizationService offline(nobody, f.store, f.prefs);
    bool errorCalled = false;
    // No answer at all gives an exception. The first two callbacks are empty, so only the error
    // callback can set the flag.
    awaitTask(offline.synchronizeDongle({}, {}, [&](std::exception_ptr) { errorCalled = true; }));
    QVERIFY(errorCalled);
}

void TestSynchronization::hostileImageNameWritesNothingOutsideAssets()
{
    SyncFixture f;
    QJsonObject data = BackendFixture::demoData();
    setField(data, "devices", 0, "image", "../x.svg");
    f.serve(data);
    // The backend has a picture for this path, so a 404 cannot be the reason that no file appears.
    f.backend->setPicture("device/../x.svg", "<svg/>");

    LogCapture capture;
    // Only the picture is given up; the rest of the catalog is stored and the run counts as a
    // success.
    QCOMPARE(f.run(), SyncFixture::Outcome::success);
    QVERIFY(!QFile::exists(QDir(f.dataDir.path()).filePath("x.svg")));
    QVERIFY(capture.containsPrefix(LogLevels::Warning, "Downloading image for device 1 failed"));
    // The name is refused before a request is made, not after the download.
    QVERIFY(f.backend->requestPaths.filter("x.svg").isEmpty());
}

// Calls the grouping step directly, without a run. Texts are grouped by entity, id and field, with
// one text per language.
void TestSynchronization::translationsFirstWinsEmptyCounted()
{
    SyncFixture f;
    const QList<TranslationData> translations = {
        {1, "nl", "Setting", "term", 7, QString("Toevoer")},
        {2, "nl", "Setting", "term", 7, QString("Later")},
        {3, "en", "Setting", "term", 7, QString()},
        {4, "de", "Setting", "term", 7, std::nullopt},
        {5, "en", "Setting", "description", 7, QString("Supply air")},
    };
    const int before = f.sync.itemsNeedingSync();
    const TranslationTable table = f.sync.groupTranslations(translations);
    // All five records count as done, including the repeated and the empty ones. Otherwise the
    // remaining count would not reach zero at the end of a run.
    QCOMPARE(f.sync.itemsNeedingSync(), before - 5);
    // Of the two Dutch texts the first stays. The empty English and the absent German one leave no
    // entry at all, so the map holds a single language.
    QCOMPARE(table.text("Setting", 7, "term").texts(), (QMap<QString, QString>{{"nl", "Toevoer"}}));
    QCOMPARE(table.text("Setting", 7, "description").get("en"), QStringLiteral("Supply air"));
    // An id without translations gives an empty text and not an error.
    QVERIFY(table.text("Setting", 8, "term").isEmpty());
}

QTEST_GUILESS_MAIN(TestSynchronization)
#include "tst_synchronization.moc"
