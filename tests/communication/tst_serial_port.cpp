#include "communication/serial/dongle_serial_port.h"
#include "support/await_task.h"
#include "support/fake_serial_link.h"
#include "support/fake_transport.h"
#include "support/log_capture.h"

#include <QSignalSpy>
#include <QTest>

// A port directory whose ports and keys the test decides.
class FakePortDirectory : public PortDirectory
{
public:
    // listPorts() copies this list at the time of the call, so a test fills it before connect().
    QList<SerialPortEntry> ports;
    QStringList keys;

    QList<SerialPortEntry> listPorts() const override { return ports; }
    // The port name is ignored: each port is given the same keys.
    QStringList serialKeyNames(const QString &) const override { return keys; }
};

class TestSerialPort : public QObject
{
    Q_OBJECT

private slots:
    void setSerialNo_data();
    void setSerialNo();
    void connectPicksTheExactHardwareId();
    void connectWithoutDongleStaysClosed();
    void presenceCheckInterval();
    void disconnectForgetsThePort();
    void receivedBytesReachTheDecoder();
    void unplugEndsTheLink();
    void refusedWriteFails();
    void stalledWriteTimesOut();
    void portEndingDuringAStalledWrite();
};

namespace {

// Members are built in this order and destroyed in reverse: the port needs the three above it when
// it is made, and the owner it refers to outlives it.
struct PortFixture
{
    FakeSerialLink owner;
    // A plain pointer for the test's use; the port's unique_ptr below deletes it, and likewise the
    // transport.
    FakePortDirectory *directory = new FakePortDirectory;
    FakeTransport *transport = new FakeTransport;
    DongleSerialPort port{owner, std::unique_ptr<PortDirectory>(directory), std::unique_ptr<ByteTransport>(transport)};

    // A connected link, without the dongle's start-up time.
    void openDirectly()
    {
        directory->ports = {{"ttyUSB1", "/dev/ttyUSB1", PortDirectory::dongleHardwareId}};
        // Without this, connect() would wait out the dongle's start-up time in each test that
        // opens the link.
        port.setResetSettleMs(0);
        QVERIFY(awaitTask(port.connect()));
        QCOMPARE(transport->opened, QStringList{"/dev/ttyUSB1"});
        QCOMPARE(transport->dtrChanges, QList<bool>({true, false})); // the reset pulse
        QCOMPARE(transport->written, QByteArrayList{QByteArray::fromHex("1002000000" "1003")}); // connect
        // Drops the connect frame, so that a test can compare the whole list with only what it
        // sent itself.
        transport->written.clear();
    }
};

} // namespace

void TestSerialPort::setSerialNo_data()
{
    QTest::addColumn<QString>("keyName");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<qint64>("ownAddress");
    QTest::addColumn<bool>("warning");

    // The serial is the key without its prefix and the next two characters: "00A1B2" gives "A1B2",
    // and 0x140000 + 0xA1B2 gives the address 0x14A1B2.
    QTest::newRow("six hex digits") << "HCCP_USBRF_00A1B2" << "A1B2" << qint64(0x14A1B2) << false;
    QTest::newRow("extra characters") << "HCCP_USBRF_12ABCD_X" << "ABCD_X" << qint64(0x140000) << true;
    // ABCDEF is valid hexadecimal but longer than four digits, so it counts as a parse error: the
    // text is kept, while the address stays at the base 0x140000.
    QTest::newRow("extra hex digits") << "HCCP_USBRF_12ABCDEF" << "ABCDEF" << qint64(0x140000) << true;
    // A key without the prefix is no error: no warning, no serial and the base address.
    QTest::newRow("another device") << "CP2102_0001" << "" << qint64(0x140000) << false;
}

void TestSerialPort::setSerialNo()
{
    QFETCH(QString, keyName);
    QFETCH(QString, serial);
    QFETCH(qint64, ownAddress);
    QFETCH(bool, warning);

    LogCapture capture;
    PortFixture f;
    f.port.setSerialNo(keyName);
    // value_or lets a missing serial compare equal to the empty text of the last row.
    QCOMPARE(f.port.serialNumber().value_or(QString()), serial);
    QCOMPARE(f.port.ownAddress(), DeviceAddress(ownAddress));
    QCOMPARE(capture.containsPrefix(LogLevels::Warning, "Error parsing serial number: "), warning);
    QVERIFY(capture.contains(LogLevels::Info, "serial " + serial));
}

