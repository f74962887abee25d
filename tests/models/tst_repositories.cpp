/*
 * Runs the repositories against SQLite files in a temporary directory and checks which rows come
 * back and in what order. initTestCase fills one shared catalog through the repositories' own
 * inserts, and the query tests only read it, so a row added there can change the expected results
 * of several tests at once. Tests that insert, truncate or damage data open separate database
 * files under the same directory.
 */
#include "storage/repositories.h"
#include "support/sqlite_file.h"

#include "support/await_task.h"
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Repository queries against a small catalog:
//   control boards 1 (hardware type 18) and 2 (hardware type 131)
//   list versions 10 (board 1, version 3, finalized), 11 (board 1, version 4), 20 (board 2, version 3)
//   settings 100-104 with every access level, placed in list versions with scattered indices
class TestRepositories : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void settingsByHardwareTypeAndListVersion_data();
    void settingsByHardwareTypeAndListVersion();
    void writableSettings_data();
    void writableSettings();
    void settingsByListVersionId();
    void settingFields();
    void actualDataQueries();
    void listVersionLookup();
    void devicesByHardwareTypeInScoringOrder();
    void iconAndImageNames();
    void findOneByIdOfMissingId();
    void truncateThenInsertKeepsBackendIds();
    void connectedDevices();
    void damagedRowFailsTheQuery();

private:
    // Members are destroyed in reverse order of declaration, so the store goes before the
    // directory that holds its file. Keep _dir first.
    std::unique_ptr<QTemporaryDir> _dir;
    std::unique_ptr<StoreService> _store;
};

namespace {

// Reduces entities to their ids in the order received, so that one comparison checks both which
// rows came back and how they were sorted.
template<typename E>
QList<qint64> ids(const QList<E> &entities)
{
    QList<qint64> result;
    for (const E &entity : entities) {
        // Only ConnectedDevice has an optional id, with -1 standing for a missing one. The choice
        // must be made at compile time, because value_or does not exist on the plain integer ids.
        if constexpr (std::is_same_v<E, ConnectedDevice>)
            result.append(entity.id.value_or(-1));
        else
            result.append(entity.id);
    }
    return result;
}

// A missing index becomes -1, which cannot be confused with index 0, a real position in the
// catalog.
template<typename E>
QList<qint64> indices(const QList<E> &entities)
{
    QList<qint64> result;
    for (const E &entity : entities)
        result.append(entity.index.value_or(-1));
    return result;
}

// Name and term carry the id, so a test can tell which row it got. The term has Dutch text only,
// while the description has two languages; settingFields relies on this to check the fallback
// between languages.
Setting setting(qint64 id, const char *read, const char *write, std::optional<QString> icon = std::nullopt)
{
    Setting s;
    s.id = id;
    s.name = QStringLiteral("Setting %1").arg(id);
    s.readAccess = read;
    s.writeAccess = write;
    s.description = LocalizedString({{"nl", "Omschrijving"}, {"en", "Description"}});
    s.term = LocalizedString({{"nl", QStringLiteral("Term %1").arg(id)}});
    s.suffix = "%";
    s.icon = icon;
    return s;
}

} // namespace

