/*
 * Checks Ramses2RFPacket in both directions, and the GossipHeader it can carry. Decoding happens
 * in the constructor, from a signal level and the raw bytes; encoding starts with a create
 * function, takes addresses and data, and ends in getPacket(). Damaged input sets fault, collects
 * the reasons in faultMessage and keeps the fields read so far, and the tests compare all of these
 * exactly. The expected checksums follow one rule: the bytes of a packet, checksum included, sum
 * to 0 modulo 256, or to 1 for RAMSES III.
 */
#include "communication/ramses2.h"
#include "support/log_capture.h"

#include <QTest>

class TestRamses2 : public QObject
{
    Q_OBJECT

private slots:
    void encodeReadRequest();
    void builderHeaders_data();
    void builderHeaders();
    void builtChecksumOfZeroSumIs256();

    void decodeAddressModes_data();
    void decodeAddressModes();
    void decodeFaults_data();
    void decodeFaults();
    void faultIsLoggedAsWarning();
    void addressFaultStopsWithoutWarning();
    void emptyInputDecodesNothing();
    void ramses3ChecksumAndFields();

    void gossipHeaderBothWays();
    void packetWithGossipHeaderRoundTrips();
    void serviceType_data();
    void serviceType();
};

namespace {

// fromHex() skips the spaces, so the tests can group bytes by field.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// No 24-bit address is -1, so a missing one cannot pass for a real one, and a failed comparison
// prints plain numbers.
qint64 addressOrNone(const std::optional<DeviceAddress> &address)
{
    return address ? address->address() : -1;
}

} // namespace

void TestRamses2::encodeReadRequest()
{
    Ramses2RFPacket packet = Ramses2RFPacket::createReadRequest(0x10E0);
    packet.setAddressPhysical(DeviceAddress(0x14A1B2), DeviceAddress(0x0A0B0C));
    packet.addData(hex("00"));
    // The eleven bytes before the checksum sum to 0x285, and 0x100 - 0x85 = 0x7B brings the low
    // byte to zero. The length byte 01 counts the one byte given to addData().
    QCOMPARE(packet.getPacket().toHex(' '), hex("0C 14 A1 B2 0A 0B 0C 10 E0 01 00 7B").toHex(' '));
    QCOMPARE(packet.checksum, 0x7B);
}

void TestRamses2::builderHeaders_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("header");
    QTest::addColumn<int>("messageClass");

    // Bits 4 and 5 of the header hold the service type, here 0, 1 and 2. The 0x0C beside them says
    // that the first and second address follow, which is so because the test sets both.
    QTest::newRow("read request") << 0 << 0x0C << 0x2411;
    QTest::newRow("information") << 1 << 0x1C << 0x10E0;
    QTest::newRow("write") << 2 << 0x2C << 0x2411;
}

void TestRamses2::builderHeaders()
{
    QFETCH(int, kind);
    QFETCH(int, header);
    QFETCH(int, messageClass);

    Ramses2RFPacket packet = kind == 0 ? Ramses2RFPacket::createReadRequest(0x2411)
                             : kind == 1 ? Ramses2RFPacket::createInfoReport()
                                         : Ramses2RFPacket::createWrite(0x2411);
    packet.setAddressPhysical(DeviceAddress(0x140001), DeviceAddress::broadCast());
    const QByteArray bytes = packet.getPacket();
    // char may be signed, so without the cast a byte from 0x80 up would turn negative.
    QCOMPARE(int(quint8(bytes[0])), header);
    QCOMPARE(bytes.sliced(1, 6), hex("14 00 01 FF FF FF"));
    // Header and two addresses fill bytes 0 to 6, so the class follows at 7 and 8, high byte
    // first.
    QCOMPARE(int(quint8(bytes[7])) << 8 | int(quint8(bytes[8])), messageClass);
    QVERIFY(!packet.address2.has_value());
}

void TestRamses2::builtChecksumOfZeroSumIs256()
{
    Ramses2RFPacket packet = Ramses2RFPacket::createReadRequest(0x0000);
    QCOMPARE(packet.getPacket(), hex("00 00 00 00 00"));
    // The sum is 0 and 256 - 0 is 256, which fits the int but not a byte: the packet ends in 00
    // while the field keeps 256. Cut it to eight bits before comparing it with a received byte.
    QCOMPARE(packet.checksum, 256);
}