void TestSerialPort::connectPicksTheExactHardwareId()
{
    PortFixture f;
    // The first port differs only in its revision and must be passed over; the other two match
    // exactly, and the earlier one is taken.
    f.directory->ports = {
        {"ttyUSB0", "/nonexistent/ttyUSB0", "USB\\VID_10C4&PID_EA60&REV_0200"},
        {"ttyUSB1", "/nonexistent/ttyUSB1", "USB\\VID_10C4&PID_EA60&REV_0100"},
        {"ttyUSB2", "/nonexistent/ttyUSB2", "USB\\VID_10C4&PID_EA60&REV_0100"},
    };
    // The key in the middle does not match and must not stop the search, or "1111" would remain as
    // the serial.
    f.directory->keys = {"HCCP_USBRF_001111", "OTHER_KEY", "HCCP_USBRF_00A1B2"};
    f.transport->openResult = false;
    LogCapture capture;
    // Attached before connect(), so that the change to opening is counted too.
    QSignalSpy states(&f.port, &AbstractSerialPort::stateChanged);

    // The device cannot be opened; the attempt fails after choosing the port.
    QVERIFY(!awaitTask(f.port.connect()));
    // A failed open keeps the chosen name; disconnect() is what clears it.
    QCOMPARE(f.port.portName(), QStringLiteral("ttyUSB1"));
    QCOMPARE(f.port.serialNumber(), std::optional<QString>("A1B2")); // the last match wins
    QVERIFY(f.port.state() == SerialConnectionState::closed);
    QCOMPARE(states.count(), 2); // opening, closed
    QVERIFY(capture.containsPrefix(LogLevels::Warning, "Cannot open /nonexistent/ttyUSB1"));
}

void TestSerialPort::connectWithoutDongleStaysClosed()
{
    PortFixture f;
    // One port has no hardware id and the other has a different one, so neither may be chosen.
    f.directory->ports = {{"ttyS0", "/dev/ttyS0", ""}, {"ttyUSB0", "/dev/ttyUSB0", "USB\\VID_0403&PID_6001&REV_0600"}};
    QVERIFY(!awaitTask(f.port.connect()));
    QVERIFY(f.port.portName().isEmpty());
    QVERIFY(f.port.state() == SerialConnectionState::closed);
}

void TestSerialPort::presenceCheckInterval()
{
    PortFixture f;
    qint64 now = 100000;
    // The clock reads the local variable by reference, so adding to it moves time on without
    // waiting.
    f.port.setClock([&now] { return now; });
    f.port.setConnectionstate(SerialConnectionState::open);
    f.transport->present = false;
    QSignalSpy lost(&f.port, &AbstractSerialPort::dongleLost);

    now += 1500; // within the interval: no check, so the loss is not seen yet
    awaitTask(f.port.sendRaw(QByteArray("x")));
    // Gives a signal sent through the event loop time to arrive, so that a count of 0 means
    // something.
    QTest::qWait(20);
    QCOMPARE(lost.count(), 0);

    // 1500 + 500 = 2000 ms: the check is now due, finds the device absent and fails this send.
    now += 500; // two whole seconds since the last check
    QVERIFY(!awaitTask(f.port.sendRaw(QByteArray("x"))));
    QTRY_COMPARE(lost.count(), 1);
}

void TestSerialPort::disconnectForgetsThePort()
{
    PortFixture f;
    f.directory->ports = {{"ttyUSB1", "/nonexistent/ttyUSB1", "USB\\VID_10C4&PID_EA60&REV_0100"}};
    f.transport->openResult = false;
    awaitTask(f.port.connect());
    QCOMPARE(f.port.portName(), QStringLiteral("ttyUSB1"));
    // Disconnecting succeeds even though the port never opened, and still forgets the name.
    QVERIFY(awaitTask(f.port.disconnect()));
    QVERIFY(f.port.portName().isEmpty());
    QVERIFY(f.port.state() == SerialConnectionState::closed);
}

