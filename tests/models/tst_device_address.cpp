/*
 * Checks a three-byte device address: reading it from a buffer, writing it as hex text, taking out
 * single bytes, comparing it and using it as a hash key. The tests share no state, and identifier
 * runs once for each row that identifier_data adds.
 */
#include "models/device_address.h"

#include <QHash>
#include <QTest>

#include <stdexcept>
#include <unordered_map>

class TestDeviceAddress : public QObject
{
    Q_OBJECT

private slots:
    void fromBytes();
    void fromBytesOutsideBufferThrows();
    void identifier_data();
    void identifier();
    void getIndex();
    void broadcastAndEquality();
    void usableAsKey();
};

void TestDeviceAddress::fromBytes()
{
    const QByteArray bytes = QByteArray::fromHex("ff123456ff");
    QCOMPARE(DeviceAddress::fromBytes(bytes, 1).address(), 0x123456);
    // Offset 2 is the last that fits: the bytes 34 56 FF end exactly at the end of the buffer. The
    // first byte read is the most significant.
    QCOMPARE(DeviceAddress::fromBytes(bytes, 2).address(), 0x3456FF);
}

void TestDeviceAddress::fromBytesOutsideBufferThrows()
{
    const QByteArray bytes = QByteArray::fromHex("123456");
    // Offset 1 would need a fourth byte from a three-byte buffer, so it throws instead of giving a
    // shortened address.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, DeviceAddress::fromBytes(bytes, 1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, DeviceAddress::fromBytes(bytes, -1));
}

void TestDeviceAddress::identifier_data()
{
    QTest::addColumn<qint64>("address");
    QTest::addColumn<QString>("text");

    // Qt Test wants the exact column type in each row, so a plain int literal has to be cast to
    // qint64.
    QTest::newRow("one") << qint64(1) << QStringLiteral("1");
    QTest::newRow("leading zeros dropped") << qint64(0x00ABCD) << QStringLiteral("ABCD");
    QTest::newRow("upper case") << qint64(0x1A2B3C) << QStringLiteral("1A2B3C");
    QTest::newRow("broadcast") << qint64(0xFFFFFF) << QStringLiteral("FFFFFF");
    QTest::newRow("zero") << qint64(0) << QStringLiteral("0");
}

void TestDeviceAddress::identifier()
{
    QFETCH(qint64, address);
    QFETCH(QString, text);
    QCOMPARE(DeviceAddress(address).identifier(), text);
    QCOMPARE(DeviceAddress(address).lowerHex(), text.toLower());
}

void TestDeviceAddress::getIndex()
{
    const DeviceAddress address(0x123456);
    QCOMPARE(address.getIndex(0), 0x12);
    QCOMPARE(address.getIndex(1), 0x34);
    QCOMPARE(address.getIndex(2), 0x56);
    for (int bad : {3, -1}) {
        try {
            address.getIndex(bad);
            // QFAIL leaves the slot, so a call that returns normally cannot pass.
            QFAIL("getIndex accepted an index outside 0-2");
        } catch (const std::out_of_range &error) {
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Index out of range (0-2)"));
        }
    }
}

void TestDeviceAddress::broadcastAndEquality()
{
    QCOMPARE(DeviceAddress::broadCast().address(), 16777215);
    QCOMPARE(DeviceAddress(0xFFFFFF), DeviceAddress::broadCast());
    QVERIFY(DeviceAddress(0x14A1B2) != DeviceAddress(0x14A1B3));
}

void TestDeviceAddress::usableAsKey()
{
    QHash<DeviceAddress, QString> qtMap;
    qtMap.insert(DeviceAddress(0x1A2B3C), QStringLiteral("a"));
    qtMap.insert(DeviceAddress(0xABCD), QStringLiteral("b"));
    qtMap.insert(DeviceAddress(0x1A2B3C), QStringLiteral("c"));
    QCOMPARE(qtMap.size(), 2);
    // The second insert for 1A2B3C replaced "a" with "c". The lookup key is read from bytes, so it
    // is found only if equal addresses hash alike however they were made.
    QCOMPARE(qtMap.value(DeviceAddress::fromBytes(QByteArray::fromHex("1a2b3c"), 0)), QStringLiteral("c"));

    std::unordered_map<DeviceAddress, int> stdMap;
    stdMap[DeviceAddress(0xABCD)] = 1;
    // Finds the entry made just before through std::hash and equality, so the count becomes 2 and
    // the map keeps one entry.
    stdMap[DeviceAddress(0xABCD)] += 1;
    QCOMPARE(stdMap.size(), size_t(1));
    QCOMPARE(stdMap.at(DeviceAddress(0xABCD)), 2);
}

QTEST_GUILESS_MAIN(TestDeviceAddress)
#include "tst_device_address.moc"
