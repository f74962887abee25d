/*
 * Checks the number conversions against tables of literal bytes and texts: big-endian fields read
 * as doubles by type code, doubles written back into a buffer, the placeholder for a missing
 * value, and doubles turned into text. A _data slot fills a table and the slot it is named after
 * runs once per row, so the cases share only the hex() helper. The decode tests capture the log
 * too, since a failed decode returns 0.0, which is also a valid reading.
 */
#include "support/log_capture.h"
#include "utils/conversion.h"
#include "utils/number_text.h"

#include <QTest>

#include <cmath>
#include <limits>

// Qt Test finds the private slots by name: X_data() runs ahead of X() and is not a test itself.
// The column names and types it adds must match the QFETCH lines of X().
class TestConversion : public QObject
{
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
    void undecodableFieldsLogSevere_data();
    void undecodableFieldsLogSevere();
    void encode_data();
    void encode();
    void notAvailable_data();
    void notAvailable();
    void shortestWithPoint_data();
    void shortestWithPoint();
    void measured_data();
    void measured();
};

namespace {
// fromHex() skips characters that are not hex digits, so spaces may group the bytes; a mistyped
// character is dropped just as silently and shortens the field.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}
} // namespace

void TestConversion::notAvailable_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("field"); // a 4-byte setting field
    QTest::addColumn<bool>("notAvailable");
    QTest::newRow("unsigned 8, all bits") << 0x00 << hex("000000FF") << true;
    QTest::newRow("unsigned 8, 254") << 0x00 << hex("000000FE") << false;
    QTest::newRow("unsigned 16, all bits") << 0x11 << hex("0000FFFF") << true;
    QTest::newRow("unsigned 16, 65534") << 0x11 << hex("0000FFFE") << false;
    QTest::newRow("unsigned 32, all bits") << 0x20 << hex("FFFFFFFF") << true;
    QTest::newRow("signed 16, largest") << 0x92 << hex("00007FFF") << true;
    // Signed kinds use the largest positive number as placeholder, since all bits set is an
    // ordinary value: raw -1 with two decimals is -0.01.
    QTest::newRow("signed 16, all bits is -0.01") << 0x92 << hex("FFFFFFFF") << false;
    QTest::newRow("signed 16, -2.0 with its sign") << 0x92 << hex("FFFFFF38") << false;
    // A signed value counts only when the bytes ahead of it repeat its sign. FF38 is -200, so it
    // needs FFFF before it; zeros there mean no value.
    QTest::newRow("signed 16, -2.0 without its sign") << 0x92 << hex("0000FF38") << true;
    QTest::newRow("signed 16, 2.0 after ones") << 0x92 << hex("FFFF00C8") << true;
    QTest::newRow("signed 8, largest") << 0x80 << hex("0000007F") << true;
    QTest::newRow("signed 8, all bits is -1") << 0x80 << hex("FFFFFFFF") << false;
    QTest::newRow("signed 8, unset byte in zeros") << 0x80 << hex("000000FF") << true;
    QTest::newRow("signed 8, half extended") << 0x80 << hex("00FFFFFF") << true;
    QTest::newRow("signed 8, 1") << 0x80 << hex("00000001") << false;
    QTest::newRow("signed 32, largest") << 0xA0 << hex("7FFFFFFF") << true;
    QTest::newRow("float, all bits") << 0xF0 << hex("FFFFFFFF") << false;
    QTest::newRow("no value kind") << 0x30 << hex("FFFFFFFF") << false;
}

void TestConversion::notAvailable()
{
    QFETCH(int, type);
    QFETCH(QByteArray, field);
    QFETCH(bool, notAvailable);
    QCOMPARE(ConversionTool::isNotAvailable(type, field, 0, 4), notAvailable);
    // Written as the placeholder, it reads as one (where the kind has one).
    QByteArray written(4, '\0');
    // The value stands at the end of the four bytes, hence 4 less the width: a two-byte kind
    // starts at offset 2 and the zeros ahead of it stay.
    ConversionTool::encodeNotAvailable(type, 4 - ConversionTool::packedWidth(type), written);
    // 0xF0 and 0x30 have no placeholder, so what was written must not read as one. A new row of
    // such a kind needs adding to this condition.
    QCOMPARE(ConversionTool::isNotAvailable(type, written, 0, 4), type != 0xF0 && type != 0x30);
}

