/*
 * Checks the encoders and decoders of four kinds of radio payload against bytes written out by
 * hand, then feeds encoded answers back through the decoders. The literal bytes pin the layout,
 * which a round trip alone would not, since an encoder and decoder with the same mistake would
 * still agree. Payloads that are too short or of the wrong form must give no result, while
 * optional trailing fields may be missing. No unit, radio or table is involved, so the tests do
 * not depend on each other.
 */
#include "models/radio/actual_data_codec.h"
#include "models/radio/identification_codec.h"
#include "models/radio/setting_list_codec.h"
#include "models/radio/tagged_setting_codec.h"

#include <QTest>

// The payloads of the message classes, byte for byte, and what a short or odd payload gives.
class TestRadioCodecs : public QObject
{
    Q_OBJECT

private slots:
    void writePlacement_data();
    void writePlacement();
    void settingRequests();
    void settingAnswersRoundTrip();
    void actualDataParts();
    void identification_data();
    void identification();
    void discoveryIsTheToolsOwn();
};

namespace {

QByteArray hex(const char *text)
{
    // fromHex() skips characters that are not hex digits, so the spaces in the literals serve to
    // group the fields.
    return QByteArray::fromHex(text);
}

using Identification = IdentificationCodec::Identification;

} // namespace

void TestRadioCodecs::writePlacement_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("payload");

    // The value is right-aligned to end at byte 8 whatever its width, and the payload is 22 bytes
    // long in every row.
    QTest::newRow("8 bit in byte 8") << 0x00 << 7.0 << hex("0000000000000000 07 00000000000000000000000000");
    QTest::newRow("signed 8 bit in byte 8") << 0x80 << -1.0 << hex("0000000000000000 FF 00000000000000000000000000");
    // This type counts in tenths: 21.5 becomes 215, which is 00D7.
    QTest::newRow("16 bit in bytes 7-8") << 0x11 << 21.5 << hex("00000000000000 00D7 00000000000000000000000000");
    QTest::newRow("32 bit in bytes 5-8") << 0x20 << 305419896.0 << hex("0000000000 12345678 00000000000000000000000000");
    QTest::newRow("64-bit float leaves zeros") << 0xF1 << 1.25 << QByteArray(22, '\0');
}

void TestRadioCodecs::writePlacement()
{
    QFETCH(int, type);
    QFETCH(double, value);
    QFETCH(QByteArray, payload);
    // Tag 0 leaves bytes 1-2 zero, so the result can be compared directly with the table.
    const QByteArray built = TaggedSettingCodec::encodeWrite(0, type, value);
    QCOMPARE(built.toHex(' '), payload.toHex(' '));
    // The tag goes into bytes 1-2 and is read back from there, the value with the setting's type.
    QByteArray tagged = TaggedSettingCodec::encodeWrite(0x1234, type, value);
    QCOMPARE(tagged.mid(1, 2), hex("1234"));
    QCOMPARE(TaggedSettingCodec::decodeWriteTag(tagged), 0x1234);
    // A 64-bit float is written as zeros, so its value cannot be read back and this type is left
    // out.
    if (type != 0xF1)
        QCOMPARE(TaggedSettingCodec::decodeWriteValue(tagged, type), value);
}

void TestRadioCodecs::settingRequests()
{
    // The index form has four bytes with the index last (46 is 2E), the tag form three with the
    // tag in the last two. The length tells them apart, so neither decoder may accept the other's
    // payload.
    QCOMPARE(TaggedSettingCodec::encodeReadByIndex(46), hex("0000002E"));
    QCOMPARE(TaggedSettingCodec::decodeReadByIndex(hex("0000002E")), 46);
    QCOMPARE(TaggedSettingCodec::encodeReadByTag(0x31), hex("000031"));
    QCOMPARE(TaggedSettingCodec::decodeReadByTag(hex("000031")), 0x31);
    // Either form only as itself; a write shorter than its value names no tag.
    QCOMPARE(TaggedSettingCodec::decodeReadByTag(hex("0000002E")), std::nullopt);
    QCOMPARE(TaggedSettingCodec::decodeReadByIndex(hex("000031")), std::nullopt);
    // Bytes 1-2 do hold 0031 here, but with eight bytes the payload stops before byte 8, where
    // every value ends.
    QCOMPARE(TaggedSettingCodec::decodeWriteTag(hex("0000310000000000")), std::nullopt);
}