void TestRepositories::initTestCase()
{
    _dir = std::make_unique<QTemporaryDir>();
    _store = std::make_unique<StoreService>(QDir(_dir->path()).filePath("database/default.db"));
    StoreService &store = *_store;

    ControlBoardRepository boards(store);
    ListVersionRepository listVersions(store);
    SettingRepository settings(store);
    SettingListVersionRepository settingPlaces(store);
    ActualDataRepository actualData(store);
    ActualDataListVersionRepository actualDataPlaces(store);
    DeviceRepository devices(store);

    // Rows refer only to ids inserted by an earlier loop: list versions and devices point at
    // boards, and placements point at list versions and at settings or actual data. Keep that
    // order when adding rows.
    for (const auto &[id, name, type] : {std::tuple{1, "DWTW", 18}, std::tuple{2, "VMD", 131}}) {
        ControlBoard b;
        b.id = id;
        b.name = name;
        b.hardwareType = type;
        awaitTask(boards.insertOrUpdate(b));
    }
    for (const auto &[id, version, finalized, board] :
         {std::tuple{10, 3, true, 1}, std::tuple{11, 4, false, 1}, std::tuple{20, 3, true, 2}}) {
        ListVersion lv;
        lv.id = id;
        lv.version = version;
        lv.finalized = finalized;
        lv.controlBoardId = board;
        awaitTask(listVersions.insertOrUpdate(lv));
    }
    // The icons cover the cases that findAllIconNames must sort out: none on 100, the same name on
    // 101 and 102, and an empty string on 104.
    awaitTask(settings.insertOrUpdate(setting(100, "BASIC", "ADVANCED")));
    awaitTask(settings.insertOrUpdate(setting(101, "ADVANCED", "ADMIN", "bypass.svg")));
    awaitTask(settings.insertOrUpdate(setting(102, "ADMIN", "ADMIN", "bypass.svg")));
    awaitTask(settings.insertOrUpdate(setting(103, "NONE", "NONE", "hidden.svg")));
    awaitTask(settings.insertOrUpdate(setting(104, "BASIC", "BASIC", "")));
    int placeId = 1;
    // Setting 100 sits at index 5 in list version 10 and at index 7 in 11, so an index belongs to
    // the placement and not to the setting. Within version 10 the indices do not follow the ids,
    // so a result sorted by id would fail the tests.
    for (const auto &[settingId, listVersionId, index] :
         {std::tuple{100, 10, 5}, std::tuple{101, 10, 2}, std::tuple{102, 10, 9}, std::tuple{103, 10, 1},
          std::tuple{104, 20, 0}, std::tuple{100, 11, 7}}) {
        SettingListVersion place;
        place.id = placeId++;
        place.settingId = settingId;
        place.listVersionId = listVersionId;
        place.settingIndex = index;
        awaitTask(settingPlaces.insertOrUpdate(place));
    }
    for (const auto &[id, read, icon] : {std::tuple{300, "BASIC", "temp.svg"}, std::tuple{301, "ADMIN", "temp.svg"},
                                         std::tuple{302, "ADVANCED", "flow.svg"}}) {
        ActualData item;
        item.id = id;
        item.name = QStringLiteral("Value %1").arg(id);
        item.readAccess = read;
        item.term = LocalizedString::fromString("Waarde");
        item.icon = QString::fromLatin1(icon);
        awaitTask(actualData.insertOrUpdate(item));
    }
    placeId = 1;
    for (const auto &[itemId, index] : {std::tuple{300, 4}, std::tuple{301, 0}, std::tuple{302, 2}}) {
        ActualDataListVersion place;
        place.id = placeId++;
        place.actualDataId = itemId;
        place.listVersionId = 10;
        place.actualDataIndex = index;
        awaitTask(actualDataPlaces.insertOrUpdate(place));
    }
    // The optionals are spelled out in full because the tuples in a braced list must all have the
    // same type for the loop to compile.
    for (const auto &[id, articleIndex, typeIndex, board, image] :
         {std::tuple{200, std::optional<qint64>(3), std::optional<qint64>(), 1, "a.png"},
          std::tuple{201, std::optional<qint64>(1), std::optional<qint64>(2), 1, "a.png"},
          std::tuple{202, std::optional<qint64>(), std::optional<qint64>(), 1, ""},
          std::tuple{203, std::optional<qint64>(1), std::optional<qint64>(1), 1, "b.png"},
          std::tuple{204, std::optional<qint64>(), std::optional<qint64>(), 2, "c.png"}}) {
        Device d;
        d.id = id;
        d.name = QStringLiteral("Device %1").arg(id);
        d.articleNumberSettingIndex = articleIndex;
        d.typeSettingIndex1 = typeIndex;
        d.controlBoardId = board;
        // An empty name in the table means no image: device 202 is saved with the field unset
        // rather than with an empty string.
        if (*image)
            d.image = QString::fromLatin1(image);
        awaitTask(devices.insertOrUpdate(d));
    }
}

