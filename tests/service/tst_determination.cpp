/*
 * Runs the selection and determination services against a real store in a temporary directory,
 * filled once and shared by the tests. For a determination, a test puts candidate devices on a
 * product, lets the service select that product for polling, then feeds raw answers into the
 * product's settings until the service can score the candidates and complete. Most results arrive
 * through coroutines or the event loop, so they are awaited or retried instead of read directly.
 * Devices 3 and 9, added along the way, are deleted by the tests that add them, because others
 * count on exactly two devices in the store.
 */
#include "service/candidate_devices.h"
#include "service/connected_device_service.h"
#include "service/device_determination_service.h"
#include "service/product_service.h"
#include "storage/repositories.h"
#include "support/await_task.h"
#include "support/log_capture.h"

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

// Product selection, device determination and the connected devices, on a small catalog:
// hardware type 18, list version 3, settings with indices 2, 10 and 20.
class TestDetermination : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void selectionPerChannel();
    // Qt Test pairs this with scoring() by the _data suffix and runs scoring() once per row.
    void scoring_data();
    void scoring();
    void oneCandidateWithoutSettingsIsTakenAtOnce();
    void determinedProductIsSkipped();
    void silentUnitEndsByTheFallback();
    void discoveredDeviceUsesTheStoredAssociation();
    void candidatesAreReadOncePerType();
    void failedCandidateReadIsNotKept();
    void connectedDevicesKeepTheDetermination();

private:
    // Declared before the store and therefore destroyed after it, so the directory is not removed
    // while the store object still exists.
    std::unique_ptr<QTemporaryDir> _dir;
    std::unique_ptr<StoreService> _store;
};

namespace {

// Hardware type 18 and list version 3 tie the unit to the catalog from initTestCase. Tests vary
// the address alone, which appears in hexadecimal in the log texts, so the default gives
// "[1A2B3C]".
std::shared_ptr<ProductInfo> product(qint64 address = 0x1A2B3C)
{
    return std::make_shared<ProductInfo>(DeviceAddress(address), 0x11, 18, 1, 3, LocalizedString::fromString("unit"),
                                         -50, std::nullopt);
}

// Builds a device from up to three conditions, each a setting index with the value expected there.
// For example, candidate(1, 2, 4020010, 10, 1) expects 4020010 at setting 2 and 1 at setting 10. A
// pair of nullopt means the device sets no such condition.
Device candidate(qint64 id, std::optional<qint64> articleIndex, std::optional<qint64> article,
                 std::optional<qint64> typeIndex1, std::optional<qint64> typeValue1,
                 std::optional<qint64> typeIndex2 = std::nullopt, std::optional<qint64> typeValue2 = std::nullopt)
{
    Device d;
    d.id = id;
    d.name = QStringLiteral("Device %1").arg(id);
    d.controlBoardId = 1;
    d.articleNumberSettingIndex = articleIndex;
    d.articleNumber = article;
    d.typeSettingIndex1 = typeIndex1;
    d.typeSettingValue1 = typeValue1;
    d.typeSettingIndex2 = typeIndex2;
    d.typeSettingValue2 = typeValue2;
    return d;
}

using UnitValues = QList<std::pair<int, quint32>>;

// A 0x2410 answer of a unit with 30 settings: index and a 32-bit value.
QByteArray answer(int index, quint32 value)
{
    QByteArray payload(20, '\0');
    // The value fills bytes 1 to 4, most significant first. For answer(10, 2) these are 00 00 00
    // 02, with 0x0A in byte 18 and 0x1E, the count of 30, in byte 19. The index has a single byte,
    // so it must stay below 256.
    qToBigEndian<quint32>(value, payload.data() + 1);
    payload[17] = char(0x20);
    payload[18] = char(index);
    payload[19] = char(30);
    return payload;
}

} // namespace