void TestRamses2::decodeAddressModes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("address0");
    QTest::addColumn<qint64>("address1");
    QTest::addColumn<qint64>("address2");

    // The header bits 0x0C select the addresses. At three bytes each, the class starts after 10,
    // 4, 7 and 7 bytes in these rows. The last byte closes the sum: here the others give 0x238,
    // and 0xC8 makes it 0x300.
    QTest::newRow("0x00 three addresses") << hex("10 111111 222222 333333 10E0 01 05 C8") << qint64(0x111111)
                                          << qint64(0x222222) << qint64(0x333333);
    QTest::newRow("0x04 one address") << hex("14 333333 10E0 01 05 5D") << qint64(-1) << qint64(-1)
                                      << qint64(0x333333);
    QTest::newRow("0x08 sender and third") << hex("18 111111 333333 10E0 01 05 26") << qint64(0x111111)
                                           << qint64(-1) << qint64(0x333333);
    QTest::newRow("0x0C sender and addressee") << hex("1C 111111 222222 10E0 01 05 55") << qint64(0x111111)
                                               << qint64(0x222222) << qint64(-1);
}

void TestRamses2::decodeAddressModes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, address0);
    QFETCH(qint64, address1);
    QFETCH(qint64, address2);

    const Ramses2RFPacket packet(-60, bytes);
    QVERIFY2(!packet.fault, qPrintable(packet.faultMessage));
    QCOMPARE(addressOrNone(packet.address0), address0);
    QCOMPARE(addressOrNone(packet.address1), address1);
    QCOMPARE(addressOrNone(packet.address2), address2);
    // The class right after the header proves each mode's header length.
    QCOMPARE(packet.messageClass, 0x10E0);
    QCOMPARE(packet.data, hex("05"));
    QCOMPARE(packet.checksum, int(quint8(bytes.back())));
    QCOMPARE(packet.rssiLevel, std::optional<int>(-60));
    QCOMPARE(packet.serviceType(), int(Ramses2RFPacket::information));
}

void TestRamses2::decodeFaults_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("faults");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("checksum");

    // One more than the right 0x7B, so the total is 1 modulo 256. That is right only with the
    // RAMSES III header bit. Payload and checksum are decoded all the same.
    QTest::newRow("sum of 1")
        << hex("0C 14 A1 B2 0A 0B 0C 10 E0 01 00 7C") << "Checksum; " << hex("00") << 0x7C;
    // The second address has two of its three bytes. Where the class starts is then unknown, so
    // decoding stops and the checksum stays 0.
    QTest::newRow("input ends in the addresses")
        << hex("0C 14 A1 B2 0A 0B") << "Checksum; Address; Stop parsing<<" << QByteArray() << 0;
    // 0x0E is 0x0C plus bit 0x02, which announces an instance byte after the addresses. Decoding
    // goes on past the gap, so the later fields add their reasons too.
    QTest::newRow("instance byte missing")
        << hex("0E 14 A1 B2 0A 0B 0C")
        << "Checksum; Message instance; Message class; Data length; Data field too short; Instance missing; "
           "Checksum missing;"
        << QByteArray() << 0;
    // Bit 0x01 announces one more byte before the class, the place where the gossip packets have
    // 0x80.
    QTest::newRow("block number missing")
        << hex("0D 14 A1 B2 0A 0B 0C")
        << "Checksum; Block number; Message class; Data length; Data field too short; Instance missing; "
           "Checksum missing;"
        << QByteArray() << 0;
    QTest::newRow("half a message class")
        << hex("0C 14 A1 B2 0A 0B 0C 10")
        << "Checksum; Message class; Data length; Data field too short; Instance missing; Checksum missing;"
        << QByteArray() << 0;
    QTest::newRow("data length missing")
        << hex("0C 14 A1 B2 0A 0B 0C 10 E0")
        << "Checksum; Data length; Data field too short; Instance missing; Checksum missing;" << QByteArray() << 0;
    // Five bytes are announced and four are left. The last one is kept as the checksum, and the
    // three before it become the payload.
    QTest::newRow("data length past the input")
        << hex("0C 14A1B2 0A0B0C 10E0 05 AABBCC 46") << "Data field too short; " << hex("AA BB CC") << 0x46;
    QTest::newRow("no payload") << hex("0C 14A1B2 0A0B0C 10E0 00 7C") << "Instance missing; " << QByteArray()
                                << 0x7C;
    // The length 3 is less than the eight bytes that nonce and MAC take together, so nothing is
    // cut off and all three bytes stay in data.
    QTest::newRow("RAMSES III without nonce and MAC")
        << hex("9C 14A1B2 0A0B0C 10E0 03 AABBCC B9")
        << "Ramses III NonceCounter; Data field too short; Ramses III MAC missing; " << hex("AA BB CC") << 0xB9;
    // The total is right, so only the gossip header is at fault: its length 04 covers itself, the
    // flags 01 and 1234, with no hop counter. The checksum is then taken from right after the
    // payload, which is that 04.
    QTest::newRow("gossip header without hop counter")
        << hex("1D 14A1B2 0A0B0C 80 10E0 01 55 04011234 4A") << "Gossip header; " << hex("55") << 0x04;
}

