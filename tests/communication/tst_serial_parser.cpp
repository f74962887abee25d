/*
 * Feeds hand-built serial frame bodies to a SerialParser and checks what comes out: log lines,
 * version fields, acknowledgement bytes and the packets handed on. The helpers build the bytes in
 * layers: data, then a packet with header, addresses, class and checksum, then a body with signal
 * level and sequence number. ParserFixture passes that body to the parser, whose output lands in a
 * fake link that records writes, handled packets and identifications. Each test makes its own
 * fixture, so the remembered version and sequence number start afresh.
 */
#include "communication/serial_parser.h"
#include "support/fake_serial_link.h"
#include "support/log_capture.h"
#include "support/packet_bytes.h"

#include <QTest>

using PacketBytes::radioFrameBody;
using PacketBytes::withChecksum;

// Qt Test runs a slot once for each row that its _data partner adds, so a new case usually needs
// only a new row.
class TestSerialParser : public QObject
{
    Q_OBJECT

private slots:
    void wrongLengthIsDropped_data();
    void wrongLengthIsDropped();
    void versionAndSerial_data();
    void versionAndSerial();
    void protocolSwitchAnswer();
    void closedPortIgnoresFrames();

    void radioPacketIsAcknowledgedAndDispatched();
    void repeatedSequenceIsDispatchedOnce();
    void dispatchByMessageClass_data();
    void dispatchByMessageClass();
    void dropRules_data();
    void dropRules();
    void setpointAndRoomTemperatureAreLogged();

    void identification_data();
    void identification();
    void identificationDrops_data();
    void identificationDrops();
    void broadcastDestinationWarns();
};

namespace {

// fromHex skips characters that are not hex digits, so spaces can group the fields of a packet.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// An identification from unit 1A2B3C to the given addressee with the given data bytes.
QByteArray identificationPacket(const char *addressee, const QByteArray &data)
{
    // The length byte is taken from the data, so a test can shorten or extend the data and still
    // send a consistent packet. It is a single byte, so the data must stay within 255 bytes.
    return withChecksum(hex("1C 1A2B3C") + hex(addressee) + hex("10E0") + QByteArray(1, char(data.size())) + data);
}

// Data bytes 0-17 of an identification: value 0102, sub-id 11, hardware type 12, software 05,
// list version 03, then the date bytes.
QByteArray identificationData(const char *dateBytes)
{
    // The literal gives 14 bytes, so the date must bring exactly four: day, month, then the year
    // with its high byte first. 0F 06 07E8 is 15 June 2024. Whatever a test appends starts at byte
    // 18, where the name begins.
    return hex("00 0102 11 12 05 03 00000000000000") + hex(dateBytes);
}

struct ParserFixture
{
    FakeSerialLink link;
    // The link serves as both constructor arguments. It must stay declared above the parser,
    // because members are built in declaration order and destroyed in reverse.
    SerialParser parser{link, link};

    void receive(const QByteArray &body, SerialConnectionState state = SerialConnectionState::open)
    {
        parser.handle(state, body);
    }
};

} // namespace

// A body starts with the number of data bytes, low byte first, then the command, which is not
// counted. So 05 00 80 01 promises five data bytes but brings one.
void TestSerialParser::wrongLengthIsDropped_data()
{
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("length says more") << hex("05 00 80 01");
    QTest::newRow("length says less") << hex("00 00 80 01");
    // The low byte 01 fits the one data byte; only the high byte makes the length 257. The row
    // fails if the parser reads the low byte alone.
    QTest::newRow("high length byte") << hex("01 01 80 01");
    // Too short to hold a length and a command, so the size has to be checked before either is
    // read.
    QTest::newRow("one byte") << hex("05");
    QTest::newRow("empty") << QByteArray();
}

void TestSerialParser::wrongLengthIsDropped()
{
    QFETCH(QByteArray, body);
    LogCapture capture;
    ParserFixture f;
    f.receive(body);
    QCOMPARE(capture.messages(LogLevels::Warning),
             QStringList{QStringLiteral("Message with wrong length received: ") + QString::fromLatin1(body.toHex(' '))});
    // Both fields are -1 until a version answer is accepted; command 80 in a body that slipped
    // through would change the software version.
    QCOMPARE(f.parser.version(), -1);
    QCOMPARE(f.parser.softwareVersion(), -1);
}

