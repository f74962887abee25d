/*
 * Checks the data kept for one unit and the display entries built on it: what makes two
 * announcements equal, how a name is chosen, and how a determined device is stored and reported.
 * The helpers product and device supply fixed starting values, so a test states only what it
 * varies. Determining a device takes effect partly at once and partly through the event loop, so
 * those tests wait with QTRY_COMPARE before they judge the outcome.
 */
#include "models/display_connected_device.h"
#include "models/display_product_info.h"
#include "models/product_info.h"
#include "support/log_capture.h"

#include <QCoroTimer>
#include <QSignalSpy>
#include <QTest>

class TestProductInfo : public QObject
{
    Q_OBJECT

private slots:
    void identity_data();
    void identity();
    void laterAnnouncementKeepsDateAndName();
    void name_data();
    void name();
    void setDeterminedDeviceStoresThenNotifies();
    void failedStoreStillNotifies();
    void formattedSetting();
    void signalBands_data();
    void signalBands();
    void displayEntries();
};

namespace {

// The rows of identity_data each change one number against these defaults, so a change here has to
// be made there as well.
std::shared_ptr<ProductInfo> product(int softwareVersion = 5, int listVersion = 3, const QString &name = "VMD-02")
{
    return std::make_shared<ProductInfo>(DeviceAddress(0x1A2B3C), 0x11, 18, softwareVersion, listVersion,
                                         LocalizedString::fromString(name), -60, QDate(2024, 6, 15));
}

Device device(qint64 id, const QString &name)
{
    Device d;
    d.id = id;
    d.name = name;
    d.controlBoardId = 1;
    return d;
}

} // namespace

// Address, sub-id, hardware type and list version decide equality; a new software version leaves
// it the same product.
void TestProductInfo::identity_data()
{
    QTest::addColumn<qint64>("address");
    QTest::addColumn<int>("subId");
    QTest::addColumn<int>("hardwareType");
    QTest::addColumn<int>("softwareVersion");
    QTest::addColumn<int>("listVersion");
    QTest::addColumn<bool>("same");

    QTest::newRow("other software version") << qint64(0x1A2B3C) << 0x11 << 18 << 9 << 3 << true;
    QTest::newRow("other list version") << qint64(0x1A2B3C) << 0x11 << 18 << 5 << 4 << false;
    QTest::newRow("other hardware type") << qint64(0x1A2B3C) << 0x11 << 29 << 5 << 3 << false;
    QTest::newRow("other sub-id") << qint64(0x1A2B3C) << 0x12 << 18 << 5 << 3 << false;
    QTest::newRow("other address") << qint64(0x1A2B3D) << 0x11 << 18 << 5 << 3 << false;
}

void TestProductInfo::identity()
{
    QFETCH(qint64, address);
    QFETCH(int, subId);
    QFETCH(int, hardwareType);
    QFETCH(int, softwareVersion);
    QFETCH(int, listVersion);
    QFETCH(bool, same);

    const auto a = product();
    // Name, signal level and date differ from those of a in every row, so the row expected to be
    // equal also shows that these three do not count.
    const ProductInfo b(DeviceAddress(address), subId, hardwareType, softwareVersion, listVersion,
                        LocalizedString::fromString("other"), -90, std::nullopt);
    QCOMPARE(*a == b, same);
    // Only equal objects must have equal hashes; unequal ones may collide, so nothing is asserted
    // for them.
    if (same)
        QCOMPARE(qHash(*a), qHash(b));
}

void TestProductInfo::laterAnnouncementKeepsDateAndName()
{
    const auto p = product();
    QSignalSpy changed(p.get(), &ProductInfo::changed);
    // The numbers and the signal level are replaced in the existing object, and the call emits no
    // changed signal.
    QVERIFY(p->updateIdentification(0x12, 29, 7, 4, -40));
    QCOMPARE(p->manufacturerSubId(), 0x12);
    QCOMPARE(p->hardwareType(), 29);
    QCOMPARE(p->softwareVersion(), 7);
    QCOMPARE(p->listVersion(), 4);
    QCOMPARE(p->rssiLevel(), -40);
    QCOMPARE(p->maxSupportedRfMsgLength(), 49);
    QCOMPARE(p->date(), std::optional<QDate>(QDate(2024, 6, 15)));
    QCOMPARE(p->description().get(), QStringLiteral("VMD-02"));
    QCOMPARE(changed.count(), 0);
}

void TestProductInfo::name_data()
{
    QTest::addColumn<QString>("ownName");
    QTest::addColumn<QStringList>("candidates");
    QTest::addColumn<QString>("name");

    QTest::newRow("nothing known") << QString() << QStringList() << QString();
    QTest::newRow("own name only") << "VMD-02" << QStringList() << "VMD-02";
    // Before the determination a unit is never given one candidate's model name.
    QTest::newRow("own name before candidates") << "VMD-02" << QStringList{"Comfort 300", "Comfort 400"} << "VMD-02";
    // The shared start is cut back to whole words: the characters agree up to "DWTW 3", but the
    // name is DWTW.
    QTest::newRow("kind shared by the candidates") << QString() << QStringList{"DWTW 300", "DWTW 350"} << "DWTW";
    QTest::newRow("longer shared start") << QString() << QStringList{"Comfort Plus 300", "Comfort Plus 400"}
                                         << "Comfort Plus";
    QTest::newRow("nothing shared") << QString() << QStringList{"Comfort 300", "Flat 100"} << QString();
    // A single candidate gives its full name, yet the unit still does not count as determined.
    QTest::newRow("the only candidate") << QString() << QStringList{"DWTW 350"} << "DWTW 350";
}

