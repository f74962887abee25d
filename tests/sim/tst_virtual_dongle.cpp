#include "communication/serial/dongle_serial_port.h"
#include "communication/serial/serial_port_transport.h"
#include "support/await_task.h"
#include "support/fake_serial_link.h"
#include "models/radio/identification_codec.h"
#include "virtual_dongle.h"

#include <QTemporaryDir>
#include <QTest>

// The link to the dongle against the virtual dongle over a real pseudo-terminal: the connect
// answer, the discovery broadcast answered by every unit (repeats dropped by the parser) and
// an availability check answered by one unit.
class TestVirtualDongle : public QObject
{
    Q_OBJECT

private slots:
    void discoveryAndAvailability();
    void identificationLooksLikeAUnits();
};

void TestVirtualDongle::discoveryAndAvailability()
{
    QTemporaryDir dir;
    const QString link = dir.filePath("dongle");
    VirtualDongle dongle(SimulatedUnit::defaultUnits(), link, 42);
    QVERIFY(!dongle.plugIn().isEmpty());
    QStringList received;
    connect(&dongle, &VirtualDongle::frameReceived, this,
            [&received](int command, QByteArray) { received << QString::number(command, 16); });

    FakeSerialLink owner;
    DongleSerialPort port(owner, std::make_unique<ExplicitPortDirectory>(link), std::make_unique<SerialPortTransport>());
    QVERIFY(awaitTask(port.connect()));
    QVERIFY(awaitTask(port.selectRamsesProtocol()));
    QTRY_COMPARE(port.parser().version(), 2);
    QCOMPARE(port.parser().softwareVersion(), 3);

    awaitTask(port.sendDiscoveryMessage());
    const int unitCount = static_cast<int>(SimulatedUnit::defaultUnits().size());
    QTRY_COMPARE_WITH_TIMEOUT(owner.identifications.size(), unitCount, 3000);
    QStringList names;
    QList<int> hardwareTypes;
    for (const auto &id : owner.identifications) {
        names << id.name;
        hardwareTypes << id.hardwareType;
    }
    names.sort();
    std::sort(hardwareTypes.begin(), hardwareTypes.end());
    QCOMPARE(names, QStringList({"DWTW 250", "DWTW 350", "VMB 450", "VMC 200", "VMD 02"}));
    QCOMPARE(hardwareTypes, (QList<int>{18, 18, 29, 121, 131}));

    owner.identifications.clear();
    awaitTask(port.sendAvailabilityCheck(DeviceAddress(0x2B0042)));
    QTRY_COMPARE(owner.identifications.size(), 1);
    QCOMPARE(owner.identifications.constFirst().address, DeviceAddress(0x2B0042));
    QCOMPARE(owner.identifications.constFirst().date, std::optional<QDate>(QDate(2025, 1, 20)));
    QCOMPARE(owner.identifications.constFirst().rssi, -75);

    // Every received radio packet was acknowledged (0x94), and the dongle saw the commands.
    QTRY_VERIFY(received.count("94") >= 5);
    for (const char *command : {"0", "5", "c", "14"})
        QVERIFY2(received.contains(command), command);
    dongle.unplug();
}

QTEST_GUILESS_MAIN(TestVirtualDongle)
void TestVirtualDongle::identificationLooksLikeAUnits()
{
    const SimulatedUnit unit = SimulatedUnit::defaultUnits().constFirst();
    const QByteArray data = unit.identificationData();
    // The unused bytes hold the filler, the date its four bytes, then the name.
    QCOMPARE(data.mid(7, 7), QByteArray(7, '\xFF'));
    QCOMPARE(data.mid(14, 4), QByteArray::fromHex("0F0607E8"));
    QCOMPARE(data.mid(18), QByteArray("DWTW 350", 9));
    const std::optional<IdentificationCodec::Identification> decoded = IdentificationCodec::decodeAnswer(data);
    QVERIFY(decoded);
    QCOMPARE(decoded->hardwareType, 18);
    QCOMPARE(decoded->listVersion, 3);
    QCOMPARE(decoded->date, std::optional<QDate>(QDate(2024, 6, 15)));
    QCOMPARE(decoded->name, QStringLiteral("DWTW 350"));
}

#include "tst_virtual_dongle.moc"
