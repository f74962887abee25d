/*
 * Runs the main window on a port without a dongle and follows the command queue as the window is
 * minimised and restored. The queue's state and the captured log are the evidence that the window
 * change reached it.
 */
#include "communication/rf_service.h"
#include "interface/tervane_app.h"
#include "interface/tervane_application.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/ui_fixture.h"

#include <QTest>

// Minimising the window stops the command queue; restoring it starts the queue again.
class TestLifecycle : public QObject
{
    Q_OBJECT

private slots:
    void minimiseAndRestore();
};

void TestLifecycle::minimiseAndRestore()
{
    QTemporaryDir dataDir;
    AppOptions options = AppOptions::defaults();
    options.dataDir = dataDir.path();
    AppServices services(options, noDongle());
    TervaneApp app(services);
    app.showNormal();
    AbstractSerialPort &port = services.rf().serialPort();
    RfCommandQueue &queue = port.commandQueue();
    // Started by hand: if the queue were idle already, the check after minimising would pass
    // without anything having stopped it.
    queue.start();

    LogCapture capture;
    app.showMinimized();
    QTRY_VERIFY(!queue.isRunning());
    QVERIFY(capture.contains(LogLevels::Finest, "AppLifecycleState: AppLifecycleState.hidden"));

    // Requests made meanwhile are discarded, not kept for later.
    Ramses2RFPacket packet = Ramses2RFPacket::createReadRequest(0x2411);
    packet.setAddressPhysical(port.ownAddress(), DeviceAddress(0x1A2B3C));
    // The stopped queue fails the request at once with an exception, so the caller is not left
    // waiting.
    QVERIFY_THROWS_EXCEPTION(CommandQueueStopped, awaitTask(port.sendRamsesMessage(packet, "SettingRead-T1")));

    app.showNormal();
    QTRY_VERIFY(queue.isRunning());
    QVERIFY(capture.contains(LogLevels::Finest, "AppLifecycleState: AppLifecycleState.resumed"));
    // Zero shows that the request refused above did not come back with the restart.
    QCOMPARE(queue.waitingCount(), 0);
}

int main(int argc, char *argv[])
{
    TervaneApplication app(argc, argv);
    TestLifecycle test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lifecycle.moc"