void TestProductInfo::name()
{
    QFETCH(QString, ownName);
    QFETCH(QStringList, candidates);
    QFETCH(QString, name);
    const auto p = product(5, 3, ownName);
    QList<Device> devices;
    for (const QString &candidate : candidates)
        devices.append(device(devices.size() + 1, candidate));
    p->setDevices(devices);
    QCOMPARE(p->name(), name);
    QVERIFY(!p->isDetermined());
}

void TestProductInfo::setDeterminedDeviceStoresThenNotifies()
{
    QStringList events;
    // The parameters are taken by value so that they live in the coroutine frame across the
    // co_await. The short sleep makes the store finish late, so a changed signal that did not wait
    // for it would come first in events.
    const auto store = [&events](QString identifier, Device d) -> QCoro::Task<> {
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        events << QStringLiteral("stored %1 as %2").arg(identifier).arg(d.id);
    };

    const auto p = product();
    p->setDevices({device(1, "Comfort 300"), device(2, "Comfort 400")});
    QObject::connect(p.get(), &ProductInfo::changed, [&events] { events << QStringLiteral("changed"); });
    p->setDeterminedDevice(device(2, "Comfort 400"), store);

    // The choice is in place as soon as the call returns: one device is left of two, and its name
    // now goes before the unit's own name, VMD-02.
    QVERIFY(p->isDetermined());
    QCOMPARE(p->devices().size(), 1);
    QCOMPARE(p->name(), QStringLiteral("Comfort 400"));
    QVERIFY(events.isEmpty()); // deferred to the event loop
    // Waiting here also keeps events alive until both lambdas that refer to it have run.
    QTRY_COMPARE(events, QStringList({"stored 1A2B3C as 2", "changed"}));
}

void TestProductInfo::failedStoreStillNotifies()
{
    // The co_return after the throw is never reached but makes this lambda a coroutine. Without it
    // the exception would come straight out of the call instead of through the returned task.
    const auto store = [](QString, Device) -> QCoro::Task<> {
        throw std::runtime_error("disk full");
        co_return;
    };
    LogCapture capture;
    const auto p = product();
    QSignalSpy changed(p.get(), &ProductInfo::changed);
    p->setDeterminedDevice(device(2, "Comfort 400"), store);
    // A failed store is logged under the unit's identifier, and listeners still get exactly one
    // signal, since the device in memory has changed anyway.
    QTRY_COMPARE(changed.count(), 1);
    QVERIFY(capture.containsPrefix(LogLevels::Severe, "[1A2B3C] Storing the determined device failed: disk full"));
}

void TestProductInfo::formattedSetting()
{
    const auto p = product();
    // The four 32-bit numbers are 210, 100, 300 and 5. With one decimal they read 21.0, 10.0, 30.0
    // and 0.5, and unlike the data log texts a whole number keeps its decimal.
    p->settings().update2410(QByteArray::fromHex("00 000000D2 00000064 0000012C 00000005 11 03 0A"));
    QCOMPARE(p->getFormattedSetting(3), QStringLiteral(" 21.0 [10.0, 30.0, 0.5]; \n"));
    // No data was received for index 11, so its text is empty.
    QCOMPARE(p->getFormattedSetting(11), QString());
}

// The rows sit on both sides of each limit: strong ends at -49, good runs from -50 to -89, and
// weak starts at -90.
void TestProductInfo::signalBands_data()
{
    QTest::addColumn<int>("rssi");
    QTest::addColumn<int>("strength");

    QTest::newRow("-20") << -20 << int(SignalStrength::strong);
    QTest::newRow("-49") << -49 << int(SignalStrength::strong);
    QTest::newRow("-50") << -50 << int(SignalStrength::good);
    QTest::newRow("-89") << -89 << int(SignalStrength::good);
    QTest::newRow("-90") << -90 << int(SignalStrength::weak);
}

void TestProductInfo::signalBands()
{
    QFETCH(int, rssi);
    QFETCH(int, strength);
    const auto p = std::make_shared<ProductInfo>(DeviceAddress(1), 0, 18, 0, 1, LocalizedString(), rssi, std::nullopt);
    QCOMPARE(int(DisplayProductInfo(p, DeviceState::inactive).signalStrength()), strength);
}

void TestProductInfo::displayEntries()
{
    const auto p = product();
    DisplayProductInfo entry(p, DeviceState::inactive);
    QCOMPARE(entry.identifier(), QStringLiteral("1A2B3C"));
    QCOMPARE(entry.name(), QStringLiteral("VMD-02"));
    // The comparison below also shows that state does not count: this entry is active and the
    // other inactive. Their list versions, 3 and 4, would make the ProductInfo objects themselves
    // unequal.
    entry.setState(DeviceState::active);
    QCOMPARE(entry.state(), DeviceState::active);
    // Same unit, another announcement object: the same entry.
    QVERIFY(entry == DisplayProductInfo(product(9, 4), DeviceState::inactive));

    ConnectedDevice record;
    record.identifier = "ABCD";
    // A remembered device has no announcement behind it, so its signal strength is none. Its name
    // stays empty although the associated device has one, because the record itself carries no
    // name.
    const DisplayConnectedDevice remembered(record, device(1, "Comfort 300"), DeviceState::inactive);
    QCOMPARE(remembered.identifier(), QStringLiteral("ABCD"));
    QCOMPARE(remembered.name(), QString());
    QCOMPARE(remembered.associatedDevice()->name, QStringLiteral("Comfort 300"));
    QCOMPARE(remembered.signalStrength(), SignalStrength::none);
}

// Sets up a QCoreApplication without a GUI; the deferred store and its timer need the event loop
// that comes with it.
QTEST_GUILESS_MAIN(TestProductInfo)
#include "tst_product_info.moc"
