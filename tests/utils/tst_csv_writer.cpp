/*
 * Checks how one value is turned into a cell and how whole rows reach a device. The table feeds
 * fields(), which compares the result of CsvWriter::field with the expected cell. The last test
 * writes two rows into a memory buffer and compares the raw bytes, where the byte order mark and
 * the CR LF row ends can be seen.
 */
#include "utils/csv_writer.h"

#include <QBuffer>
#include <QTest>

// Recorded values as a spreadsheet opens them: RFC 4180 quoting, CR LF, UTF-8 with a BOM.
class TestCsvWriter : public QObject
{
    Q_OBJECT

private slots:
    void fields_data();
    void fields();
    void fileStartsWithOneByteOrderMark();
};

void TestCsvWriter::fields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain") << "21.5"
                           << "21.5";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("spaces kept, not quoted") << " a b "
                                             << " a b ";
    QTest::newRow("comma") << "Supply, fan"
                           << "\"Supply, fan\"";
    QTest::newRow("quote doubled") << "6\" duct"
                                   << "\"6\"\" duct\"";
    QTest::newRow("line break") << "two\nlines"
                                << "\"two\nlines\"";
    QTest::newRow("carriage return") << "a\rb"
                                     << "\"a\rb\"";
    QTest::newRow("non-ASCII as is") << "Temperatur (°C)"
                                     << "Temperatur (°C)";
    // Catalog names and units reach the header: none may run as a spreadsheet formula.
    QTest::newRow("formula") << "=HYPERLINK(\"http://x.example\",\"CO2\")"
                             << "\"'=HYPERLINK(\"\"http://x.example\"\",\"\"CO2\"\")\"";
    // A cell that gets the apostrophe is quoted as well, even when nothing else in it asks for
    // quotes: +1+cmd is written as "'+1+cmd".
    QTest::newRow("plus") << "+1+cmd" << "\"'+1+cmd\"";
    QTest::newRow("minus text") << "-2+3" << "\"'-2+3\"";
    QTest::newRow("at") << "@SUM(A1)" << "\"'@SUM(A1)\"";
    QTest::newRow("tab") << "\t=1" << "\"'\t=1\"";
    QTest::newRow("carriage return first") << "\r=1" << "\"'\r=1\"";
    // The leading sign alone does not decide. -5.2 reads as a number and stays bare, while -2+3
    // above starts the same way and gets the apostrophe.
    QTest::newRow("negative number stays a number") << "-5.2" << "-5.2";
    QTest::newRow("signed number stays a number") << "+40" << "+40";
    QTest::newRow("equals sign inside") << "a=b" << "a=b";
}

void TestCsvWriter::fields()
{
    QFETCH(QString, text);
    QFETCH(QString, written);
    QCOMPARE(CsvWriter::field(text), written);
}

void TestCsvWriter::fileStartsWithOneByteOrderMark()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    CsvWriter csv(buffer);
    QVERIFY(csv.writeRow({"time", "Supply temperature (°C)", "Fan, speed (%)"}));
    QVERIFY(csv.writeRow({"2026-12-15T10:30:00", "21.5", "40"}));
    // The literal is split after \xB0 because a hex escape takes in all hex digits that follow,
    // and the C of °C is one.
    QCOMPARE(bytes,
        QByteArray("\xEF\xBB\xBFtime,Supply temperature (\xC2\xB0"
                   "C),\"Fan, speed (%)\"\r\n2026-12-15T10:30:00,21.5,40\r\n"));
}

QTEST_GUILESS_MAIN(TestCsvWriter)
#include "tst_csv_writer.moc"
