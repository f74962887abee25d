/*
 * Throws from a timer callback inside a running TervaneApplication and checks both that the
 * message is logged as severe and that a later timer still fires.
 */
#include "interface/tervane_application.h"
#include "support/log_capture.h"

#include <QTest>
#include <QTimer>

#include <stdexcept>

// An exception escaping an event handler is logged and swallowed; the event loop goes on.
class TestErrorHooks : public QObject
{
    Q_OBJECT

private slots:
    void exceptionInTimerIsLoggedAndSwallowed();
};

void TestErrorHooks::exceptionInTimerIsLoggedAndSwallowed()
{
    LogCapture capture;
    bool laterTimerRan = false;
    QTimer::singleShot(0, qApp, [] { throw std::runtime_error("tile refresh failed"); });
    // Due after the throwing timer, so its flag shows that the loop outlived the exception.
    QTimer::singleShot(5, qApp, [&] { laterTimerRan = true; });
    QTRY_VERIFY(laterTimerRan);
    QVERIFY(capture.contains(LogLevels::Severe, QStringLiteral("Uncaught error: tile refresh failed")));
}

int main(int argc, char *argv[])
{
    TervaneApplication app(argc, argv);
    TestErrorHooks test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_error_hooks.moc"