void TestDetermination::initTestCase()
{
    _dir = std::make_unique<QTemporaryDir>();
    _store = std::make_unique<StoreService>(QDir(_dir->path()).filePath("database/default.db"));
    ControlBoard board;
    board.id = 1;
    board.name = "DWTW";
    board.hardwareType = 18;
    // The rows refer to each other by id: the list version and the devices to board 1, the setting
    // places to their setting and to list version 3. Keep these ids in step when changing one of
    // them.
    awaitTask(ControlBoardRepository(*_store).insertOrUpdate(board));
    ListVersion listVersion;
    listVersion.id = 3;
    listVersion.version = 3;
    listVersion.controlBoardId = 1;
    awaitTask(ListVersionRepository(*_store).insertOrUpdate(listVersion));
    // The id of a setting equals its index here, so a number such as 10 means the same setting in
    // both tables.
    for (const int index : {2, 10, 20}) {
        Setting setting;
        setting.id = index;
        setting.name = QStringLiteral("Setting %1").arg(index);
        setting.readAccess = index == 20 ? "ADMIN" : "BASIC"; // every level counts for determination
        setting.writeAccess = "ADMIN";
        awaitTask(SettingRepository(*_store).insertOrUpdate(setting));
        SettingListVersion place;
        place.id = index;
        place.settingId = index;
        place.listVersionId = 3;
        place.settingIndex = index;
        awaitTask(SettingListVersionRepository(*_store).insertOrUpdate(place));
    }
    // The two devices differ at setting 10, which expects 1 for the first and 2 for the second.
    // Tests that read candidates from the store expect this pair for hardware type 18.
    for (const Device &d : {candidate(1, 2, 4020010, 10, 1), candidate(2, std::nullopt, std::nullopt, 10, 2)})
        awaitTask(DeviceRepository(*_store).insertOrUpdate(d));
}

void TestDetermination::cleanupTestCase()
{
    // Awaited so that the store has finished closing before the members are destroyed.
    awaitTask(_store->dispose());
}

void TestDetermination::selectionPerChannel()
{
    ProductService service;
    const auto a = product(0xA);
    const auto b = product(0xB);
    LogCapture capture;
    service.selectProduct(a, "dashboard", {3, 7}, true);
    // A second selection on the same channel replaces the first instead of adding to it: settings
    // {3, 7} with actual data become {4} without, as the checks after the activation show.
    service.selectProduct(a, "dashboard", {4}, false);
    QVERIFY(capture.contains(LogLevels::Info, "[dashboard] Selected A, actualData: true, settings: {3, 7}"));
    QVERIFY(!service.isActiveProduct(*a)); // "dashboard" is not active yet
    service.addActiveChannel("dashboard");
    QVERIFY(capture.contains(LogLevels::Info, "[dashboard] Channel active"));
    QCOMPARE(service.getActiveSelectedProducts().size(), 1);
    QCOMPARE(service.getActiveSelectedProducts().constFirst().settingIndices, QList<int>{4});
    QVERIFY(!service.hasActiveActualDataSelectedProducts());

    service.addActiveChannel("determination");
    // Setting 4 is now asked for on both channels and 10 on this one. The merged result for this
    // unit is {4, 10}, sorted and with the 4 listed once.
    service.selectProduct(a, "determination", {10, 4}, false);
    service.selectProduct(b, "determination", {}, true);
    const auto withSettings = service.getActiveSelectedProductsWithSettings();
    // Unit b counts as an entry too, although it was selected with an empty settings list.
    QCOMPARE(withSettings.size(), 2);
    QCOMPARE(withSettings[0].second, (QList<int>{4, 10}));
    QCOMPARE(service.getActiveSelectedProductsWithActualData().size(), 1);
    QVERIFY(service.hasActiveSettingsSelectedProducts());

    // Takes no channel name: the channel activated last is dropped, and "dashboard" stays active.
    // Unit b was selected on the dropped channel alone and stops being active, while a remains
    // active until its dashboard selection goes as well.
    service.removeActiveChannel();
    QVERIFY(capture.contains(LogLevels::Info, "[determination] Channel deactivated"));
    QVERIFY(!service.isActiveProduct(*b));
    service.deselectProduct(*a, "dashboard");
    QVERIFY(capture.contains(LogLevels::Info, "[dashboard] Deselected A"));
    // The selection of a on "determination" was never withdrawn, but a selection on an inactive
    // channel does not count.
    QVERIFY(!service.isActiveProduct(*a));
}

