/*
 * Checks that captured radio packets survive the trip between a text line and a PacketLogEntry in
 * both directions. PacketLogLine::parse returns an entry or nothing, and its error text separates
 * a line to skip (empty) from a bad one (a reason); PacketLogLine::format writes the one canonical
 * form. The table-driven tests feed lines through parse and compare what format makes of the
 * result. The last test goes a level higher, where a PacketLogWriter attached to a PacketTap
 * writes into a named pipe.
 */
#include "communication/capture/packet_log_line.h"
#include "communication/capture/packet_log_writer.h"
#include "communication/capture/packet_tap.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// The text form of captures, as the open RAMSES II tooling reads and writes it.
class TestPacketLogLine : public QObject
{
    Q_OBJECT

private slots:
    void readsARealLine();
    // Qt Test pairs these slots by name: the one ending in _data fills a table, then its partner
    // runs once per row. Renaming one without the other breaks the pairing.
    void linesRoundTrip_data();
    void linesRoundTrip();
    void otherToolsLineForms_data();
    void otherToolsLineForms();
    void badLinesAreRefused_data();
    void badLinesAreRefused();
    void commentsAndEmptyLinesAreSkipped();
    void damagedPacketBecomesAComment();
    void logToAPipeDoesNotWaitForAReader();
};

namespace {
// The field 023 is the payload length in bytes, so 46 hex digits follow. Changing the payload
// means changing this number too, as parse refuses a line whose two disagree.
const QString answerLine
    = QStringLiteral("2024-05-01T10:00:00.000000 045 RP --- 32:155617 37:171871 --:------ 2411 023 "
                     "0000312E10000000B400000000000007080000001EA62C");
}

void TestPacketLogLine::readsARealLine()
{
    QString error;
    const std::optional<PacketLogEntry> entry = PacketLogLine::parse(answerLine, &error);
    QVERIFY2(entry, qPrintable(error));
    const Ramses2RFPacket &packet = entry->packet;
    QVERIFY(!packet.fault);
    // The line carries no time zone and is read as local time, as Qt::ISODate does here, so the
    // check holds in whichever zone the test runs. The entry counts microseconds, hence the factor
    // 1000 on Qt's milliseconds.
    QCOMPARE(entry->timeUs, QDateTime::fromString("2024-05-01T10:00:00", Qt::ISODate).toMSecsSinceEpoch() * 1000);
    // The log holds the signal strength without its sign: 045 stands for -45.
    QCOMPARE(packet.rssiLevel, std::optional<int>(-45));
    QCOMPARE(packet.serviceType(), int(Ramses2RFPacket::response));
    QVERIFY(!packet.messageInstance);
    // TT:NNNNNN is the top 6 bits and the low 18 bits of the 24-bit address.
    QCOMPARE(packet.address0, std::optional<DeviceAddress>(DeviceAddress(0x825FE1)));
    // Worked through: 37 * 262144 + 171871 = 9871199, which is 0x969F5F.
    QCOMPARE(packet.address1, std::optional<DeviceAddress>(DeviceAddress(0x969F5F)));
    QVERIFY(!packet.address2);
    QCOMPARE(packet.messageClass, 0x2411);
    QCOMPARE(packet.data, QByteArray::fromHex("0000312E10000000B400000000000007080000001EA62C"));
}

void TestPacketLogLine::linesRoundTrip_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("setting answer") << answerLine;
    // One-letter verbs are padded on the left to two characters, so two spaces stand before the I.
    // The exact comparison in linesRoundTrip depends on this padding.
    QTest::newRow("broadcast, only the third address")
        << "2024-05-01T10:00:01.250000 061  I --- --:------ --:------ 32:155617 10E0 001 00";
    // The fraction .000017 shows that leading zeros and single microseconds are kept; a time held
    // in milliseconds would lose them.
    QTest::newRow("request with a sequence")
        << "2024-05-01T10:00:02.000017 000 RQ 007 18:000730 32:155617 --:------ 2411 003 00002E";
    QTest::newRow("write, first and third address")
        << "2024-05-01T10:00:03.999999 000  W --- 18:000730 --:------ 32:155617 2411 004 00002E01";
    QTest::newRow("all three addresses")
        << "2024-05-01T10:00:04.500000 072  I --- 32:155617 37:171871 18:000730 31D9 003 000A00";
}

void TestPacketLogLine::linesRoundTrip()
{
    QFETCH(QString, line);
    QString error;
    const std::optional<PacketLogEntry> entry = PacketLogLine::parse(line, &error);
    QVERIFY2(entry, qPrintable(error));
    QVERIFY(!entry->packet.fault);
    QCOMPARE(PacketLogLine::format(*entry), line.trimmed());
}