void TestRadioCodecs::settingAnswersRoundTrip()
{
    // An answer of the simulated units reads back as what was put in, in either class.
    SettingReport report{46, 60, 0x0031, 0x10, 180, 0, 1800, 30, 44};
    const QByteArray tagged = TaggedSettingCodec::encodeAnswer(report);
    QCOMPARE(tagged.size(), 23);
    QCOMPARE(TaggedSettingCodec::decodeAnswer(tagged), report);
    // Without its 23rd byte the answer is still valid and the unit code reads as 0. One byte fewer
    // cuts into required fields and gives nothing.
    QCOMPARE(TaggedSettingCodec::decodeAnswer(tagged.first(22))->unitCode, 0);
    QCOMPARE(TaggedSettingCodec::decodeAnswer(tagged.first(21)), std::nullopt);

    // The list answer has no room for a tag or a unit code, which accounts for its 20 bytes
    // against 23. Both are zeroed first, or the decoded report could not equal the original.
    report.tag = 0;
    report.unitCode = 0;
    const QByteArray listed = SettingListCodec::encodeAnswer(report);
    QCOMPARE(listed.size(), 20);
    QCOMPARE(SettingListCodec::decodeAnswer(listed), report);
    QCOMPARE(SettingListCodec::decodeAnswer(listed.first(19)), std::nullopt);

    // A setting the unit lacks, with no upper bound: the placeholder, in either class.
    report.valueAvailable = false;
    report.maxKnown = false;
    const std::optional<SettingReport> lacking = SettingListCodec::decodeAnswer(SettingListCodec::encodeAnswer(report));
    QVERIFY(lacking);
    QVERIFY(!lacking->valueAvailable && lacking->minKnown && !lacking->maxKnown && lacking->stepKnown);
    // The value field starts at byte 5 and is four bytes wide. The placeholder is FFFF with zeros
    // before it, which keeps it distinct from a real -1, sent as FFFFFFFF.
    QCOMPARE(TaggedSettingCodec::encodeAnswer(report).mid(5, 4), QByteArray::fromHex("0000FFFF"));
    QCOMPARE(TaggedSettingCodec::decodeAnswer(TaggedSettingCodec::encodeAnswer(report))->valueAvailable, false);

    // A negative narrow value is reported with its sign through the field, and reads back.
    const SettingReport negative{4, 10, 0x0042, 0x92, -2.0, -5.0, 5.0, 0.01, 0};
    const QByteArray signedAnswer = TaggedSettingCodec::encodeAnswer(negative);
    // The type counts in hundredths, so -2.0 is -200 (FFFFFF38) and the minimum -5.0 is -500
    // (FFFFFE0C).
    QCOMPARE(signedAnswer.mid(5, 8).toHex(), QByteArray("ffffff38fffffe0c"));
    QCOMPARE(TaggedSettingCodec::decodeAnswer(signedAnswer), negative);
    // The whole report cannot be compared in this class because the tag 0x0042 is lost, so the
    // test asks just whether the value still counts as available.
    QCOMPARE(SettingListCodec::decodeAnswer(SettingListCodec::encodeAnswer(negative))->valueAvailable, true);
}

void TestRadioCodecs::actualDataParts()
{
    QCOMPARE(ActualDataCodec::encodeRequest({48, 1}), hex("003001"));
    QCOMPARE(ActualDataCodec::decodeRequest(hex("003001")), (ActualDataCodec::Request{48, 1}));
    QCOMPARE(ActualDataCodec::decodeRequest(hex("0030")), std::nullopt);
    // The first byte is dropped and the rest is the data. A lone first byte is therefore an answer
    // with empty data, while no bytes at all is no answer.
    QCOMPARE(ActualDataCodec::decodeAnswer(hex("00D7")), hex("D7"));
    QCOMPARE(ActualDataCodec::decodeAnswer(hex("00")), QByteArray());
    QCOMPARE(ActualDataCodec::decodeAnswer(QByteArray()), std::nullopt);
}

void TestRadioCodecs::identification_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<std::optional<Identification>>("decoded");

    // The 14 bytes before the date. Day and month follow as one byte each and the year as two: 0F
    // 03 07E8 is 15 March 2024.
    const QByteArray start = hex("000001C81D0A05") + QByteArray(7, '\0');
    QTest::newRow("named, dated") << start + hex("0F03 07E8") + "DVBC" + hex("00")
                                  << std::optional(Identification{1, 0xC8, 29, 10, 5, QDate(2024, 3, 15), "DVBC"});
    QTest::newRow("unset date") << start + hex("FFFFFFFF") + "DVBC" + hex("00")
                                << std::optional(Identification{1, 0xC8, 29, 10, 5, std::nullopt, "DVBC"});
    // 1F 02 is 31 February. A date that does not exist reads as unset and the rest of the answer
    // is kept, whereas a name with a byte outside ASCII rejects the whole answer.
    QTest::newRow("no calendar date") << start + hex("1F02 07E8") + "DVBC" + hex("00")
                                      << std::optional(Identification{1, 0xC8, 29, 10, 5, std::nullopt, "DVBC"});
    QTest::newRow("name without its end") << start + hex("FFFFFFFF") + "AB"
                                          << std::optional(Identification{1, 0xC8, 29, 10, 5, std::nullopt, "AB"});
    // Eight bytes are the least that is accepted; date and name are then empty.
    QTest::newRow("eight bytes") << start.first(8) << std::optional(Identification{1, 0xC8, 29, 10, 5, {}, {}});
    QTest::newRow("seven bytes") << start.first(7) << std::optional<Identification>();
    QTest::newRow("name not ASCII") << start + hex("FFFFFFFF") + hex("41E900") << std::optional<Identification>();
}

void TestRadioCodecs::identification()
{
    QFETCH(QByteArray, payload);
    QFETCH(std::optional<Identification>, decoded);
    QCOMPARE(IdentificationCodec::decodeAnswer(payload), decoded);
    // What the simulated units send reads back as what they meant.
    if (decoded)
        QCOMPARE(IdentificationCodec::decodeAnswer(IdentificationCodec::encodeAnswer(*decoded)), decoded);
}

void TestRadioCodecs::discoveryIsTheToolsOwn()
{
    // The bytes are spelled out in full, so a change to any one of them in the codec fails here.
    // The request with a single zero byte must not be taken for this broadcast.
    QCOMPARE(IdentificationCodec::discoveryBroadcast(), hex("000001FFFFFFFF65FFFFFFFFFFFFFFFFFFFF00"));
    QVERIFY(IdentificationCodec::isDiscoveryBroadcast(hex("000001FFFFFFFF65FFFFFFFFFFFFFFFFFFFF00")));
    QVERIFY(!IdentificationCodec::isDiscoveryBroadcast(hex("00")));
}

// Creates a QCoreApplication without any GUI, which is enough for work on byte arrays and lets the
// test run without a display.
QTEST_GUILESS_MAIN(TestRadioCodecs)
#include "tst_radio_codecs.moc"