void TestRepositories::cleanupTestCase()
{
    awaitTask(_store->dispose());
}

void TestRepositories::settingsByHardwareTypeAndListVersion_data()
{
    QTest::addColumn<int>("hardwareType");
    QTest::addColumn<int>("listVersion");
    QTest::addColumn<QStringList>("levels");
    QTest::addColumn<QList<qint64>>("expectedIds");

    // A level does not bring in lower ones: BASIC alone leaves out setting 103, whose read access
    // is NONE. Callers have to pass each level they want.
    QTest::newRow("NONE sees only NONE") << 18 << 3 << QStringList{"NONE"} << QList<qint64>{103};
    QTest::newRow("BASIC sees only BASIC") << 18 << 3 << QStringList{"BASIC"} << QList<qint64>{100};
    // Results follow the placement index: 101 is at 2, 100 at 5 and 102 at 9, which gives 101, 100
    // and, for ADMIN, 102 last.
    QTest::newRow("ADVANCED") << 18 << 3 << QStringList{"BASIC", "ADVANCED"} << QList<qint64>{101, 100};
    QTest::newRow("ADMIN") << 18 << 3 << QStringList{"BASIC", "ADVANCED", "ADMIN"} << QList<qint64>{101, 100, 102};
    QTest::newRow("other list version") << 18 << 4 << QStringList{"BASIC"} << QList<qint64>{100};
    // Version 3 exists for both boards, so here only the hardware type separates list version 20
    // from 10.
    QTest::newRow("other board") << 131 << 3 << QStringList{"BASIC"} << QList<qint64>{104};
    QTest::newRow("unknown hardware type") << 99 << 3 << QStringList{"BASIC"} << QList<qint64>{};
    QTest::newRow("unknown list version") << 18 << 9 << QStringList{"BASIC"} << QList<qint64>{};
    // An empty list of levels must match nothing; it does not lift the filter.
    QTest::newRow("no levels") << 18 << 3 << QStringList{} << QList<qint64>{};
}

void TestRepositories::settingsByHardwareTypeAndListVersion()
{
    QFETCH(int, hardwareType);
    QFETCH(int, listVersion);
    QFETCH(QStringList, levels);
    QFETCH(QList<qint64>, expectedIds);

    SettingRepository repository(*_store);
    QCOMPARE(ids(awaitTask(repository.findByHardwareTypeAndListVersion(hardwareType, listVersion, levels))), expectedIds);
}

void TestRepositories::writableSettings_data()
{
    QTest::addColumn<QStringList>("levels");
    QTest::addColumn<QList<qint64>>("expectedIds");

    // The only setting with write access BASIC is 104, and that is placed in list version 20.
    // Setting 100 can be read at BASIC but needs ADVANCED to be written.
    QTest::newRow("BASIC writes nothing here") << QStringList{"BASIC"} << QList<qint64>{};
    QTest::newRow("ADVANCED") << QStringList{"BASIC", "ADVANCED"} << QList<qint64>{100};
    QTest::newRow("ADMIN") << QStringList{"BASIC", "ADVANCED", "ADMIN"} << QList<qint64>{101, 100, 102};
}

void TestRepositories::writableSettings()
{
    QFETCH(QStringList, levels);
    QFETCH(QList<qint64>, expectedIds);

    SettingRepository repository(*_store);
    QCOMPARE(ids(awaitTask(repository.findWritableByHardwareTypeAndListVersion(18, 3, levels))), expectedIds);
}

