/*
 * Follows a CSV recording of a unit's values from its start to the different ways it ends. Each
 * refresh puts the same bytes into the product's data log, and a running recorder answers with one
 * row in the file. When it cannot go on, it emits failed once with a reason and stops recording.
 * The file is then read back to see that it holds a title row and whole value rows only.
 */
#include "models/data_log.h"
#include "models/product_info.h"
#include "service/trends/actual_data_recorder.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#include <unistd.h>
#endif

// A recording of a unit's actual data: what reaches the file, and how it ends when the file
// cannot take more.
class TestActualDataRecorder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void formulaLookingTitlesStayText();
    void removedFileStopsWithItsReason();
    void fullDiskStopsOnAWholeRow();

private:
    // One refresh of the unit's values: a temperature of -5.2 and a fan speed of 40.
    void refresh();
    static QList<QByteArray> lines(const QString &path);

    std::shared_ptr<ProductInfo> _product;
};

void TestActualDataRecorder::init()
{
    _product = std::make_shared<ProductInfo>(DeviceAddress(0x1A2B3C), 0x11, 18, 4, 3,
                                             LocalizedString::fromString(QStringLiteral("Unit")), -50, std::nullopt);
    // Type 0x91: a signed 16-bit value in tenths; type 0x00: one byte as it is.
    _product->dataLog().updateTypes(QByteArray::fromHex("9100"));
}

// 0xFFCC is -52 as a signed 16-bit number, so -5.2 in tenths, and 0x28 is 40.
void TestActualDataRecorder::refresh()
{
    _product->dataLog().updateValueData(QByteArray::fromHex("FFCC28"));
}

// Gives the rows without their line ends. A file that cannot be opened gives no rows, and one that
// stops inside a row gives a single line saying so, which then shows up in the failed comparison.
QList<QByteArray> TestActualDataRecorder::lines(const QString &path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = in.readAll();
    if (!bytes.endsWith("\r\n"))
        return {"(the file does not end on a whole row)"};
    // The last line end is cut off first, since splitting would otherwise add an empty row.
    QList<QByteArray> split = bytes.chopped(2).split('\n');
    for (QByteArray &line : split)
        line.chop(line.endsWith('\r') ? 1 : 0);
    return split;
}

void TestActualDataRecorder::formulaLookingTitlesStayText()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("values.csv"));
    // A title comes from the catalog: a backend could make it a spreadsheet formula.
    ActualDataRecorder recorder(_product, {{0, QStringLiteral("=HYPERLINK(\"http://x.example\")")}, {1, QStringLiteral("Fan (%)")}});
    QVERIFY(recorder.start(path));
    refresh();
    refresh();
    recorder.stop();

    const QList<QByteArray> rows = lines(path);
    // One title row and one row for each of the two refreshes; rowCount() below leaves the title
    // row out.
    QCOMPARE(rows.size(), 3);
    // The file starts with a UTF-8 byte order mark. The leading apostrophe makes a spreadsheet
    // take the title as text, and because the title contains quotes it is quoted as a whole with
    // the inner ones doubled. "Fan (%)" needs neither.
    QCOMPARE(rows[0], QByteArray("\xEF\xBB\xBFTime,\"'=HYPERLINK(\"\"http://x.example\"\")\",Fan (%)"));
    // The values stay numbers, a negative one too.
    QVERIFY2(rows[1].endsWith(",-5.2,40"), rows[1].constData());
    QCOMPARE(recorder.rowCount(), 2);
}

void TestActualDataRecorder::removedFileStopsWithItsReason()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("values.csv"));
    ActualDataRecorder recorder(_product, {{0, QStringLiteral("Outdoor (°C)")}});
    QSignalSpy failed(&recorder, &ActualDataRecorder::failed);
    QVERIFY(recorder.start(path));
    refresh();
    // On Unix an open file follows the rename and could still be written to, so the recorder has
    // to notice that its path is gone.
    QVERIFY(QFile::rename(path, dir.filePath(QStringLiteral("moved.csv"))));
    refresh();

    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().first().toString(), QStringLiteral("the file was removed or moved"));
    QVERIFY(!recorder.isRecording());
    QCOMPARE(recorder.rowCount(), 1);
    // The title row and the one row from before the move; the second refresh added nothing.
    QCOMPARE(lines(dir.filePath(QStringLiteral("moved.csv"))).size(), 2);
}

void TestActualDataRecorder::fullDiskStopsOnAWholeRow()
{
#ifdef Q_OS_LINUX
    if (::geteuid() != 0)
        QSKIP("needs root to mount a small file system");
    QTemporaryDir dir;
    const QByteArray mountPoint = QFile::encodeName(dir.path());
    if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=8k") != 0)
        QSKIP("no tmpfs could be mounted here");
    // Declared after dir and so run before it is removed. MNT_DETACH takes the mount away even
    // while something on it is in use.
    const auto unmount = qScopeGuard([&] { ::umount2(mountPoint.constData(), MNT_DETACH); });

    const QString path = dir.filePath(QStringLiteral("values.csv"));
    ActualDataRecorder recorder(_product, {{0, QStringLiteral("Outdoor (°C)")}, {1, QStringLiteral("Fan (%)")}});
    QSignalSpy failed(&recorder, &ActualDataRecorder::failed);
    QVERIFY(recorder.start(path));
    // Normally ends when the recorder stops by itself; the limit of 1000 keeps the test finite if
    // it never does.
    for (int refreshes = 0; refreshes < 1000 && recorder.isRecording(); ++refreshes)
        refresh();

    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().first().toString(), QStringLiteral("the disk is full"));
    const QList<QByteArray> rows = lines(path);
    // Every counted row is in the file and no other: the row that no longer fitted is neither
    // counted nor left in part.
    QCOMPARE(rows.size(), recorder.rowCount() + 1);
    // Time and two values make three fields, so two commas.
    for (const QByteArray &row : rows.mid(1))
        QCOMPARE(row.count(','), 2);
#else
    QSKIP("mounts a small file system as Linux does");
#endif
}

QTEST_GUILESS_MAIN(TestActualDataRecorder)
#include "tst_actual_data_recorder.moc"
