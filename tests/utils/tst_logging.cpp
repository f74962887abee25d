/*
 * Checks the logger from the call that makes a record to the listener that receives it, along with
 * the text forms of records and bytes. Listeners and the root level are shared by all loggers of
 * the process, so a test that changes them by hand also puts them back. The later tests send Qt's
 * own messages and an exception from a detached coroutine down the same path.
 */
#include "support/log_capture.h"
#include "utils/detached_task.h"
#include "utils/logging.h"

#include <QCoroTimer>
#include <QTest>

#include <stdexcept>

class TestLogging : public QObject
{
    Q_OBJECT

private slots:
    void rootLevelFiltersRecords_data();
    void rootLevelFiltersRecords();
    void recordCarriesLoggerNameAndMessage();
    void consoleLineFormat();
    void hexBytesFormat_data();
    void hexBytesFormat();
    void qtMessagesGoThroughTheLogger();
    void removedListenerHearsNothing();
    void detachedTaskErrorIsLoggedSevere();
};

void TestLogging::rootLevelFiltersRecords_data()
{
    QTest::addColumn<int>("rootLevel");
    QTest::addColumn<int>("recordLevel");
    QTest::addColumn<bool>("delivered");

    // The numbers alone decide: a record is delivered when its level is at least that of the root.
    // A root of 500 drops 400 and keeps 500 itself.
    QTest::newRow("FINE root drops FINEST") << 500 << 300 << false;
    QTest::newRow("FINE root drops FINER") << 500 << 400 << false;
    QTest::newRow("FINE root keeps FINE") << 500 << 500 << true;
    QTest::newRow("FINE root keeps SEVERE") << 500 << 1000 << true;
    QTest::newRow("WARNING root drops INFO") << 900 << 800 << false;
    QTest::newRow("FINEST root keeps FINEST") << 300 << 300 << true;
}

void TestLogging::rootLevelFiltersRecords()
{
    QFETCH(int, rootLevel);
    QFETCH(int, recordLevel);
    QFETCH(bool, delivered);

    QList<LogRecord> seen;
    const int id = Logger::addListener([&](const LogRecord &r) { seen.append(r); });
    const LogLevel previous = Logger::rootLevel();
    Logger::setRootLevel({"ROOT", rootLevel});
    Logger(QStringLiteral("Test")).log({"LEVEL", recordLevel}, QStringLiteral("hello"));
    // The old level and the listener list are restored before the comparison, because a failing
    // QCOMPARE returns at once. The listener also refers to the local list, which is gone when
    // this function ends.
    Logger::setRootLevel(previous);
    Logger::removeListener(id);

    QCOMPARE(seen.size(), delivered ? 1 : 0);
}

void TestLogging::recordCarriesLoggerNameAndMessage()
{
    LogCapture capture;
    Logger(QStringLiteral("RfService")).warning(QStringLiteral("[1A2B3C] no answer"));
    QCOMPARE(capture.records().size(), 1);
    const LogRecord &record = capture.records().constFirst();
    QCOMPARE(record.loggerName, QStringLiteral("RfService"));
    QCOMPARE(record.message, QStringLiteral("[1A2B3C] no answer"));
    QCOMPARE(record.level.value, 900);
    QCOMPARE(QString::fromLatin1(record.level.name), QStringLiteral("WARNING"));

    // A message that ends in line breaks is still one line; breaks inside it stay.
    Logger(QStringLiteral("RfService")).fine(QStringLiteral("Setting[3]  21.5;\nnext; \r\n\n"));
    // Only the line breaks at the end are cut. The space before them stays, so the message ends in
    // "next; ".
    QCOMPARE(capture.records().constLast().message, QStringLiteral("Setting[3]  21.5;\nnext; "));
}

void TestLogging::consoleLineFormat()
{
    const LogRecord record{LogLevels::Severe, QStringLiteral("StoreService"), QStringLiteral("open failed"),
                           QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 89))};
    // The logger's name is not part of the line, and the 89 milliseconds are padded to three
    // digits, .089.
    QCOMPARE(formatLogRecord(record), QStringLiteral("SEVERE: 2026-03-04T05:06:07.089: open failed"));
}

void TestLogging::hexBytesFormat_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("one byte") << QByteArray::fromHex("0a") << QStringLiteral("0a");
    QTest::newRow("frame") << QByteArray::fromHex("10020000941003") << QStringLiteral("10 02 00 00 94 10 03");
    QTest::newRow("high bytes lower case") << QByteArray::fromHex("FFAB00") << QStringLiteral("ff ab 00");
}

void TestLogging::hexBytesFormat()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(hexBytes(bytes), text);
}

void TestLogging::qtMessagesGoThroughTheLogger()
{
    // The setup has to come before qWarning; the message then arrives as a record under the logger
    // name Qt.
    setUpLogging();
    LogCapture capture;
    qWarning("framework complaint");
    QVERIFY(capture.containsPrefix(LogLevels::Warning, QStringLiteral("framework complaint")));
    QCOMPARE(capture.records().constLast().loggerName, QStringLiteral("Qt"));
}

void TestLogging::removedListenerHearsNothing()
{
    int calls = 0;
    const int id = Logger::addListener([&](const LogRecord &) { ++calls; });
    Logger(QStringLiteral("Test")).severe(QStringLiteral("one"));
    Logger::removeListener(id);
    Logger(QStringLiteral("Test")).severe(QStringLiteral("two"));
    QCOMPARE(calls, 1);
}

void TestLogging::detachedTaskErrorIsLoggedSevere()
{
    LogCapture capture;
    bool resumed = false;
    // The flag is a parameter, not a capture: captures die with the closure at the first co_await.
    runDetached([](bool *done) -> QCoro::Task<> {
        // The sleep suspends the task, so the exception is thrown when the event loop resumes it
        // and not during the first call.
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        *done = true;
        throw std::runtime_error("poll failed");
    }(&resumed));
    // Runs the event loop until the flag is set. The throw follows the flag without another
    // suspension.
    QTRY_VERIFY(resumed);
    QVERIFY(capture.contains(LogLevels::Severe, QStringLiteral("Uncaught error: poll failed")));
}

QTEST_GUILESS_MAIN(TestLogging)
#include "tst_logging.moc"