void TestPacketLogLine::otherToolsLineForms_data()
{
    // Each form as another tool writes it, and the line the tool writes for the same packet.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("asWritten");
    const QString tail = QStringLiteral(" RP --- 32:155617 37:171871 --:------ 2411 023 "
                                        "0000312E10000000B400000000000007080000001EA62C");
    // A missing signal strength has several spellings on input but one on output, 000, so these
    // rows cannot come back as they were read.
    const QString noSignal = QStringLiteral("2024-05-01T10:00:00.000000 000") + tail;
    QTest::newRow("space before the time") << "2024-05-01 10:00:00.000000 045" + tail << answerLine;
    QTest::newRow("no signal strength ...") << "2024-05-01T10:00:00.000000 ..." + tail << noSignal;
    QTest::newRow("no signal strength ---") << "2024-05-01T10:00:00.000000 ---" + tail << noSignal;
    QTest::newRow("no signal strength ///") << "2024-05-01T10:00:00.000000 ///" + tail << noSignal;
    QTest::newRow("note after #") << answerLine + " # 0x16 = 11%" << answerLine;
    QTest::newRow("note after <") << answerLine + " < expired" << answerLine;
    // Combines the variations: a space in the date-time, no signal strength, and a note after two
    // spaces.
    QTest::newRow("all at once") << "2024-05-01 10:00:00.000000 ---" + tail + "  # {'fan_mode': 'away'}" << noSignal;
    // 255 bytes give 510 hex digits and fill the three-digit length field; nothing may be cut off.
    QTest::newRow("longest payload")
        << "2024-05-01T10:00:00.000000 045 RP --- 32:155617 37:171871 --:------ 0404 255 " + QString(510, 'A')
        << "2024-05-01T10:00:00.000000 045 RP --- 32:155617 37:171871 --:------ 0404 255 " + QString(510, 'A');
}

void TestPacketLogLine::otherToolsLineForms()
{
    QFETCH(QString, line);
    QFETCH(QString, asWritten);
    QString error;
    const std::optional<PacketLogEntry> entry = PacketLogLine::parse(line, &error);
    QVERIFY2(entry, qPrintable(error));
    QVERIFY(!entry->packet.fault);
    QCOMPARE(PacketLogLine::format(*entry), asWritten);
    // The second field of the expected line is the signal strength. 000 has to mean an absent
    // value, not a level of 0, which the text comparison alone would not tell apart.
    if (asWritten.section(' ', 1, 1) == QLatin1String("000"))
        QVERIFY(!entry->packet.rssiLevel);
}

void TestPacketLogLine::badLinesAreRefused_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("why");
    // Starts at the signal strength, so rows using it supply just the date-time or a mark at the
    // end.
    const QString tail = QStringLiteral(" 045 RP --- 32:155617 37:171871 --:------ 2411 001 00");
    QTest::newRow("date") << "2024-13-01T10:00:00.000000" + tail << "date-time";
    // Seven fraction digits, one more than microseconds need, are refused and not rounded.
    QTest::newRow("fraction too long") << "2024-05-01T10:00:00.0000001" + tail << "date-time";
    QTest::newRow("rssi") << "2024-05-01T10:00:00.000000 4x5 RP --- 32:155617 37:171871 --:------ 2411 001 00"
                          << "RSSI";
    QTest::newRow("verb") << "2024-05-01T10:00:00.000000 045 XX --- 32:155617 37:171871 --:------ 2411 001 00"
                          << "verb";
    QTest::newRow("sequence") << "2024-05-01T10:00:00.000000 045 RP 300 32:155617 37:171871 --:------ 2411 001 00"
                              << "sequence";
    // 262144 is 2^18, the first number that no longer fits the low 18 bits; 262143 is the highest
    // that does.
    QTest::newRow("address number") << "2024-05-01T10:00:00.000000 045 RP --- 32:262144 37:171871 --:------ 2411 001 00"
                                    << "address";
    // 64 is the first type beyond the top 6 bits, which hold 0 to 63.
    QTest::newRow("address type") << "2024-05-01T10:00:00.000000 045 RP --- 64:000001 37:171871 --:------ 2411 001 00"
                                  << "address";
    QTest::newRow("second address alone")
        << "2024-05-01T10:00:00.000000 045 RP --- --:------ 37:171871 --:------ 2411 001 00"
        << "addresses";
    QTest::newRow("class") << "2024-05-01T10:00:00.000000 045 RP --- 32:155617 37:171871 --:------ 24G1 001 00"
                           << "class";
    // A receiving gateway's mark of a packet it could not take cleanly: its bytes are not what was sent.
    QTest::newRow("marked damaged by the receiver")
        << "2024-05-01T10:00:00.000000" + tail + " * Invalid Manchester Code" << "marked damaged by its receiver (Invalid Manchester Code)";
    QTest::newRow("marked damaged, no space")
        << "2024-05-01T10:00:00.000000" + tail + "* Bad checksum" << "marked damaged";
    QTest::newRow("length above the payload")
        << "2024-05-01T10:00:00.000000 045 RP --- 32:155617 37:171871 --:------ 2411 002 00"
        << "payload";
    // A length of zero is itself the error here, reported before the absent payload matters.
    QTest::newRow("no payload") << "2024-05-01T10:00:00.000000 045 RP --- 32:155617 37:171871 --:------ 2411 000"
                                << "length";
    QTest::newRow("odd hex") << "2024-05-01T10:00:00.000000 045 RP --- 32:155617 37:171871 --:------ 2411 001 0Z"
                             << "payload";
    QTest::newRow("too few fields") << "2024-05-01T10:00:00.000000 045 RP --- 32:155617"
                                    << "fields";
}