void TestRepositories::settingsByListVersionId()
{
    SettingRepository repository(*_store);
    const QList<Setting> found = awaitTask(repository.findByListVersionId(10));
    // This lookup takes no levels, so setting 103 is included despite its access NONE, and its
    // index 1 puts it first.
    QCOMPARE(ids(found), (QList<qint64>{103, 101, 100, 102}));
    QCOMPARE(indices(found), (QList<qint64>{1, 2, 5, 9}));
}

void TestRepositories::settingFields()
{
    SettingRepository repository(*_store);
    const Setting found = awaitTask(repository.findByHardwareTypeAndListVersion(18, 3, {"BASIC"})).constFirst();
    QCOMPARE(found.index, std::optional<qint64>(5));
    QCOMPARE(found.name, QStringLiteral("Setting 100"));
    QCOMPARE(found.readAccess, QStringLiteral("BASIC"));
    QCOMPARE(found.writeAccess, QStringLiteral("ADVANCED"));
    QCOMPARE(found.description.get("en"), QStringLiteral("Description"));
    // There is no German term, so get falls back to the only text present, the Dutch one.
    QCOMPARE(found.term.get("de"), QStringLiteral("Term 100"));
    QCOMPARE(found.suffix, std::optional<QString>("%"));
    QVERIFY(!found.icon.has_value());

    // Read from the table alone there is no index.
    const auto plain = awaitTask(repository.findOneById(100));
    QVERIFY(plain.has_value());
    QVERIFY(!plain->index.has_value());
}

void TestRepositories::actualDataQueries()
{
    ActualDataRepository repository(*_store);
    QCOMPARE(ids(awaitTask(repository.findByHardwareTypeAndListVersion(18, 3, {"BASIC"}))), QList<qint64>{300});
    const QList<ActualData> all = awaitTask(repository.findByHardwareTypeAndListVersion(18, 3, {"BASIC", "ADVANCED", "ADMIN"}));
    QCOMPARE(ids(all), (QList<qint64>{301, 302, 300}));
    QCOMPARE(indices(all), (QList<qint64>{0, 2, 4}));
    QCOMPARE(ids(awaitTask(repository.findByListVersionId(10))), (QList<qint64>{301, 302, 300}));
    QVERIFY(awaitTask(repository.findByListVersionId(11)).isEmpty());
}

void TestRepositories::listVersionLookup()
{
    ListVersionRepository repository(*_store);
    const auto finalized = awaitTask(repository.findByHardwareTypeAndListVersion(18, 3));
    QVERIFY(finalized.has_value());
    QCOMPARE(finalized->id, qint64(10));
    QVERIFY(finalized->finalized);
    // A version that is not finalized is found just like a finalized one. A caller that needs to
    // tell them apart has to look at the flag.
    const auto draft = awaitTask(repository.findByHardwareTypeAndListVersion(18, 4));
    QVERIFY(draft.has_value());
    QCOMPARE(draft->id, qint64(11));
    QVERIFY(!draft->finalized);
    QVERIFY(!awaitTask(repository.findByHardwareTypeAndListVersion(131, 4)).has_value());
}

// For board 1 the order works out like this: 202 has neither index; 203 and 201 share
// article-number index 1 and are split by type index 1 and 2; 200 comes last with article-number
// index 3. Its missing type index does not move it forward, because the article-number index is
// compared first.
void TestRepositories::devicesByHardwareTypeInScoringOrder()
{
    DeviceRepository repository(*_store);
    // Missing indices sort first, then by article-number index, type index and id.
    QCOMPARE(ids(awaitTask(repository.findByHardwareType(18))), (QList<qint64>{202, 203, 201, 200}));
    QCOMPARE(ids(awaitTask(repository.findByHardwareType(131))), QList<qint64>{204});
    QVERIFY(awaitTask(repository.findByHardwareType(7)).isEmpty());
}

