#include "capture_replay.h"
#include "communication/dongle_frame.h"
#include "interface/partials/floating_action_button.h"
#include "interface/screens/discovery/discovered_devices_page.h"
#include "interface/screens/monitor/radio_monitor_page.h"
#include "service/monitor/radio_monitor_model.h"
#include "support/sim_app_test.h"

#include <QBuffer>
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
    // Starts the tool against a dongle that only plays the capture back: the same units are
    // found, and the monitor shows each packet the capturing tool did not send.
    void replays(const CaptureReplay::Capture &capture, const QStringList &found);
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
    const QByteArray written = file.readAll();
    QBuffer ours;
    ours.setData(written);
    QVERIFY(ours.open(QIODevice::ReadOnly));
    const CaptureReplay::Capture capture = CaptureReplay::read(ours);
    QCOMPARE(capture.problems, QStringList());
    replays(capture, found);
    if (QTest::currentTestFailed())
        return;

    // The same capture as other tools write it: a space before the time, no signal strength on
    // the packets other than identifications (their strength orders the found units), a note.
    QByteArray theirs;
    int number = 0;
    for (QByteArray line : written.split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        line[10] = ' ';
        if (!line.contains(" 10E0 ") && ++number % 2 == 0)
            line.replace(27, 3, "...");
        theirs += line + "  # a note\n";
    }
    QBuffer community;
    community.setData(theirs);
    QVERIFY(community.open(QIODevice::ReadOnly));
    const CaptureReplay::Capture read = CaptureReplay::read(community);
    QCOMPARE(read.problems, QStringList());
    QCOMPARE(read.entries.size(), capture.entries.size());
    replays(read, found);
}

void TestRadioCapture::replays(const CaptureReplay::Capture &capture, const QStringList &found)
{
    const std::optional<DeviceAddress> tool = CaptureReplay::capturingTool(capture.entries);
    const QList<PacketLogEntry> unitPackets = CaptureReplay::unitPackets(capture.entries, tool);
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
        replay = std::make_unique<CaptureReplay>(*dongle, capture.entries, tool, 3.0);
        connect(dongle.get(), &VirtualDongle::frameReceived, replay.get(), [raw = replay.get()](int command) {
            if (command == DongleFrame::Command::radioPacket)
                raw->start();
        });
        connect(replay.get(), &CaptureReplay::finished, this, [&replayed] { replayed = true; });
        return dongle;
    };
    startOnFreshCopy();
    DiscoveredDevicesPage *page = discover();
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
