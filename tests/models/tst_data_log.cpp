/*
 * Checks how DataLog turns a list of type bytes and a later block of value bytes into numbers and
 * display texts. updateTypes has to come first, since it fixes where each value starts;
 * updateValueData then decodes the block, and the tests read the results back as numbers, texts
 * and availability. Each test builds its own DataLog, so no state passes between them. Where
 * logging matters, a LogCapture made beforehand shows whether decoding reported a severe message.
 */
#include "models/data_log.h"
#include "utils/number_text.h"
#include "support/log_capture.h"

#include <QSignalSpy>
#include <QTest>

class TestDataLog : public QObject
{
    Q_OBJECT

private slots:
    void positionsAndValues();
    void formatting_data();
    void formatting();
    void valueBytesOneShort();
    void emptyValuesGiveZero();
    void newTypesKeepOldTexts();
    void notAvailableValues();
};

namespace {
// fromHex skips characters that are not hex digits, so the spaces in the literals only mark where
// one value ends and the next begins.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}
} // namespace

void TestDataLog::positionsAndValues()
{
    DataLog log;
    QSignalSpy changed(&log, &DataLog::changed);
    log.updateTypes(hex("00 11 A0"));
    // Types 00, 11 and A0 take 1, 2 and 4 bytes, so the values start at 0, 1 and 3. The last
    // entry, 7, is the total length.
    QCOMPARE(log.positions(), (QList<int>{0, 1, 3, 7}));
    QCOMPARE(changed.count(), 0);

    const QByteArray values = hex("05 00D7 FFFFFFFE");
    QCOMPARE(log.get(1, values), 21.5);
    log.updateValueData(values);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(log.formattedValues(), (QHash<int, QString>{{0, "5"}, {1, "21.5"}, {2, "-2"}}));
    // Indices without a type read as 0.
    QCOMPARE(log.get(3, values), 0.0);
    QCOMPARE(log.get(-1, values), 0.0);
}

void TestDataLog::formatting_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("severe");

    // 0x00D2 is 210, which is 21.0 with the one decimal of type 0x11; the trailing zero is dropped
    // from the text.
    QTest::newRow("whole number without decimals") << 0x11 << hex("00D2") << "21" << false;
    QTest::newRow("two decimals") << 0x12 << hex("086B") << "21.55" << false;
    QTest::newRow("1/256 steps show three") << 0x0E << hex("C0") << "0.750" << false;
    QTest::newRow("halves show one") << 0x0F << hex("05") << "2.5" << false;
    QTest::newRow("float shows three") << 0xF0 << hex("3FA00000") << "1.250" << false;
    QTest::newRow("float not a number") << 0xF0 << hex("7FC00000") << "NaN" << false;
    QTest::newRow("float from 10^21") << 0xF0 << hex("7F7FFFFF") << "3.4028234663852886e+38" << false;
    // A type that cannot be decoded gives the text 0 and a severe message, the one row here that
    // logs.
    QTest::newRow("64-bit float never decodes") << 0xF1 << hex("3FF40000") << "0" << true;
    QTest::newRow("signed byte") << 0x80 << hex("FD") << "-3" << false;
}

void TestDataLog::formatting()
{
    QFETCH(int, type);
    QFETCH(QByteArray, value);
    QFETCH(QString, text);
    QFETCH(bool, severe);

    LogCapture capture;
    DataLog log;
    log.updateTypes(QByteArray(1, char(type)));
    log.updateValueData(value);
    QCOMPARE(log.formattedValues().value(0), text);
    QCOMPARE(!capture.messages(LogLevels::Severe).isEmpty(), severe);
}

void TestDataLog::valueBytesOneShort()
{
    LogCapture capture;
    DataLog log;
    log.updateTypes(hex("00 11 A0"));
    // The third value needs bytes 3 to 6 and the block ends at byte 5. It becomes 0 with a single
    // severe message, while the two values before it still decode.
    log.updateValueData(hex("05 00D7 FFFFFF"));
    QCOMPARE(log.formattedValues(), (QHash<int, QString>{{0, "5"}, {1, "21.5"}, {2, "0"}}));
    QCOMPARE(capture.messages(LogLevels::Severe).size(), 1);
}

void TestDataLog::emptyValuesGiveZero()
{
    LogCapture capture;
    DataLog log;
    log.updateTypes(hex("00 11"));
    // An empty block, unlike a truncated one, gives zeros without a severe message.
    log.updateValueData(QByteArray());
    QCOMPARE(log.formattedValues(), (QHash<int, QString>{{0, "0"}, {1, "0"}}));
    QVERIFY(capture.messages(LogLevels::Severe).isEmpty());
}

void TestDataLog::newTypesKeepOldTexts()
{
    DataLog log;
    log.updateTypes(hex("00 00 00"));
    log.updateValueData(hex("01 02 03"));
    log.updateTypes(hex("11"));
    QCOMPARE(log.positions(), (QList<int>{0, 2}));
    log.updateValueData(hex("0064"));
    // 0x0064 is 100, shown as 10. Only index 0 has a type now, so the texts 2 and 3 of the earlier
    // update stay in the hash.
    QCOMPARE(log.formattedValues(), (QHash<int, QString>{{0, "10"}, {1, "2"}, {2, "3"}}));
}

void TestDataLog::notAvailableValues()
{
    DataLog log;
    // An unsigned byte, a signed 16-bit value with two decimals, an unsigned 16-bit one with one.
    log.updateTypes(hex("009211"));
    log.updateValueData(hex("FF" "7FFF" "00D7"));
    QCOMPARE(log.formattedValues().value(0), NumberText::notAvailable());
    QCOMPARE(log.formattedValues().value(1), NumberText::notAvailable());
    QCOMPARE(log.formattedValues().value(2), QStringLiteral("21.5"));
    QVERIFY(!log.isAvailable(0) && !log.isAvailable(1) && log.isAvailable(2));
    QVERIFY(!log.values().contains(0) && !log.values().contains(1)); // no point on a chart
    // Back to values once the unit has them.
    log.updateValueData(hex("16" "FF37" "00D7"));
    QCOMPARE(log.formattedValues().value(0), QStringLiteral("22"));
    // 0xFF37 is -201 as a signed 16-bit number, so two decimals make it -2.01.
    QCOMPARE(log.formattedValues().value(1), QStringLiteral("-2.01"));
    QVERIFY(log.isAvailable(0) && log.isAvailable(1));
}

QTEST_GUILESS_MAIN(TestDataLog)
#include "tst_data_log.moc"