void TestSerialParser::versionAndSerial_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("infoLines");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("softwareVersion");

    // Data byte 05 is the software version and 00 02 the version, high byte first. The serial
    // comes low byte first: B2 A1 14 is logged as 20, 161, 178.
    QTest::newRow("opening, full answer")
        << int(SerialConnectionState::opening) << hex("07 00 80 05 00 02 B2 A1 14 00")
        << QStringList{"connected!", "Serial: [20, 161, 178]", "Version: 2", "SW Version: 5"} << 2 << 5;
    // The data ends before the version, so that line still appears with the initial -1, and there
    // is no serial line.
    QTest::newRow("opening, one data byte")
        << int(SerialConnectionState::opening) << hex("01 00 80 05")
        << QStringList{"connected!", "Version: -1", "SW Version: 5"} << -1 << 5;
    // While opening, a different command also reports the connection. The same bytes on an open
    // port log the protocol switch instead, as protocolSwitchAnswer() checks.
    QTest::newRow("opening, another command")
        << int(SerialConnectionState::opening) << hex("01 00 85 01") << QStringList{"connected!"} << -1 << -1;
    QTest::newRow("open, three data bytes")
        << int(SerialConnectionState::open) << hex("03 00 80 04 00 09")
        << QStringList{"Version: 9", "SW Version: 4"} << 9 << 4;
}

void TestSerialParser::versionAndSerial()
{
    QFETCH(int, state);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, infoLines);
    QFETCH(int, version);
    QFETCH(int, softwareVersion);

    LogCapture capture;
    ParserFixture f;
    f.receive(body, SerialConnectionState(state));
    // Comparing the whole list also checks the order of the lines and that no further info line
    // appears.
    QCOMPARE(capture.messages(LogLevels::Info), infoLines);
    QCOMPARE(f.parser.version(), version);
    QCOMPARE(f.parser.softwareVersion(), softwareVersion);
}

void TestSerialParser::protocolSwitchAnswer()
{
    LogCapture capture;
    ParserFixture f;
    f.receive(hex("01 00 85 01"));
    QCOMPARE(capture.messages(LogLevels::Info), QStringList{QStringLiteral("Switched protocol!")});
}

void TestSerialParser::closedPortIgnoresFrames()
{
    LogCapture capture;
    ParserFixture f;
    // identification() shows that this packet gets through on an open port, so here only the state
    // can hold it back. Not even an acknowledgement may be written.
    const QByteArray packet = identificationPacket("14A1B2", identificationData("0F 06 07E8"));
    for (const auto state : {SerialConnectionState::closed, SerialConnectionState::closing}) {
        f.receive(hex("07 00 80 05 00 02 B2 A1 14 00"), state);
        f.receive(radioFrameBody(60, 1, packet), state);
    }
    QVERIFY(capture.messages(LogLevels::Info).isEmpty());
    QVERIFY(f.link.written.isEmpty());
    QCOMPARE(f.link.dispatchedCount(), 0);
}

void TestSerialParser::radioPacketIsAcknowledgedAndDispatched()
{
    LogCapture capture;
    ParserFixture f;
    const QByteArray packet = withChecksum(hex("3C 1A2B3C 14A1B2 2410 03 010203"));
    // The body becomes 13 00 14 48 04 03 02 01 and then the packet. Length 0x13 is 19: one level
    // byte, four sequence bytes, low byte first, and 14 packet bytes.
    f.receive(radioFrameBody(0x48, 0x01020304, packet));

    // The acknowledgement has length 0 and command 94, framed by 10 02 and 10 03.
    QCOMPARE(f.link.written, QByteArrayList{hex("10 02 00 00 94 10 03")});
    QCOMPARE(f.link.handled.size(), 1);
    QCOMPARE(f.link.handled.constFirst().first, QStringLiteral("2410"));
    const Ramses2RFPacket &received = f.link.handled.constFirst().second;
    // The level arrives as a positive number and is kept negated: 0x48 is 72, so -72.
    QCOMPARE(received.rssiLevel, std::optional<int>(-0x48));
    QCOMPARE(received.data, hex("010203"));
    QCOMPARE(f.parser.lastProtocolSequence(), qint64(0x01020304));
    QVERIFY(capture.contains(LogLevels::Finest, QStringLiteral("Protocol data received: -72, 16909060, ")
                                                    + QString::fromLatin1(packet.toHex(' '))));
    QVERIFY(capture.contains(LogLevels::Fine, QStringLiteral("Ramses2 messageClass: 0x2410")));
    QVERIFY(capture.containsPrefix(LogLevels::Finest, QStringLiteral("<<<< 13 00 14 48 04 03 02 01 3c")));
}

