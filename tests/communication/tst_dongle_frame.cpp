/*
 * Checks the dongle's framing in both directions: encoding a command with its data, and recovering
 * frame bodies from a byte stream cut into chunks. A frame is 10 02, a length byte, a zero byte,
 * the command, the data and 10 03, and a 0x10 between the markers is sent twice. A decoded body
 * keeps the length and command but has the doubling undone. The decoding cases go through
 * decodeAll, which starts a fresh decoder on each call, so nothing carries over from one
 * comparison to the next.
 */
#include "communication/dongle_frame.h"
#include "communication/dongle_frame_decoder.h"
#include "support/log_capture.h"

#include <QByteArrayList>
#include <QTest>

class TestDongleFrame : public QObject
{
    Q_OBJECT

private slots:
    void encode_data();
    void encode();
    void encodeRefusesDataPastTheLengthByte();

    void decodeWholeStream_data();
    void decodeWholeStream();
    void decodeSplitAtEveryPosition();
    void pingIsLoggedAndLeavesTheFrameAlone();
    void overflowDropsTheFrame();
};

namespace {

// fromHex skips the blanks, so the byte strings can be written with spaces.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

QByteArrayList decodeAll(const QList<QByteArray> &chunks)
{
    QByteArrayList frames;
    // The body arrives as a view that does not own its bytes, so it is copied before being kept
    // beyond the callback.
    DongleFrameDecoder decoder([&](QByteArrayView body) { frames.append(body.toByteArray()); });
    for (const QByteArray &chunk : chunks)
        decoder.feed(chunk);
    return frames;
}

} // namespace

void TestDongleFrame::encode_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("frame");

    QTest::newRow("connect") << 0x00 << QByteArray() << hex("10 02 00 00 00 10 03");
    QTest::newRow("disconnect") << 0x01 << QByteArray() << hex("10 02 00 00 01 10 03");
    QTest::newRow("select RAMSES") << 0x05 << hex("01") << hex("10 02 01 00 05 01 10 03");
    QTest::newRow("output power") << 0x0C << hex("08 00") << hex("10 02 02 00 0C 08 00 10 03");
    // The length is 3, not 4: it counts the data before doubling.
    QTest::newRow("data byte 0x10 doubled") << 0x14 << hex("00 10 20") << hex("10 02 03 00 14 00 10 10 20 10 03");
    // 16 is 0x10, so here the length byte itself has to be doubled.
    QTest::newRow("length of 16 doubled") << 0x14 << QByteArray(16, '\x01')
                                          << hex("10 02 10 10 00 14") + QByteArray(16, '\x01') + hex("10 03");
    QTest::newRow("command 0x10 doubled") << 0x10 << QByteArray() << hex("10 02 00 00 10 10 10 03");
    QTest::newRow("160 bytes") << 0x14 << QByteArray(160, '\x22')
                               << hex("10 02 A0 00 14") + QByteArray(160, '\x22') + hex("10 03");
}

void TestDongleFrame::encode()
{
    QFETCH(int, command);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, frame);

    const auto encoded = DongleFrame::encode(static_cast<quint8>(command), data);
    QVERIFY(encoded.has_value());
    QCOMPARE(encoded->toHex(' '), frame.toHex(' '));
}

void TestDongleFrame::encodeRefusesDataPastTheLengthByte()
{
    // The limit is 160 data bytes: the 160-byte row above encodes, and one more gives an empty
    // optional, although a single byte could count to 255.
    QVERIFY(!DongleFrame::encode(0x14, QByteArray(161, '\0')).has_value());
}