void TestPacketLogLine::badLinesAreRefused()
{
    QFETCH(QString, line);
    QFETCH(QString, why);
    QString error;
    QVERIFY(!PacketLogLine::parse(line, &error));
    // The column holds just a fragment of the message, so the wording around it can change freely.
    QVERIFY2(error.contains(why), qPrintable(error));
}

void TestPacketLogLine::commentsAndEmptyLinesAreSkipped()
{
    for (const QString &line : {QString(), QStringLiteral("   \n"), QStringLiteral("# written by hand")}) {
        // Preset so that the test proves parse clears the text. A caller reusing one string for
        // many lines would otherwise take an old error for a new one.
        QString error = QStringLiteral("unchanged");
        QVERIFY(!PacketLogLine::parse(line, &error));
        QVERIFY2(error.isEmpty(), qPrintable(line));
    }
}

void TestPacketLogLine::damagedPacketBecomesAComment()
{
    // A setting answer with its checksum byte changed.
    const QByteArray bytes = QByteArray::fromHex("1C825FE1969F5F2411010000");
    const PacketLogEntry entry {0, Ramses2RFPacket(-45, bytes)};
    QVERIFY(entry.packet.fault);
    const QString line = PacketLogLine::format(entry, bytes);
    QVERIFY2(PacketLogLine::isComment(line), qPrintable(line));
    QVERIFY2(line.contains("1C825FE1969F5F2411010000"), qPrintable(line));
    QVERIFY2(line.contains("Checksum"), qPrintable(line));
    // Reading the log back passes over the damaged packet silently, as over a comment written by
    // hand.
    QString error;
    QVERIFY(!PacketLogLine::parse(line, &error));
    QVERIFY(error.isEmpty());
}

void TestPacketLogLine::logToAPipeDoesNotWaitForAReader()
{
#ifdef Q_OS_UNIX
    QTemporaryDir dir;
    const QByteArray pipe = QFile::encodeName(dir.filePath(QStringLiteral("log.pipe")));
    // Opening a pipe for writing normally blocks until a reader appears, so a writer that waits
    // would hang this test, not fail it.
    QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
    PacketTap tap;
    {
        // Nobody reads: refused at once instead of holding up the start of the tool.
        const PacketLogWriter writer(QString::fromLocal8Bit(pipe), tap);
        QVERIFY(!writer.isOpen());
    }
    // With a reader at the other end the log is written as to a file.
    const int reader = ::open(pipe.constData(), O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);
    // Declared before the writer and so run after its destructor: the reading end stays open for
    // as long as the writer may still write.
    const auto closeReader = qScopeGuard([reader] { ::close(reader); });
    const PacketLogWriter writer(QString::fromLocal8Bit(pipe), tap);
    QVERIFY(writer.isOpen());
    tap.sent(QByteArray::fromHex("18825FE192F3DF2411030000312E"));
    char buffer[512] = {};
    // The reader does not block and no event loop runs in between, so the line must already be in
    // the pipe when sent() returns. The byte left free keeps the buffer zero-terminated for the
    // failure message.
    const ssize_t got = ::read(reader, buffer, sizeof buffer - 1);
    QVERIFY(got > 0);
    QVERIFY2(QByteArray(buffer, int(got)).endsWith("\n"), buffer);
#else
    QSKIP("pipes as Linux has them");
#endif
}

// Runs without a GUI application, so no display is needed. The moc include has to stay because the
// Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestPacketLogLine)
#include "tst_packet_log_line.moc"