void TestSerialParser::repeatedSequenceIsDispatchedOnce()
{
    ParserFixture f;
    const QByteArray packet = withChecksum(hex("3C 1A2B3C 14A1B2 2401 01 07"));
    f.receive(radioFrameBody(60, 7, packet));
    f.receive(radioFrameBody(60, 7, packet));
    // Bit 31 is the dongle's flag, not part of the sequence: still the same packet.
    f.receive(radioFrameBody(60, 0x80000007u, packet));
    QCOMPARE(f.link.handled.size(), 1);
    // The repeat check stops only the dispatch; each of the three receptions is still
    // acknowledged.
    QCOMPARE(f.link.written, QByteArrayList(3, hex("10 02 00 00 94 10 03")));

    f.receive(radioFrameBody(60, 8, packet));
    QCOMPARE(f.link.handled.size(), 2);
    // Only the previous sequence counts: an older one comes through again.
    f.receive(radioFrameBody(60, 7, packet));
    QCOMPARE(f.link.handled.size(), 3);
}

// The first byte carries the packet type: 1C is information and 3C a response. 34 is a response
// too, but with one address instead of two.
void TestSerialParser::dispatchByMessageClass_data()
{
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<QString>("handler");

    QTest::newRow("2400 information") << withChecksum(hex("1C 1A2B3C 14A1B2 2400 01 00")) << "2400";
    QTest::newRow("2401 response") << withChecksum(hex("3C 1A2B3C 14A1B2 2401 01 00")) << "2401";
    QTest::newRow("2410 response") << withChecksum(hex("3C 1A2B3C 14A1B2 2410 01 00")) << "2410";
    QTest::newRow("2411 response") << withChecksum(hex("3C 1A2B3C 14A1B2 2411 01 00")) << "2411";
    QTest::newRow("only a third address") << withChecksum(hex("34 1A2B3C 2411 01 00")) << "2411";
    QTest::newRow("bad checksum still dispatched") << hex("3C 1A2B3C 14A1B2 2411 01 00 00") << "2411";
}

void TestSerialParser::dispatchByMessageClass()
{
    QFETCH(QByteArray, packet);
    QFETCH(QString, handler);
    ParserFixture f;
    f.receive(radioFrameBody(60, 1, packet));
    QCOMPARE(f.link.handled.size(), 1);
    QCOMPARE(f.link.handled.constFirst().first, handler);
}

void TestSerialParser::dropRules_data()
{
    QTest::addColumn<QByteArray>("packet");

    // Class 2411 gets through with first byte 3C, so in this row and the next the type alone
    // causes the drop.
    QTest::newRow("request") << withChecksum(hex("0C 1A2B3C 14A1B2 2411 01 00"));
    QTest::newRow("write") << withChecksum(hex("2C 1A2B3C 14A1B2 2411 01 00"));
    QTest::newRow("RAMSES III") << hex("BC 1A2B3C 14A1B2 2411 09 01020304 00 0A0B0C0D 00");
    // The first byte announces two addresses, but a single byte follows.
    QTest::newRow("no sender and no third address") << hex("3C 1A");
    QTest::newRow("empty packet") << QByteArray();
    QTest::newRow("unknown class") << withChecksum(hex("3C 1A2B3C 14A1B2 1FC9 01 00"));
}

void TestSerialParser::dropRules()
{
    QFETCH(QByteArray, packet);
    ParserFixture f;
    f.receive(radioFrameBody(60, 1, packet));
    QCOMPARE(f.link.dispatchedCount(), 0);
    QCOMPARE(f.link.written.size(), 1); // acknowledged all the same
}

void TestSerialParser::setpointAndRoomTemperatureAreLogged()
{
    LogCapture capture;
    ParserFixture f;
    // The sequence numbers must differ, or the second and third packets would be dropped as
    // repeats. The raw value is logged: 07D0 is 2000, and 0898 below is 2200.
    f.receive(radioFrameBody(60, 1, withChecksum(hex("1C 1A2B3C 14A1B2 2309 03 00 07D0"))));
    f.receive(radioFrameBody(60, 2, withChecksum(hex("1C 1A2B3C 14A1B2 30C9 03 00 0898"))));
    // One data byte short of a full temperature, so it must add no line; the count of one below
    // checks that.
    f.receive(radioFrameBody(60, 3, withChecksum(hex("1C 1A2B3C 14A1B2 30C9 02 00 08"))));
    const QStringList fine = capture.messages(LogLevels::Fine);
    QVERIFY(fine.contains(QStringLiteral("setp 2000")));
    QVERIFY(fine.contains(QStringLiteral("roomTemp 2200")));
    QCOMPARE(fine.filter(QStringLiteral("roomTemp")).size(), 1);
}