void TestDetermination::scoring_data()
{
    QTest::addColumn<QList<Device>>("candidates");
    QTest::addColumn<QList<int>>("polled");
    QTest::addColumn<UnitValues>("unit");
    QTest::addColumn<qint64>("winner"); // 0: no match

    QTest::newRow("type value 2 picks the second")
        << QList<Device>{candidate(1, std::nullopt, std::nullopt, 10, 1), candidate(2, std::nullopt, std::nullopt, 10, 2)}
        << QList<int>{10} << UnitValues{{10, 2}} << qint64(2);
    // Device 1 matches both of its type settings, 10 = 1 and 20 = 5. Device 2 misses both, as it
    // expects 9 twice, but its article number at setting 2 matches. One article match must
    // therefore outweigh two type matches together.
    QTest::newRow("article number beats both type settings")
        << QList<Device>{candidate(1, std::nullopt, std::nullopt, 10, 1, 20, 5), candidate(2, 2, 4020010, 10, 9, 20, 9)}
        << QList<int>{2, 10, 20} << UnitValues{{2, 4020010}, {10, 1}, {20, 5}} << qint64(2);
    QTest::newRow("equal scores: the earlier wins")
        << QList<Device>{candidate(1, std::nullopt, std::nullopt, 10, 1), candidate(2, std::nullopt, std::nullopt, 10, 1)}
        << QList<int>{10} << UnitValues{{10, 1}} << qint64(1);
    // Index 25 is not among the catalog's 2, 10 and 20, so waiting for it would hold up the
    // determination. Only 10 is polled, and its value 2 decides for device 2.
    QTest::newRow("article index outside the catalog is not polled")
        << QList<Device>{candidate(1, 25, 7, 10, 1), candidate(2, std::nullopt, std::nullopt, 10, 2)}
        << QList<int>{10} << UnitValues{{10, 2}} << qint64(2);
    // Value 3 differs from the expected 1. A lone candidate that has a condition is not taken by
    // default, and the determination ends without a result.
    QTest::newRow("nothing matches")
        << QList<Device>{candidate(1, std::nullopt, std::nullopt, 10, 1)} << QList<int>{10}
        << UnitValues{{10, 3}} << qint64(0);
}

void TestDetermination::scoring()
{
    QFETCH(QList<Device>, candidates);
    QFETCH(QList<int>, polled);
    QFETCH(UnitValues, unit);
    QFETCH(qint64, winner);

    ProductService products;
    const auto p = product();
    // The candidates must be on the product before the service is constructed, since they decide
    // which settings get polled.
    p->setDevices(candidates);
    DeviceDeterminationService service(p, products, *_store, nullptr);
    // The selection may come after the constructor has returned, so the event loop has to run
    // until the product is active.
    QTRY_VERIFY(products.isActiveProduct(*p));
    QCOMPARE(products.getActiveSelectedProductsWithSettings().constFirst().second, polled);

    // A row must list just the values that are needed. With a surplus entry the service would
    // already be complete when the loop comes round, and the check inside would fail.
    for (const auto &[index, value] : unit) {
        QVERIFY(!service.isCompleted()); // a needed value is still missing
        p->settings().update2410(answer(index, value));
    }
    // The last needed value scores at once, without waiting for a further notification.
    QVERIFY(service.isCompleted());
    QCOMPARE(awaitTask(service.completion()), winner != 0);
    if (winner != 0) {
        QVERIFY(p->isDetermined());
        // The winner is expected at the front of the device list. In the first row device 2 starts
        // second and ends up first.
        QCOMPARE(p->devices().constFirst().id, winner);
    }
    service.dispose();
    QVERIFY(!products.isActiveProduct(*p));
}

void TestDetermination::oneCandidateWithoutSettingsIsTakenAtOnce()
{
    ProductService products;
    const auto p = product();
    // A single candidate without any condition leaves nothing to compare, so the completion is
    // true although no answer is ever fed in.
    p->setDevices({candidate(7, std::nullopt, std::nullopt, std::nullopt, std::nullopt)});
    LogCapture capture;
    DeviceDeterminationService service(p, products, *_store, nullptr);
    QVERIFY(awaitTask(service.completion()));
    QVERIFY(capture.contains(LogLevels::Info, "[1A2B3C] No settings, using base: Device 7 | hwType: 18, lsVersion: 3"));
    QVERIFY(!products.isActiveProduct(*p));
}