void TestRepositories::iconAndImageNames()
{
    // The order of the names is left open, so they are sorted before comparing. Duplicates are not
    // removed here, so a name returned twice still fails the test.
    auto sorted = [](QStringList names) {
        names.sort();
        return names;
    };
    // hidden.svg is expected although its setting has access NONE: icon names are collected
    // regardless of level. The temporary repository lives until the end of the full expression, so
    // it is still there while awaitTask runs.
    QCOMPARE(sorted(awaitTask(SettingRepository(*_store).findAllIconNames())), QStringList({"bypass.svg", "hidden.svg"}));
    QCOMPARE(sorted(awaitTask(ActualDataRepository(*_store).findAllIconNames())), QStringList({"flow.svg", "temp.svg"}));
    QCOMPARE(sorted(awaitTask(DeviceRepository(*_store).findAllImageNames())), QStringList({"a.png", "b.png", "c.png"}));
}

void TestRepositories::findOneByIdOfMissingId()
{
    QVERIFY(!awaitTask(ControlBoardRepository(*_store).findOneById(999)).has_value());
    QVERIFY(awaitTask(DeviceRepository(*_store).findById(999)).isEmpty());
}

void TestRepositories::truncateThenInsertKeepsBackendIds()
{
    // A separate file, because emptying the boards of the shared catalog would break the query
    // tests.
    StoreService store(QDir(_dir->path()).filePath("truncate/default.db"));
    ControlBoardRepository boards(store);
    for (qint64 id : {5, 6}) {
        ControlBoard b;
        b.id = id;
        b.name = "x";
        b.hardwareType = 1;
        awaitTask(boards.insertOrUpdate(b));
    }
    awaitTask(boards.truncate());
    QVERIFY(awaitTask(boards.find("1 = 1", {})).isEmpty());

    ControlBoard b;
    b.id = 42;
    b.name = "after";
    b.hardwareType = 29;
    // The id supplied by the caller must be kept and returned, neither restarting at 1 after the
    // truncate nor continuing from 6.
    QCOMPARE(awaitTask(boards.insertOrUpdate(b)), qint64(42));
    const QList<ControlBoard> all = awaitTask(boards.find("1 = 1", {}));
    QCOMPARE(ids(all), QList<qint64>{42});
    QCOMPARE(all.constFirst().hardwareType, qint64(29));
    awaitTask(store.dispose());
}