void TestRamses2::decodeFaults()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, faults);
    QFETCH(QByteArray, data);
    QFETCH(int, checksum);

    const Ramses2RFPacket packet(-70, bytes);
    QVERIFY(packet.fault);
    // Compared with order, spaces and closing marks, so any code that searches this text can rely
    // on it.
    QCOMPARE(packet.faultMessage, faults);
    QCOMPARE(packet.data, data);
    QCOMPARE(packet.checksum, checksum);
    QCOMPARE(addressOrNone(packet.address0), qint64(0x14A1B2));
}

void TestRamses2::faultIsLoggedAsWarning()
{
    // Has to exist before the packet, because the constructor already logs.
    LogCapture capture;
    Ramses2RFPacket(-70, hex("0C 14A1B2 0A0B0C 10E0 00 7C"));
    QCOMPARE(capture.messages(LogLevels::Warning),
             QStringList{QStringLiteral("Protocol packet fault: Instance missing; ")});
    QCOMPARE(capture.records().constFirst().loggerName, QStringLiteral("Ramses2Packet"));
}

void TestRamses2::addressFaultStopsWithoutWarning()
{
    LogCapture capture;
    const Ramses2RFPacket packet(-70, hex("10 111111 2222"));
    QCOMPARE(packet.faultMessage, QStringLiteral("Checksum; Address; Stop parsing<<"));
    QCOMPARE(addressOrNone(packet.address0), qint64(0x111111));
    QVERIFY(!packet.address1 && !packet.address2);
    QCOMPARE(packet.messageClass, 0);
    // An unfinished address leaves its reason in faultMessage only, unlike the missing payload in
    // the test above.
    QVERIFY(capture.messages(LogLevels::Warning).isEmpty());
}

void TestRamses2::emptyInputDecodesNothing()
{
    const Ramses2RFPacket packet(-70, QByteArray());
    // No bytes at all is not a fault, so a clear fault flag does not prove that there is a packet.
    QVERIFY(!packet.fault);
    QVERIFY(packet.faultMessage.isEmpty());
    QCOMPARE(packet.fieldDLFlags, quint8(0));
    QVERIFY(!packet.address0 && !packet.address1 && !packet.address2);
}

void TestRamses2::ramses3ChecksumAndFields()
{
    // A RAMSES III packet sums to 1: nonce and MAC are skipped, the payload is in between.
    const Ramses2RFPacket packet(-40, hex("9C 14A1B2 0A0B0C 10E0 09 01020304 55 0A0B0C0D 57"));
    QVERIFY2(!packet.fault, qPrintable(packet.faultMessage));
    QVERIFY(packet.ramses3());
    // The length 09 counts four nonce bytes, the payload 55 and four MAC bytes.
    QCOMPARE(packet.data, hex("55"));
    QCOMPARE(packet.checksum, 0x57);

    // One less in the checksum gives a sum of 0, which would be right without the header bit 0x80
    // and is a fault with it.
    const Ramses2RFPacket sumZero(-40, hex("9C 14A1B2 0A0B0C 10E0 09 01020304 55 0A0B0C0D 56"));
    QCOMPARE(sumZero.faultMessage, QStringLiteral("Checksum; "));
    QCOMPARE(sumZero.data, hex("55"));
}

