#include "utils/termination_signals.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <cstring>
#include <unistd.h>

// A request to end reaches the event loop; a process whose loop never answers it still ends.
// Each case runs in a child process of this program, started with the case's word.
class TestTerminationSignals : public QObject
{
    Q_OBJECT

private slots:
    void requestToEnd_data();
    void requestToEnd();
};

void TestTerminationSignals::requestToEnd_data()
{
    QTest::addColumn<QString>("child");
    QTest::addColumn<QProcess::ExitStatus>("status");
    QTest::addColumn<int>("code"); // the exit code, or the signal that ended the child
    QTest::addColumn<QByteArray>("said");

    QTest::newRow("loop answers") << "answering" << QProcess::NormalExit << 0 << QByteArray("asked to end 15\n");
    QTest::newRow("loop stuck") << "stuck" << QProcess::CrashExit << int(SIGTERM)
                                << QByteArray("Asked to end, the tool did not end in time; it stops now.\n");
}

void TestTerminationSignals::requestToEnd()
{
    QFETCH(QString, child);
    QFETCH(QProcess::ExitStatus, status);
    QFETCH(int, code);
    QFETCH(QByteArray, said);

    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), {child});
    QVERIFY(process.waitForStarted());
    QVERIFY(process.waitForReadyRead(10000));
    QCOMPARE(process.readAllStandardOutput(), QByteArray("ready\n"));
    QVERIFY(::kill(pid_t(process.processId()), SIGTERM) == 0);
    QVERIFY(process.waitForFinished(int(TerminationSignals::unansweredSeconds) * 1000 + 10000));
    QCOMPARE(process.exitStatus(), status);
    QCOMPARE(process.exitCode(), code);
    const QByteArray output = process.readAllStandardOutput() + process.readAllStandardError();
    QVERIFY2(output.contains(said), output.constData());
}

namespace {

int runChild(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    TerminationSignals termination;
    const bool stuck = std::strcmp(argv[1], "stuck") == 0;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &app, [](int signal) {
        std::printf("asked to end %d\n", signal);
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    std::printf("ready\n");
    std::fflush(stdout);
    if (stuck) {
        // The event loop never runs again, as in a read that never returns.
        for (;;)
            ::pause();
    }
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 2 && (std::strcmp(argv[1], "stuck") == 0 || std::strcmp(argv[1], "answering") == 0))
        return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestTerminationSignals test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_termination_signals.moc"