void TestRepositories::connectedDevices()
{
    StoreService store(QDir(_dir->path()).filePath("connected/default.db"));
    ConnectedDeviceRepository repository(store);

    // The odd 123 milliseconds, and the 5 added to them below, show that times are stored to the
    // millisecond and not rounded to seconds.
    const QDateTime t0 = QDateTime::fromMSecsSinceEpoch(1767225600123, Qt::UTC);
    ConnectedDevice later;
    later.identifier = "ABCD";
    later.addedAt = t0.addSecs(60);
    later.lastSeenAt = t0.addSecs(61);
    ConnectedDevice earlier;
    earlier.name = "Living room";
    earlier.identifier = "1A2B3C";
    earlier.addedAt = t0;
    earlier.lastSeenAt = t0;
    earlier.lastConnectedAt = t0.addMSecs(5);
    earlier.associatedDeviceId = 201;
    earlier.deviceAddress = DeviceAddress(0x1A2B3C);

    // The device with the later time is inserted first and gets id 1. Ids and added_at then
    // disagree, so the expected order 2, 1 can only come from sorting by time.
    QCOMPARE(awaitTask(repository.insertOrUpdate(later)), qint64(1));
    QCOMPARE(awaitTask(repository.insertOrUpdate(earlier)), qint64(2));

    QList<ConnectedDevice> all = awaitTask(repository.fetchAll());
    QCOMPARE(ids(all), (QList<qint64>{2, 1})); // by added_at
    // This refers into the list, so it must not be used after the list is assigned again further
    // down.
    const ConnectedDevice &read = all.constFirst();
    QCOMPARE(read.name, std::optional<QString>("Living room"));
    QCOMPARE(read.addedAt, t0);
    QCOMPARE(read.addedAt.timeSpec(), Qt::UTC);
    QCOMPARE(read.lastConnectedAt, std::optional<QDateTime>(t0.addMSecs(5)));
    QCOMPARE(read.associatedDeviceId, std::optional<qint64>(201));
    QCOMPARE(read.deviceAddress, std::optional<DeviceAddress>(DeviceAddress(0x1A2B3C)));
    QVERIFY(!all.constLast().name.has_value());
    QVERIFY(!all.constLast().deviceAddress.has_value());

    // With the id of an existing row the row is replaced, not added.
    ConnectedDevice renamed = all.constLast();
    renamed.name = "Attic";
    QCOMPARE(awaitTask(repository.insertOrUpdate(renamed)), qint64(1));
    all = awaitTask(repository.fetchAll());
    QCOMPARE(all.size(), 2);
    QCOMPARE(all.constLast().name, std::optional<QString>("Attic"));

    QCOMPARE(awaitTask(repository.fetchWithIdentifier("ABCD"))->id, std::optional<qint64>(1));
    // Identifiers are matched with regard to case, so a caller has to pass them exactly as stored.
    QVERIFY(!awaitTask(repository.fetchWithIdentifier("abcd")).has_value());
    // The unknown FFFF is skipped without an error. Only the number of results is checked, which
    // leaves their order open.
    QCOMPARE(ids(awaitTask(repository.fetchWithIdentifiers({"1A2B3C", "ABCD", "FFFF"}))).size(), 2);
    QVERIFY(awaitTask(repository.fetchWithIdentifiers({"FFFF", "EEEE"})).isEmpty());
    QVERIFY(awaitTask(repository.fetchWithIdentifiers({})).isEmpty());

    const QHash<QString, ConnectedDevice> byIdentifier = awaitTask(repository.fetchAllAsMap());
    QCOMPARE(byIdentifier.size(), 2);
    QCOMPARE(byIdentifier.value("1A2B3C").id, std::optional<qint64>(2));

    // The result is the number of rows removed, so deleting the same id again gives 0 and does not
    // fail.
    QCOMPARE(awaitTask(repository.deleteById(2)), 1);
    QCOMPARE(awaitTask(repository.deleteById(2)), 0);
    QCOMPARE(ids(awaitTask(repository.fetchAll())), QList<qint64>{1});
    awaitTask(store.dispose());
}

void TestRepositories::damagedRowFailsTheQuery()
{
    const QString path = QDir(_dir->path()).filePath("damaged/default.db");
    {
        // Opening and disposing the store once leaves a file with the tables that the raw inserts
        // below need. The blocks end each user of the file before the next one opens it.
        StoreService store(path);
        awaitTask(store.getDatabase());
        awaitTask(store.dispose());
    }
    {
        SqliteFile file(path);
        // Raw SQL is used to get past the repositories and store a setting whose description is
        // NULL.
        file.exec("INSERT INTO setting (id, name, read_access, write_access, description, term) "
                  "VALUES (1, 'x', 'BASIC', 'BASIC', NULL, '{}')");
        // SQLite lets a table that is not strict keep text in a numeric column, so the bad value
        // is only noticed when the row is read.
        file.exec("INSERT INTO control_board (id, name, hardware_type) VALUES (1, 'x', 'not a number')");
    }
    StoreService store(path);
    // A row that cannot be read must fail the query with StoreError, so that callers never get an
    // entity filled with default values in its place.
    QVERIFY_THROWS_EXCEPTION(StoreError, awaitTask(SettingRepository(store).findById(1)));
    QVERIFY_THROWS_EXCEPTION(StoreError, awaitTask(ControlBoardRepository(store).findById(1)));
    awaitTask(store.dispose());
}

QTEST_GUILESS_MAIN(TestRepositories)
#include "tst_repositories.moc"