void TestRamses2::gossipHeaderBothWays()
{
    const QByteArray bytes = hex("AA 0D 1F 1234 02 05 ABCDEF 0003 0007");
    // Offset 1 skips AA, which stands before the header and must not show up in getRawData()
    // either.
    const GossipHeader header(bytes, 1);
    QVERIFY(header.isComplete());
    QCOMPARE(header.gossipFlags, quint8(0x1F));
    QCOMPARE(header.networkAddress, quint16(0x1234));
    QCOMPARE(header.hopCounter, quint8(2));
    QCOMPARE(header.maxHopCount, quint8(5));
    QCOMPARE(header.lastForwardAddress, DeviceAddress(0xABCDEF));
    QCOMPARE(header.packetInstance, quint16(3));
    QCOMPARE(header.packetAmount, quint16(7));
    // The length counts its own byte: 1, then flags 1, network address 2, hop counter 1, maximum
    // 1, forward address 3, instance 2 and amount 2.
    QCOMPARE(header.getLength(), 13);
    QCOMPARE(header.getRawData(), bytes.sliced(1));
    QVERIFY(header.hasFlag(0x06));
    // All bits of the mask have to be set: 0x0A & 0x06 is 0x02, so one of the two is missing.
    QVERIFY(!GossipHeader(hex("07 0A 02"), 0).hasFlag(0x06));

    QVERIFY(!GossipHeader(hex("0D 1F 1234 02"), 0).isComplete());
    const GossipHeader tooShort(hex("0D"), 0);
    QVERIFY(!tooShort.isComplete());
    QCOMPARE(tooShort.gossipFlags, quint8(0));
}

void TestRamses2::packetWithGossipHeaderRoundTrips()
{
    // 0x80 stands between addresses and class, the gossip header between payload and checksum. Its
    // length 07 covers itself, the flags 0E, hop counter 02, maximum 05 and a three-byte address.
    const QByteArray bytes = hex("1D 14A1B2 0A0B0C 80 10E0 01 55 070E0205ABCDEF 12");
    Ramses2RFPacket packet(-50, bytes);
    QVERIFY2(!packet.fault, qPrintable(packet.faultMessage));
    QCOMPARE(packet.protocolExtension, std::optional<quint8>(0x80));
    QVERIFY(packet.gossipHeader.has_value());
    QCOMPARE(packet.gossipHeader->hopCounter, quint8(2));
    QCOMPARE(packet.gossipHeader->lastForwardAddress, DeviceAddress(0xABCDEF));
    QCOMPARE(packet.checksum, 0x12);
    QCOMPARE(packet.getPacket(), bytes);
}

void TestRamses2::serviceType_data()
{
    QTest::addColumn<int>("header");
    QTest::addColumn<int>("serviceType");
    QTest::addColumn<bool>("ramses3");

    QTest::newRow("0x0C request") << 0x0C << 0 << false;
    QTest::newRow("0x1C information") << 0x1C << 1 << false;
    QTest::newRow("0x2C write") << 0x2C << 2 << false;
    QTest::newRow("0x3C response") << 0x3C << 3 << false;
    // 0xBC is 0x3C plus the RAMSES III bit 0x80, which must not leak into the service type: (0xBC
    // >> 4) & 3 is still 3.
    QTest::newRow("0xBC RAMSES III response") << 0xBC << 3 << true;
}

void TestRamses2::serviceType()
{
    QFETCH(int, header);
    QFETCH(int, serviceType);
    QFETCH(bool, ramses3);

    // The header byte alone settles both values. The rest of the packet is absent, so fault is not
    // looked at here.
    const Ramses2RFPacket packet(-50, QByteArray(1, char(header)));
    QCOMPARE(packet.serviceType(), serviceType);
    QCOMPARE(packet.ramses3(), ramses3);
}

QTEST_GUILESS_MAIN(TestRamses2)
#include "tst_ramses2.moc"