void TestDetermination::determinedProductIsSkipped()
{
    ProductService products;
    const auto p = product();
    p->setDeterminedDevice(candidate(1, std::nullopt, std::nullopt, std::nullopt, std::nullopt));
    LogCapture capture;
    DeviceDeterminationService service(p, products, *_store, nullptr);
    // Checked before the event loop runs: for a product that is already determined, the
    // constructor itself must complete the service.
    QVERIFY(service.isCompleted());
    QVERIFY(capture.contains(LogLevels::Info, "[1A2B3C] Skipping device determination"));
    // Gives the event loop time to run, so that a selection made late would show up in the next
    // check.
    QTest::qWait(20);
    QVERIFY(!products.isActiveProduct(*p));
}

void TestDetermination::silentUnitEndsByTheFallback()
{
    ProductService products;
    const auto p = product();
    p->setDevices({candidate(1, std::nullopt, std::nullopt, 10, 1), candidate(2, std::nullopt, std::nullopt, 10, 2)});
    LogCapture capture;
    // Both candidates depend on setting 10 and no answer is fed in, so the completion can come
    // from the fallback alone. It must also release the "determination" channel, or polling would
    // stay on after the failure.
    DeviceDeterminationService service(p, products, *_store, nullptr, 50);
    QCOMPARE(awaitTask(service.completion()), false);
    QVERIFY(capture.contains(LogLevels::Warning, "[1A2B3C] No match found | hwType: 18, lsVersion: 3"));
    QVERIFY(!products.activeChannels().contains("determination"));
}

void TestDetermination::discoveredDeviceUsesTheStoredAssociation()
{
    ConnectedDeviceService connected(*_store);
    CandidateDevices candidates(*_store);
    const auto fresh = product(0x111111);
    // No record is stored for this address, so the unit receives the candidates of its hardware
    // type and stays undetermined.
    awaitTask(DeviceDeterminationService::determineDiscoveredDevice(fresh, connected, candidates));
    QCOMPARE(fresh->devices().size(), 2); // the candidates of hardware type 18
    QVERIFY(!fresh->isDetermined());

    ConnectedDevice record;
    // The record is found by the unit's address written as hexadecimal text, so this must match
    // the 0x222222 of the product below.
    record.identifier = "222222";
    record.addedAt = record.lastSeenAt = QDateTime::currentDateTimeUtc();
    record.associatedDeviceId = 2;
    awaitTask(ConnectedDeviceRepository(*_store).insertOrUpdate(record));
    const auto known = product(0x222222);
    awaitTask(DeviceDeterminationService::determineDiscoveredDevice(known, connected, candidates));
    // The stored association with device 2 settles the matter without polling a single setting.
    QVERIFY(known->isDetermined());
    QCOMPARE(known->devices().constFirst().id, qint64(2));
}

void TestDetermination::candidatesAreReadOncePerType()
{
    CandidateDevices candidates(*_store);
    // Both asked before either read has ended, as units heard in one burst do.
    QCoro::Task<QList<Device>> first = candidates.ofHardwareType(18);
    QCoro::Task<QList<Device>> second = candidates.ofHardwareType(18);
    // The tasks are moved in because a QCoro task cannot be copied. The name buffers can be
    // compared by address further down because copies of a QString share one buffer until one of
    // them is changed.
    const QList<Device> a = awaitTask(std::move(first));
    const QList<Device> b = awaitTask(std::move(second));
    QCOMPARE(a.size(), 2);
    QCOMPARE(b.size(), 2);
    // One read: the two lists hold the same records, not two copies of them.
    QCOMPARE(a.constFirst().name.constData(), b.constFirst().name.constData());
    QVERIFY(awaitTask(candidates.ofHardwareType(7)).isEmpty());

    // Kept until the catalog changes, then read anew.
    awaitTask(DeviceRepository(*_store).insertOrUpdate(candidate(3, std::nullopt, std::nullopt, 10, 3)));
    // Device 3 is already in the store, yet the kept list still has two entries. It shows up after
    // forget().
    QCOMPARE(awaitTask(candidates.ofHardwareType(18)).size(), 2);
    candidates.forget();
    QCOMPARE(awaitTask(candidates.ofHardwareType(18)).size(), 3);
    awaitTask(DeviceRepository(*_store).deleteById(3));
}