void TestSerialPort::receivedBytesReachTheDecoder()
{
    PortFixture f;
    f.openDirectly();
    // A received radio packet frame (RSSI, sequence 1, one packet byte) arrives in two pieces;
    // once whole, the dongle gets its acknowledgement.
    const QByteArray frame = QByteArray::fromHex("1002060014" "2C01000000AA" "1003");
    // The first five bytes end before the closing 1003, so the decoder has to keep them until the
    // rest arrives.
    f.transport->feed(frame.first(5));
    QVERIFY(f.transport->written.isEmpty());
    f.transport->feed(frame.sliced(5));
    QTRY_VERIFY(f.transport->written.contains(QByteArray::fromHex("10020000941003")));
}

void TestSerialPort::unplugEndsTheLink()
{
    PortFixture f;
    f.openDirectly();
    LogCapture capture;
    QSignalSpy lost(&f.port, &AbstractSerialPort::dongleLost);
    f.transport->vanish();
    // Checked without running the event loop: the port is closed within vanish() itself, while
    // dongleLost may follow later.
    QVERIFY(!f.transport->isOpen()); // the dead port is let go at once
    QVERIFY(capture.containsPrefix(LogLevels::Warning, "Serial port ttyUSB1 is gone"));
    QTRY_COMPARE(lost.count(), 1);
    // Nothing more reaches the dead device.
    QVERIFY(!awaitTask(f.port.sendRaw("x")));
    QVERIFY(f.transport->written.isEmpty());
}

void TestSerialPort::refusedWriteFails()
{
    PortFixture f;
    f.openDirectly();
    f.transport->refuseWrites = true;
    LogCapture capture;
    QVERIFY(!awaitTask(f.port.sendRaw("abc")));
    QVERIFY(capture.contains(LogLevels::Severe, "Exception during send: refused"));
    f.transport->refuseWrites = false;
    QVERIFY(awaitTask(f.port.sendRaw("abc")));
    // Only the second send is recorded, and the refusal before it has not ended the link.
    QCOMPARE(f.transport->written, QByteArrayList{"abc"});
}

void TestSerialPort::stalledWriteTimesOut()
{
    PortFixture f;
    f.openDirectly();
    f.port.setWriteTimeoutMs(20);
    f.transport->stallWrites = true;
    LogCapture capture;
    QVERIFY(!awaitTask(f.port.sendRaw("abc")));
    // Only the waiting was given up: the transport still holds the first write.
    QCOMPARE(f.transport->stalledWrites(), 1);
    QVERIFY(capture.contains(LogLevels::Severe, "Exception during send: the device took no bytes for 20 ms"));
    // The link goes on once the device takes bytes again.
    f.transport->stallWrites = false;
    QVERIFY(awaitTask(f.port.sendRaw("def")));
    // Lets the abandoned write finish after its sender has stopped waiting; the count must drop
    // back to 0.
    f.transport->release();
    QTRY_COMPARE(f.transport->stalledWrites(), 0);
}

void TestSerialPort::portEndingDuringAStalledWrite()
{
    // On the heap, so that the port can be destroyed while a send is still waiting in it.
    auto f = std::make_unique<PortFixture>();
    f->openDirectly();
    f->port.setWriteTimeoutMs(20);
    f->transport->stallWrites = true;
    bool finished = false;
    // Starts as true, so that the false checked at the end can only come from sendRaw().
    bool written = true;
    // The lambda captures nothing and takes references to locals declared before the task, which
    // stay valid after the port is gone.
    auto send = [](DongleSerialPort &port, bool &done, bool &result) -> QCoro::Task<> {
        result = co_await port.sendRaw("abc");
        done = true;
    };
    QCoro::Task<> sending = send(f->port, finished, written);
    // 5 ms is shorter than the 20 ms write timeout, so it is the port's end and not the timeout
    // that finishes the send.
    QTest::qWait(5); // the write is waiting for the device
    f.reset();       // the services end meanwhile
    QTRY_VERIFY(finished);
    QVERIFY(!written);
}

QTEST_GUILESS_MAIN(TestSerialPort)
#include "tst_serial_port.moc"