void TestSerialParser::identification_data()
{
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDate>("date");

    QTest::newRow("18 bytes: date, no name")
        << identificationPacket("14A1B2", identificationData("0F 06 07E8")) << QString() << QDate(2024, 6, 15);
    // A single byte after the date is not read as a name; the name needs at least 20 data bytes in
    // all.
    QTest::newRow("19 bytes: still no name")
        << identificationPacket("14A1B2", identificationData("0F 06 07E8") + hex("41")) << QString()
        << QDate(2024, 6, 15);
    QTest::newRow("name up to the first zero")
        << identificationPacket("14A1B2", identificationData("01 0C 07E7") + hex("41 42 00 43")) << "AB"
        << QDate(2023, 12, 1);
    QTest::newRow("name up to the end")
        << identificationPacket("14A1B2", identificationData("01 0C 07E7") + "VMD-02") << "VMD-02"
        << QDate(2023, 12, 1);
    // FF in the day, the month or the high byte of the year means no date. The identification
    // itself still goes through, as it does with the impossible month 13.
    QTest::newRow("day FF: no date") << identificationPacket("14A1B2", identificationData("FF 06 07E8")) << QString()
                                     << QDate();
    QTest::newRow("month FF: no date") << identificationPacket("14A1B2", identificationData("0F FF 07E8"))
                                       << QString() << QDate();
    QTest::newRow("year high byte FF: no date") << identificationPacket("14A1B2", identificationData("0F 06 FFE8"))
                                                << QString() << QDate();
    QTest::newRow("month 13: no date") << identificationPacket("14A1B2", identificationData("0F 0D 07E8"))
                                       << QString() << QDate();
    // Eight data bytes are the least accepted; identificationDrops_data() has the same packet with
    // seven.
    QTest::newRow("8 bytes: no date") << identificationPacket("14A1B2", hex("00 0102 11 12 05 03 00")) << QString()
                                      << QDate();
    QTest::newRow("addressed to another dongle")
        << identificationPacket("14FFFF", identificationData("0F 06 07E8")) << QString() << QDate(2024, 6, 15);
}

void TestSerialParser::identification()
{
    QFETCH(QByteArray, packet);
    QFETCH(QString, name);
    QFETCH(QDate, date);

    ParserFixture f;
    f.receive(radioFrameBody(55, 1, packet));
    QCOMPARE(f.link.identifications.size(), 1);
    const FakeSerialLink::Identification &id = f.link.identifications.constFirst();
    QCOMPARE(id.address, DeviceAddress(0x1A2B3C));
    QCOMPARE(id.value, 0x0102);
    QCOMPARE(id.manufacturerSubId, 0x11);
    QCOMPARE(id.hardwareType, 0x12);
    QCOMPARE(id.softwareVersion, 0x05);
    QCOMPARE(id.listVersion, 0x03);
    QCOMPARE(id.name, name);
    QCOMPARE(id.rssi, -55);
    // A missing date and an invalid one compare alike here, so rows without a date expect a null
    // QDate.
    QCOMPARE(id.date.value_or(QDate()), date);
}

void TestSerialParser::identificationDrops_data()
{
    QTest::addColumn<QByteArray>("packet");

    QTest::newRow("7 data bytes") << identificationPacket("14A1B2", hex("00 0102 11 12 05 03"));
    // Two name bytes are needed, since a lone one would be ignored. C1 is above 127 and drops the
    // whole identification, not just the name.
    QTest::newRow("name byte above 127")
        << identificationPacket("14A1B2", identificationData("0F 06 07E8") + hex("41 C1"));
    // First byte 14 announces a single address, so nothing tells which unit sent the packet.
    QTest::newRow("no sender") << withChecksum(hex("14 1A2B3C 10E0 12") + identificationData("0F 06 07E8"));
}

void TestSerialParser::identificationDrops()
{
    QFETCH(QByteArray, packet);
    ParserFixture f;
    f.receive(radioFrameBody(55, 1, packet));
    QVERIFY(f.link.identifications.isEmpty());
}

void TestSerialParser::broadcastDestinationWarns()
{
    LogCapture capture;
    ParserFixture f;
    // Apart from the addressee FFFFFF this is a packet that identification() accepts, even when
    // addressed to 14FFFF.
    f.receive(radioFrameBody(55, 1, identificationPacket("FFFFFF", identificationData("0F 06 07E8"))));
    QVERIFY(f.link.identifications.isEmpty());
    QCOMPARE(capture.messages(LogLevels::Warning), QStringList{QStringLiteral("Destination unknown: FFFFFF")});
}

// Runs under a QCoreApplication, so no display is needed. The moc include has to follow because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestSerialParser)
#include "tst_serial_parser.moc"
