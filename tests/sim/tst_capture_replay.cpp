#include "capture_replay.h"
#include "communication/capture/packet_log_writer.h"
#include "communication/dongle_frame.h"
#include "communication/rf_service.h"
#include "communication/serial/dongle_serial_port.h"
#include "communication/serial/serial_port_transport.h"
#include "service/product_service.h"
#include "support/await_task.h"
#include "virtual_dongle.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

// Capturing the radio traffic and playing a capture back: the tool's packet log of a discovery
// against the simulated units, read back line for line, replayed through a virtual dongle
// without units of its own, gives the tool the same units.
class TestCaptureReplay : public QObject
{
    Q_OBJECT

private slots:
    void readReportsBadLinesByNumber();
    void replayLeavesOutTheToolsPackets_data();
    void replayLeavesOutTheToolsPackets();
    void captureOfADiscoveryReplaysTheSameUnits();

private:
    struct Radio
    {
        std::unique_ptr<ProductService> products = std::make_unique<ProductService>();
        std::unique_ptr<RfService> rf;
    };
    static std::unique_ptr<Radio> connectTo(const QString &link);
    static void discover(RfService &rf);
    static void disconnect(std::unique_ptr<Radio> radio);
};

namespace {
const QString request
    = QStringLiteral("2024-05-01T10:00:00.000000 000 RQ --- 18:000730 32:155617 --:------ 2411 003 00002E");
const QString answer = QStringLiteral("2024-05-01T10:00:00.120000 045 RP --- 32:155617 18:000730 --:------ 2411 023 "
                                      "0000312E10000000B400000000000007080000001EA62C");
const QString report
    = QStringLiteral("2024-05-01T10:00:01.000000 060  I --- 32:155617 --:------ 32:155617 31D9 003 000A00");
// A wall display on the same air asks for a setting and writes one.
const QString displayRequest
    = QStringLiteral("2024-05-01T10:00:01.500000 052 RQ --- 37:171871 32:155617 --:------ 2411 003 00002E");
const QString displayWrite = QStringLiteral("2024-05-01T10:00:02.000000 052  W --- 37:171871 32:155617 --:------ "
                                            "2411 003 000031");
} // namespace

std::unique_ptr<TestCaptureReplay::Radio> TestCaptureReplay::connectTo(const QString &link)
{
    auto radio = std::make_unique<Radio>();
    radio->rf = std::make_unique<RfService>(
        [link](SerialParserOwner &owner) {
            return RfService::systemPort(owner, std::make_unique<ExplicitPortDirectory>(link));
        },
        *radio->products, [](std::shared_ptr<ProductInfo>) -> QCoro::Task<> { co_return; });
    if (!awaitTask(radio->rf->connect()))
        return nullptr;
    return radio;
}

void TestCaptureReplay::discover(RfService &rf)
{
    bool done = false;
    QVERIFY(rf.startDeviceDiscovery([&done] { done = true; }));
    QTRY_VERIFY_WITH_TIMEOUT(done, 15000);
}

void TestCaptureReplay::disconnect(std::unique_ptr<Radio> radio)
{
    radio->rf->destroy();
    // The dongle is told and the port closed once it has settled.
    QTRY_VERIFY_WITH_TIMEOUT(radio->rf->serialPort().state() == SerialConnectionState::closed, 5000);
}

void TestCaptureReplay::readReportsBadLinesByNumber()
{
    QByteArray text = (request + "\n# a comment\n" + answer + "\nnot a packet\n\n" + report + "\n").toUtf8();
    text.append("2024-05-01T10:00:02.000000 045 RP --- 32:155617\n");
    QBuffer file(&text);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const CaptureReplay::Capture capture = CaptureReplay::read(file);
    QCOMPARE(capture.entries.size(), 3);
    QCOMPARE(capture.problems.size(), 2);
    QVERIFY2(capture.problems[0].startsWith("line 4: "), qPrintable(capture.problems[0]));
    QVERIFY2(capture.problems[1].startsWith("line 7: "), qPrintable(capture.problems[1]));
}

