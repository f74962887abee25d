#include "communication/serial/dongle_serial_port.h"
#include "communication/serial/serial_port_transport.h"
#include "models/radio/identification_codec.h"
#include "simulated_link_transport.h"
#include "support/await_task.h"
#include "support/fake_serial_link.h"
#include "virtual_dongle.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The link to the dongle against the virtual dongle, over a real pseudo-terminal and over the
// in-process link: the connect answer, the discovery broadcast answered by every unit (repeats
// dropped by the parser) and an availability check answered by one unit.
class TestVirtualDongle : public QObject
{
    Q_OBJECT

private slots:
    void discoveryAndAvailability_data();
    void discoveryAndAvailability();
    void inProcessUnplugIsNoticed();
    void identificationLooksLikeAUnits();
};

void TestVirtualDongle::discoveryAndAvailability_data()
{
    QTest::addColumn<bool>("inProcess");
    QTest::newRow("terminal") << false;
    QTest::newRow("in process") << true;
}

void TestVirtualDongle::discoveryAndAvailability()
{
    QFETCH(bool, inProcess);
    QTemporaryDir dir;
    const QString link = inProcess ? QString() : dir.filePath("dongle");
    VirtualDongle dongle(SimulatedUnit::defaultUnits(), link, 42);
    QVERIFY(!(inProcess ? dongle.plugInProcess() : dongle.plugIn()).isEmpty());
    QStringList received;
    connect(&dongle, &VirtualDongle::frameReceived, this,
            [&received](int command, QByteArray) { received << QString::number(command, 16); });

    FakeSerialLink owner;
    std::unique_ptr<PortDirectory> directory;
    std::unique_ptr<ByteTransport> transport;
    if (inProcess) {
        directory = std::make_unique<SimulatedPortDirectory>(dongle);
        transport = std::make_unique<SimulatedLinkTransport>(dongle);
    } else {
        directory = std::make_unique<ExplicitPortDirectory>(link);
        transport = std::make_unique<SerialPortTransport>();
    }
    DongleSerialPort port(owner, std::move(directory), std::move(transport));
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

// Pulling the in-process dongle out is a lost device for the open port, as for a serial port;
// plugged in again, it is listed again but the old open port stays gone.
void TestVirtualDongle::inProcessUnplugIsNoticed()
{
    VirtualDongle dongle(SimulatedUnit::defaultUnits(), QString(), 42);
    SimulatedPortDirectory directory(dongle);
    QVERIFY(directory.listPorts().isEmpty());
    const QString name = dongle.plugInProcess();
    QCOMPARE(directory.listPorts().size(), 1);
    QCOMPARE(directory.listPorts().constFirst().systemLocation, name);
    QCOMPARE(directory.listPorts().constFirst().hardwareId, PortDirectory::dongleHardwareId);

    SimulatedLinkTransport transport(dongle);
    QVERIFY(!transport.open(QStringLiteral("elsewhere")));
    QVERIFY(transport.open(name));
    QVERIFY(transport.isPresent());
    QSignalSpy lost(&transport, &ByteTransport::errorOccurred);
    dongle.unplug();
    QVERIFY(directory.listPorts().isEmpty());
    QVERIFY(!transport.isPresent());
    QTRY_COMPARE(lost.size(), 1);
    QCOMPARE(lost.constFirst().constFirst().value<ByteTransport::Error>(), ByteTransport::Error::resourceLost);
    QVERIFY(!awaitTask(transport.write(QByteArray("x"))));

    dongle.plugInProcess();
    QCOMPARE(directory.listPorts().size(), 1);
    QVERIFY(!transport.isPresent());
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