void TestDongleFrame::decodeWholeStream_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QByteArrayList>("bodies");

    QTest::newRow("one frame") << hex("10 02 01 00 85 01 10 03") << QByteArrayList{hex("01 00 85 01")};
    // The length byte says 16 but only one data byte follows, and the frame is still delivered:
    // the decoder goes by the markers, not by the length.
    QTest::newRow("stuffed bytes") << hex("10 02 10 10 00 14 10 10 10 03")
                                   << QByteArrayList{hex("10 00 14 10")};
    QTest::newRow("garbage before the first frame") << hex("55 03 10 03 10 02 00 00 80 10 03")
                                                    << QByteArrayList{hex("00 00 80")};
    QTest::newRow("ping between frames") << hex("10 02 00 00 80 10 03 10 16 10 02 00 00 85 10 03")
                                         << QByteArrayList{hex("00 00 80"), hex("00 00 85")};
    QTest::newRow("ping inside a frame") << hex("10 02 01 00 10 16 85 01 10 03") << QByteArrayList{hex("01 00 85 01")};
    // After 10 44 the remaining 85 01 10 03 counts as noise outside a frame; decoding resumes at
    // the next 10 02.
    QTest::newRow("DLE with unknown byte drops the frame") << hex("10 02 01 00 10 44 85 01 10 03 10 02 00 00 80 10 03")
                                                           << QByteArrayList{hex("00 00 80")};
    QTest::newRow("STX restarts an unfinished frame") << hex("10 02 05 00 14 01 10 02 00 00 80 10 03")
                                                      << QByteArrayList{hex("00 00 80")};
    QTest::newRow("ETX outside a frame") << hex("10 03 10 03") << QByteArrayList{};
    // Markers with nothing between them give one empty body, not no frame, so a receiver must cope
    // with an empty view.
    QTest::newRow("empty body") << hex("10 02 10 03") << QByteArrayList{QByteArray()};
}

void TestDongleFrame::decodeWholeStream()
{
    QFETCH(QByteArray, stream);
    QFETCH(QByteArrayList, bodies);
    QCOMPARE(decodeAll({stream}), bodies);
}

void TestDongleFrame::decodeSplitAtEveryPosition()
{
    // Two frames with stuffing, a ping and the acknowledgement, so splits land between DLE and
    // every kind of byte that can follow it.
    const QByteArray stream = hex("10 02 03 00 14 10 10 16 10 10 10 03 10 16 10 02 00 00 94 10 03");
    // In the first frame 10 10 16 is a doubled 0x10 followed by plain data 16, not a ping. The
    // real ping, 10 16 between the frames, leaves no trace in the bodies.
    const QByteArrayList expected{hex("03 00 14 10 16 10"), hex("00 00 94")};
    QCOMPARE(decodeAll({stream}), expected);

    // The splits at 0 and at the full size also feed an empty chunk, which must change nothing.
    for (qsizetype split = 0; split <= stream.size(); ++split)
        QCOMPARE(decodeAll({stream.first(split), stream.sliced(split)}), expected);

    // One byte per chunk, so the decoder's state has to last over many calls and not just across
    // one cut.
    QList<QByteArray> single;
    for (const char byte : stream)
        single.append(QByteArray(1, byte));
    QCOMPARE(decodeAll(single), expected);
}

void TestDongleFrame::pingIsLoggedAndLeavesTheFrameAlone()
{
    LogCapture capture;
    // The ping's 10 and 16 come in separate chunks in the middle of a body. It must still be
    // recognized, logged once and kept out of the frame.
    QCOMPARE(decodeAll({hex("10 02 00 00"), hex("10"), hex("16 80 10 03")}), QByteArrayList{hex("00 00 80")});
    QCOMPARE(capture.messages(LogLevels::Finest), QStringList{QStringLiteral("ping")});
}

void TestDongleFrame::overflowDropsTheFrame()
{
    // 253 data bytes plus the length, zero and command bytes make a body of exactly 256, the most
    // the decoder holds. The filler 0x01 needs no doubling, so the count is the same in the
    // stream.
    const QByteArray fits = hex("10 02 FD 00 14") + QByteArray(253, '\x01') + hex("10 03");
    QCOMPARE(decodeAll({fits}).size(), 1);
    QCOMPARE(decodeAll({fits}).constFirst().size(), 256);

    // One body byte more than the buffer holds: dropped, and the next frame still decodes.
    const QByteArray tooLong = hex("10 02 FE 00 14") + QByteArray(254, '\x01') + hex("10 03");
    // 254 data bytes make a body of 257. The whole frame is discarded rather than delivered cut
    // short, and the decoder picks up again at the following 10 02.
    QCOMPARE(decodeAll({tooLong + hex("10 02 00 00 80 10 03")}), QByteArrayList{hex("00 00 80")});

    // A runaway stream without an end marker never grows the buffer past its size.
    QCOMPARE(decodeAll({hex("10 02") + QByteArray(100000, '\x01') + hex("10 03")}), QByteArrayList{});
}

QTEST_GUILESS_MAIN(TestDongleFrame)
#include "tst_dongle_frame.moc"
