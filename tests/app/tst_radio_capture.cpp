#include "capture_replay.h"
#include "communication/dongle_frame.h"
#include "interface/partials/floating_action_button.h"
#include "interface/screens/discovery/discovered_devices_page.h"
#include "interface/screens/monitor/radio_monitor_page.h"
#include "service/monitor/radio_monitor_model.h"
#include "support/sim_app_test.h"

#include <QTableView>

// The whole tool against the simulated units with --packet-log, then against a dongle that only
// replays that capture: the same units are found, and the radio monitor shows every packet of
// the units that the replay delivered, decoded.
class TestRadioCapture : public SimAppTest
{
    Q_OBJECT

private slots:
    void initTestCase() { synchronizeCatalog(); }
    void cleanup()
    {
        stopAndForget();
        _makeDongle = {};
        _packetLogPath.clear();
    }
    void captureReplaysToTheSameUnitsAndRows();

private:
    DiscoveredDevicesPage *discover();
    RadioMonitorModel &monitor() { return _services->radioMonitor(); }
    // The packets of the units in the monitor, each as its capture line.
    QStringList receivedLines();
};

DiscoveredDevicesPage *TestRadioCapture::discover()
{
    top<ConnectedDevicesPage>()->floatingButton()->click();
    auto *page = top<DiscoveredDevicesPage>();
    if (!page)
        return nullptr;
    // The page runs a discovery when it is first shown.
    QPointer<DiscoveredDevicesPage> guard(page);
    if (!QTest::qWaitFor([guard] { return guard && guard->isRotating(); }, 3000)
        || !QTest::qWaitFor([guard] { return !guard || !guard->isRotating(); }, 15000))
        return nullptr;
    return guard;
}

QStringList TestRadioCapture::receivedLines()
{
    monitor().flush();
    QStringList lines;
    for (int row = 0; row < monitor().rowCount(); ++row) {
        if (monitor().record(row).direction == RadioPacketRecord::Direction::received
            && !monitor().record(row).duplicate)
            lines.append(PacketLogLine::format(monitor().entry(row)).section(' ', 1));
    }
    return lines;
}

void TestRadioCapture::captureReplaysToTheSameUnitsAndRows()
{
    QTemporaryDir captures;
    _packetLogPath = captures.filePath("capture.log");

    // Captured: a discovery, then the dashboard of one unit polling its settings and values.
    startOnFreshCopy();
    DiscoveredDevicesPage *page = discover();
    QVERIFY(page);
    const QStringList found = identifiersOf(page->tiles());
    QCOMPARE(found.size(), 5);
    backToConnectedPage();
    QVERIFY(open({"1A2B3C"}));
    const auto heard = [this](int messageClass) {
        monitor().flush();
        for (int row = 0; row < monitor().rowCount(); ++row) {
            if (monitor().index(row, 0).data(RadioMonitorModel::classRole).toInt() == messageClass
                && monitor().record(row).direction == RadioPacketRecord::Direction::received)
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(heard(0x2411) && heard(0x2401), 20000);
    stopApplication();

    QFile file(_packetLogPath);
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const CaptureReplay::Capture capture = CaptureReplay::read(file);
    QCOMPARE(capture.problems, QStringList());
    const QList<PacketLogEntry> unitPackets = CaptureReplay::unitPackets(capture.entries);
    QVERIFY(unitPackets.size() > 10);
    QStringList expected; // without the time: the replay's clock is its own
    for (const PacketLogEntry &entry : unitPackets)
        expected.append(PacketLogLine::format(entry).section(' ', 1));

    // Replayed, three times as fast, by a dongle without units of its own.
    _packetLogPath.clear();
    std::unique_ptr<CaptureReplay> replay;
    bool replayed = false;
    _makeDongle = [&](const QString &link) {
        auto dongle = std::make_unique<VirtualDongle>(QList<SimulatedUnit> {}, link, 3);
        replay = std::make_unique<CaptureReplay>(*dongle, capture.entries, 3.0);
        connect(dongle.get(), &VirtualDongle::frameReceived, replay.get(), [raw = replay.get()](int command) {
            if (command == DongleFrame::Command::radioPacket)
                raw->start();
        });
        connect(replay.get(), &CaptureReplay::finished, this, [&replayed] { replayed = true; });
        return dongle;
    };
    startOnFreshCopy();
    page = discover();
    QVERIFY(page);
    QCOMPARE(identifiersOf(page->tiles()), found);

    QTest::keyClick(_app.get(), Qt::Key_M, Qt::ControlModifier);
    QTRY_VERIFY(top<RadioMonitorPage>());
    QTRY_VERIFY_WITH_TIMEOUT(replayed, 60000);
    QTRY_COMPARE(receivedLines(), expected);
    // A setting answer of the capture, decoded in its row.
    bool decoded = false;
    for (int row = 0; row < monitor().rowCount() && !decoded; ++row) {
        decoded = monitor().index(row, RadioMonitorModel::summary).data().toString().startsWith("index ")
            && monitor().index(row, RadioMonitorModel::verb).data().toString() == "RP";
    }
    QVERIFY(decoded);
    stopApplication();
    replay.reset();
    _makeDongle = {};
}

QTEST_MAIN(TestRadioCapture)
#include "tst_radio_capture.moc"