void TestDetermination::failedCandidateReadIsNotKept()
{
    // Goes around the repository with plain SQL, because Device holds its article number as an
    // integer and could not carry the text 'many'.
    const auto execute = [this](const char *sql) {
        QVERIFY(
            awaitTask(_store->run([sql](QSqlDatabase &db) { return QSqlQuery(db).exec(QString::fromLatin1(sql)); })));
    };
    CandidateDevices candidates(*_store);
    // A record the tool cannot read makes the whole read fail.
    execute("INSERT INTO device (id, name, article_number, control_board_id) VALUES (9, 'Bad', 'many', 1)");
    QCoro::Task<QList<Device>> first = candidates.ofHardwareType(18);
    QCoro::Task<QList<Device>> second = candidates.ofHardwareType(18);
    QVERIFY_THROWS_EXCEPTION(StoreError, awaitTask(std::move(first)));
    // The second caller must receive the error too, not an empty list or a task that never ends.
    QVERIFY_THROWS_EXCEPTION(StoreError, awaitTask(std::move(second)));
    execute("DELETE FROM device WHERE id = 9");
    // forget() is deliberately not called before this read: a failure must not be kept, so the
    // next request reads the store again and finds the two good devices.
    QCOMPARE(awaitTask(candidates.ofHardwareType(18)).size(), 2);
}

void TestDetermination::connectedDevicesKeepTheDetermination()
{
    ConnectedDeviceService connected(*_store);
    // Removes records left by earlier tests, such as the one for 222222, so that the emptiness
    // check below holds.
    awaitTask(connected.deleteAllConnectedDevices());
    const auto p = product(0x333333);
    p->setDevices({candidate(1, std::nullopt, std::nullopt, 10, 1)});
    QVERIFY(awaitTask(connected.updateDevices({p}))); // nothing stored yet: nothing created
    QVERIFY(awaitTask(connected.fetchAll()).isEmpty());
    QVERIFY(awaitTask(connected.addConnected({p})));
    auto record = awaitTask(connected.device("333333"));
    QVERIFY(record.has_value());
    QCOMPARE(record->associatedDeviceId, std::optional<qint64>(1));
    // Not yet determined: stored under the unit's own name, not the first candidate's model.
    QCOMPARE(record->name, std::optional<QString>("unit"));
    QCOMPARE(record->deviceAddress, std::optional<DeviceAddress>(DeviceAddress(0x333333)));

    // The second argument links the product to the store: setting the determined device also
    // writes the association. That write ends later, which is why the next check retries and reads
    // the record anew each time.
    p->setDeterminedDevice(candidate(2, std::nullopt, std::nullopt, 10, 2), connected.storingDeterminations());
    QTRY_COMPARE(awaitTask(connected.device("333333"))->associatedDeviceId, std::optional<qint64>(2));
    // The stored name follows the determined device, not the first candidate of the adding.
    QCOMPARE(awaitTask(connected.device("333333"))->name, std::optional<QString>("Device 2"));
    // A later update from the same unit must not put the name back to "unit".
    QVERIFY(awaitTask(connected.updateDevices({p})));
    QCOMPARE(awaitTask(connected.device("333333"))->name, std::optional<QString>("Device 2"));

    QCOMPARE(awaitTask(connected.removeDevice(*awaitTask(connected.device("333333")))), 1);
    // A record that was never stored removes nothing and gives a count of 0, not an error.
    QCOMPARE(awaitTask(connected.removeDevice(ConnectedDevice())), 0);
}

QTEST_GUILESS_MAIN(TestDetermination)
#include "tst_determination.moc"