void TestConversion::decode_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<double>("value");

    QTest::newRow("0x11 one decimal") << 0x11 << hex("000000D7") << 21.5;
    // Decoding looks at the last two bytes only: FF38 is -200, divided by 100. notAvailable_data()
    // expects this same field to count as not available, so the two checks are independent.
    QTest::newRow("0x92 signed, two decimals") << 0x92 << hex("0000FF38") << -2.0;
    QTest::newRow("0x00 last byte only") << 0x00 << hex("12345678") << 120.0;
    QTest::newRow("0x20 all four bytes") << 0x20 << hex("12345678") << 305419896.0;
    QTest::newRow("0x0F halves") << 0x0F << hex("00000005") << 2.5;
    QTest::newRow("0x0E 1/256 steps") << 0x0E << hex("00000080") << 0.5;
    QTest::newRow("0x30 carries no value") << 0x30 << hex("12345678") << 0.0;
    QTest::newRow("0xA0 signed 32 bit") << 0xA0 << hex("FFFFFFFE") << -2.0;
    QTest::newRow("0x88 signed byte, unscaled") << 0x88 << hex("000000FF") << -1.0;
    QTest::newRow("0x12 two decimals") << 0x12 << hex("086B") << 21.55;
    QTest::newRow("0xF0 float") << 0xF0 << hex("3FA00000") << 1.25;
    QTest::newRow("0xF1 double") << 0xF1 << hex("3FF4000000000000") << 1.25;
    QTest::newRow("0x17 seven decimals") << 0x17 << hex("0001") << 1e-7;
}

void TestConversion::decode()
{
    QFETCH(int, type);
    QFETCH(QByteArray, field);
    QFETCH(double, value);

    // The field sits inside a larger buffer to prove offset and length are honoured.
    const QByteArray buffer = hex("AA") + field + hex("BB");
    // Has to exist before the decode call, or messages logged by it would be missed.
    LogCapture capture;
    // QCOMPARE compares doubles with a small relative tolerance; where 0.0 is expected, only zero
    // passes.
    QCOMPARE(ConversionTool::decode2(type, buffer, 1, field.size()), value);
    QVERIFY(capture.messages(LogLevels::Severe).isEmpty());
}

void TestConversion::undecodableFieldsLogSevere_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("length");

    QTest::newRow("0xF1 in a four-byte field") << 0xF1 << hex("3FF40000") << 0 << 4;
    QTest::newRow("0x20 in two bytes") << 0x20 << hex("1234") << 0 << 2;
    // Offset 1 plus length 4 ends at 5, beyond the three bytes there are.
    QTest::newRow("field past the end") << 0x11 << hex("0000D7") << 1 << 4;
    QTest::newRow("negative offset") << 0x00 << hex("01") << -1 << 1;
}

void TestConversion::undecodableFieldsLogSevere()
{
    QFETCH(int, type);
    QFETCH(QByteArray, buffer);
    QFETCH(int, offset);
    QFETCH(int, length);

    LogCapture capture;
    QCOMPARE(ConversionTool::decode2(type, buffer, offset, length), 0.0);
    QCOMPARE(capture.messages(LogLevels::Severe).size(), 1);
    // QCOMPARE leaves the function on failure, so constFirst() is reached only once a severe
    // message has been counted.
    QCOMPARE(capture.records().constFirst().loggerName, QStringLiteral("ConversionTool"));
}