void TestCaptureReplay::replayLeavesOutTheToolsPackets_data()
{
    QTest::addColumn<QString>("self"); // as given on the command line; empty: the first requester
    QTest::addColumn<QStringList>("played");
    // The first requester is the tool: its packets stay out; the unit's and the display's go.
    QTest::newRow("first requester") << QString() << QStringList {answer, report, displayRequest, displayWrite};
    QTest::newRow("named") << "37:171871" << QStringList {request, answer, report};
}

void TestCaptureReplay::replayLeavesOutTheToolsPackets()
{
    QFETCH(QString, self);
    QFETCH(QStringList, played);
    QList<PacketLogEntry> entries;
    for (const QString &line : {request, answer, report, displayRequest, displayWrite})
        entries.append(*PacketLogLine::parse(line));
    const std::optional<DeviceAddress> tool
        = self.isEmpty() ? CaptureReplay::capturingTool(entries) : PacketLogLine::addressFromText(self);
    QVERIFY(tool);
    QStringList lines;
    for (const PacketLogEntry &entry : CaptureReplay::unitPackets(entries, tool))
        lines.append(PacketLogLine::format(entry));
    QCOMPARE(lines, played);
}

void TestCaptureReplay::captureOfADiscoveryReplaysTheSameUnits()
{
    QTemporaryDir dir;
    const QString logPath = dir.filePath("capture.log");

    // Captured: a discovery against the simulated units, every packet to the log and to a list.
    QList<RadioPacketRecord> seen;
    QHash<qint64, std::pair<QString, int>> found; // address: name and signal strength
    {
        VirtualDongle dongle(SimulatedUnit::defaultUnits(), dir.filePath("dongle"), 5);
        QVERIFY(!dongle.plugIn().isEmpty());
        std::unique_ptr<Radio> radio = connectTo(dir.filePath("dongle"));
        QVERIFY(radio);
        PacketLogWriter writer(logPath, radio->rf->serialPort().packetTap());
        QVERIFY(writer.isOpen());
        connect(&radio->rf->serialPort().packetTap(), &PacketTap::packet, this,
            [&seen](const RadioPacketRecord &record) { seen.append(record); });
        discover(*radio->rf);
        for (const auto &product : radio->rf->products())
            found.insert(product->address().address(), {product->description().get(), product->rssiLevel()});
        QCOMPARE(found.size(), SimulatedUnit::defaultUnits().size());
        disconnect(std::move(radio));
    }
    QVERIFY(std::any_of(seen.begin(), seen.end(),
        [](const RadioPacketRecord &r) { return r.direction == RadioPacketRecord::Direction::sent; }));
    // The dongle hands some packets over twice: they are in the log too, marked in the tap.
    QVERIFY(std::any_of(seen.begin(), seen.end(), [](const RadioPacketRecord &r) { return r.duplicate; }));

    // Read back: one line per packet, each as it was written.
    QFile file(logPath);
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), seen.size());
    QList<PacketLogEntry> entries;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString error;
        const std::optional<PacketLogEntry> entry = PacketLogLine::parse(lines[i], &error);
        QVERIFY2(entry, qPrintable(lines[i] + ": " + error));
        QCOMPARE(PacketLogLine::format(*entry), lines[i]);
        Ramses2RFPacket packet = entry->packet;
        QCOMPARE(packet.getPacket(), seen[i].bytes);
        entries.append(*entry);
    }

    // Replayed through a dongle without units: the tool hears the same units, as strong.
    VirtualDongle replaying({}, dir.filePath("replay"), 5);
    QVERIFY(!replaying.plugIn().isEmpty());
    CaptureReplay replay(replaying, entries, CaptureReplay::capturingTool(entries), 1.0);
    connect(&replaying, &VirtualDongle::frameReceived, &replay, [&replay](int command) {
        if (command == DongleFrame::Command::radioPacket)
            replay.start();
    });
    std::unique_ptr<Radio> radio = connectTo(dir.filePath("replay"));
    QVERIFY(radio);
    discover(*radio->rf);
    QHash<qint64, std::pair<QString, int>> replayed;
    for (const auto &product : radio->rf->products())
        replayed.insert(product->address().address(), {product->description().get(), product->rssiLevel()});
    QCOMPARE(replayed, found);
    disconnect(std::move(radio));
}

QTEST_GUILESS_MAIN(TestCaptureReplay)
#include "tst_capture_replay.moc"