void TestConversion::encode_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("buffer");

    QTest::newRow("21.5 as 0x11 at 7") << 0x11 << 7 << 21.5 << hex("00000000000000 00D7 00");
    QTest::newRow("-2.0 as 0x92 at 7") << 0x92 << 7 << -2.0 << hex("00000000000000 FF38 00");
    // 300 is 0x012C; one byte holds 2C and the 01 is lost without touching the byte before.
    QTest::newRow("300 as 0x00 keeps the low byte") << 0x00 << 8 << 300.0 << hex("0000000000000000 2C 00");
    QTest::newRow("truncated, not rounded") << 0x11 << 7 << 2.59 << hex("00000000000000 0019 00");
    QTest::newRow("negative truncated toward zero") << 0x91 << 7 << -2.59 << hex("00000000000000 FFE7 00");
    // As doubles, 0.29 * 100 gives 28.999999999999996, which bare truncation would turn into 28
    // (1C). Truncating must still allow for such representation errors.
    QTest::newRow("0.29 with two decimals is 29") << 0x12 << 7 << 0.29 << hex("00000000000000 001D 00");
    QTest::newRow("32 bit at 5") << 0xA0 << 5 << -2.0 << hex("0000000000 FFFFFFFE 00");
    QTest::newRow("halves") << 0x0F << 8 << 2.5 << hex("0000000000000000 05 00");
    QTest::newRow("1/256 steps") << 0x0E << 8 << 0.75 << hex("0000000000000000 C0 00");
    QTest::newRow("0x30 writes nothing") << 0x30 << 5 << 12.0 << hex("00000000000000000000");
    QTest::newRow("0xF0 writes nothing") << 0xF0 << 5 << 1.25 << hex("00000000000000000000");
    QTest::newRow("0xF1 writes nothing") << 0xF1 << 5 << 1.25 << hex("00000000000000000000");
    QTest::newRow("not a number writes nothing") << 0x11 << 7 << std::nan("") << hex("00000000000000000000");
    // Four bytes from 8 would need 12 and the buffer has 10. The two that would fit stay zero as
    // well: no partial write.
    QTest::newRow("past the buffer writes nothing") << 0x20 << 8 << 7.0 << hex("00000000000000000000");
}

void TestConversion::encode()
{
    QFETCH(int, type);
    QFETCH(int, position);
    QFETCH(double, value);
    QFETCH(QByteArray, buffer);

    QByteArray out(10, '\0');
    ConversionTool::encode(type, position, out, value);
    QCOMPARE(out.toHex(' '), buffer.toHex(' '));
}

void TestConversion::shortestWithPoint_data()
{
    QTest::addColumn<double>("value");
    // Qt Test stores a plain literal streamed into a row as a QString, so this column must have
    // that type.
    QTest::addColumn<QString>("text");

    QTest::newRow("whole") << 21.0 << "21.0";
    QTest::newRow("half") << 21.5 << "21.5";
    QTest::newRow("negative") << -2.0 << "-2.0";
    QTest::newRow("zero") << 0.0 << "0.0";
    QTest::newRow("tenth") << 0.1 << "0.1";
    QTest::newRow("shortest round trip") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("small plain") << 0.000001 << "0.000001";
    QTest::newRow("small exponent") << 1.5e-7 << "1.5e-7";
    QTest::newRow("large plain") << 123456789012.0 << "123456789012.0";
    // The exponent form gets no ".0" added, unlike whole numbers written plainly.
    QTest::newRow("large exponent") << 1e21 << "1e+21";
    QTest::newRow("NaN") << std::nan("") << "NaN";
}

void TestConversion::shortestWithPoint()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(NumberText::shortestWithPoint(value), text);
}

void TestConversion::measured_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");

    // A whole value drops its decimals whatever their number, while 0.75 with three is padded to
    // "0.750".
    QTest::newRow("whole without point") << 21.0 << 1 << "21";
    QTest::newRow("negative whole") << -3.0 << 2 << "-3";
    QTest::newRow("negative zero") << -0.0 << 1 << "0";
    QTest::newRow("two decimals") << 21.55 << 2 << "21.55";
    QTest::newRow("padded") << 0.75 << 3 << "0.750";
    QTest::newRow("half") << 2.5 << 1 << "2.5";
    QTest::newRow("float") << 1.25 << 3 << "1.250";
    // The half goes away from zero; rounding to even would give "2". encode() differs, as it
    // truncates.
    QTest::newRow("no decimals rounds") << 2.5 << 0 << "3";
    QTest::newRow("NaN") << std::nan("") << 3 << "NaN";
    QTest::newRow("from 10^21 shortest") << 1.5e21 << 0 << "1.5e+21";
    QTest::newRow("large float stays readable") << double(std::numeric_limits<float>::max()) << 3
                                                << "3.4028234663852886e+38";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 3 << "Infinity";
}

void TestConversion::measured()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(NumberText::measured(value, decimals), text);
}

QTEST_GUILESS_MAIN(TestConversion)
#include "tst_conversion.moc"
