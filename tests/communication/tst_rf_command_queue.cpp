/*
 * Checks how the RfCommandQueue of a serial port accepts, merges, spaces, drops and sends
 * commands, with a RecordingSerialPort keeping the frames and the time each was sent. A test
 * starts the queue, hands it commands through addAndWait() and awaits the bool that each caller
 * gets, while the event loop lets the queue work. start() has to come before the first command,
 * since a queue that is not running refuses it with CommandQueueStopped. Merging needs commands
 * that wait at the same time, which sendTogether() arranges by adding all of them before it awaits
 * the first.
 */
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/recording_serial_port.h"
#include "communication/dongle_frame_decoder.h"

#include <QTest>

class TestRfCommandQueue : public QObject
{
    Q_OBJECT

private slots:
    void merging_data();
    void merging();
    void mergedCallerGetsTheFirstResult();
    void mergedWriteSendsTheNewerValue();
    void tenCommandsGoOutInOrderSpacedApart();
    void stopDuringAPassStillSendsWhatWaits();
    void discardedWhileStopped();
    void failingCallbackDoesNotStopTheOthers();
    void idleQueueArmsNoTimerAndWakesOnAdd();
    void readNoLongerWantedIsDropped_data();
    void readNoLongerWantedIsDropped();
};

namespace {

// The index becomes the last payload byte, so a sent frame shows which command it came from. The
// packet is a read request whatever the description says.
std::shared_ptr<SendRamses2PacketCommand> command(const QString &description, qint64 addressee, int index = 0)
{
    Ramses2RFPacket packet = Ramses2RFPacket::createReadRequest(0x2411);
    packet.setAddressPhysical(DeviceAddress(0x14A1B2), DeviceAddress(addressee));
    packet.addData(QByteArray::fromHex("000000") + QByteArray(1, char(index)));
    return std::make_shared<SendRamses2PacketCommand>(packet, description);
}

using PacketOf = RecordingSerialPort;

// Starts waits for the commands at once (all queued before the first pass), then awaits all.
QList<bool> sendTogether(RfCommandQueue &queue, const QList<std::shared_ptr<SendRamses2PacketCommand>> &commands)
{
    // A QCoro task can be moved but not copied, which rules out a QList here.
    std::vector<QCoro::Task<bool>> waits;
    // A QCoro task runs at once up to its first suspension, so this loop alone queues the
    // commands. Awaiting inside it would finish one command before the next is added, and nothing
    // could merge.
    for (const auto &c : commands)
        waits.push_back(queue.addAndWait(c));
    QList<bool> results;
    // Results are collected in the order of the commands, so the first and last entry belong to
    // the first and last caller.
    for (auto &wait : waits)
        results.append(awaitTask(std::move(wait)));
    return results;
}

} // namespace

void TestRfCommandQueue::merging_data()
{
    QTest::addColumn<QString>("firstDescription");
    QTest::addColumn<qint64>("firstAddressee");
    QTest::addColumn<QString>("secondDescription");
    QTest::addColumn<qint64>("secondAddressee");
    QTest::addColumn<int>("framesSent");

    // The test gives no index, so the payloads are equal in all rows and only description and
    // addressee can make a difference.
    QTest::newRow("same read, same unit") << "SettingRead-T5" << qint64(0x1A2B3C) << "SettingRead-T5" << qint64(0x1A2B3C) << 1;
    QTest::newRow("same read, other unit") << "SettingRead-T5" << qint64(0x1A2B3C) << "SettingRead-T5" << qint64(0x1D0001) << 2;
    QTest::newRow("other index") << "SettingRead-T5" << qint64(0x1A2B3C) << "SettingRead-T6" << qint64(0x1A2B3C) << 2;
    // A description that says nothing cannot show that two commands ask for the same thing, so
    // both go out, even though their packets are equal here.
    QTest::newRow("Unknown never merged") << "Unknown" << qint64(0x1A2B3C) << "Unknown" << qint64(0x1A2B3C) << 2;
    QTest::newRow("undescribed never merged") << "" << qint64(0x1A2B3C) << "" << qint64(0x1A2B3C) << 2;
}

void TestRfCommandQueue::merging()
{
    QFETCH(QString, firstDescription);
    QFETCH(qint64, firstAddressee);
    QFETCH(QString, secondDescription);
    QFETCH(qint64, secondAddressee);
    QFETCH(int, framesSent);

    RecordingSerialPort port;
    port.commandQueue().start();
    const QList<bool> results = sendTogether(
        port.commandQueue(), {command(firstDescription, firstAddressee), command(secondDescription, secondAddressee)});
    // A caller whose command was merged gets true as well, although only one frame went out for
    // both.
    QCOMPARE(results, (QList<bool>{true, true}));
    QCOMPARE(port.frames.size(), framesSent);
}

void TestRfCommandQueue::mergedCallerGetsTheFirstResult()
{
    RecordingSerialPort port;
    // The port reports failure but still records the frame, so the count of one below also shows
    // that a failed command is not sent again.
    port.writeResult = false;
    port.commandQueue().start();
    LogCapture capture;
    const QList<bool> results = sendTogether(
        port.commandQueue(), {command("SettingWriteD-T7", 0x1A2B3C, 1), command("SettingWriteD-T7", 0x1A2B3C, 2)});
    QCOMPARE(results, (QList<bool>{false, false}));
    QCOMPARE(port.frames.size(), 1);
    // The first write's packet is what went out.
    QCOMPARE(PacketOf::sentPacket(port.frames.constFirst()).data, QByteArray::fromHex("00000001"));
    // The length of 1 is the first command, still waiting when the second was turned away.
    QVERIFY(capture.contains(LogLevels::Finer, "Command SettingWriteD-T7 rejected, _queue.length=1"));
}

void TestRfCommandQueue::mergedWriteSendsTheNewerValue()
{
    RecordingSerialPort port;
    port.commandQueue().start();
    // Builds real write packets, unlike command(). With those the waiting packet takes over the
    // later value, while the read requests of the test above keep the first one.
    const auto write = [](char value) {
        Ramses2RFPacket packet = Ramses2RFPacket::createWrite(0x2411);
        packet.setAddressPhysical(DeviceAddress(0x14A1B2), DeviceAddress(0x1A2B3C));
        // Eight bytes stand before the value, so it sits at index 8 of 22, where the last check
        // looks for it.
        packet.addData(QByteArray::fromHex("0000310000000000") + QByteArray(1, value) + QByteArray(13, '\0'));
        return std::make_shared<SendRamses2PacketCommand>(packet, QStringLiteral("SettingWriteD-T46"));
    };
    // Two choices of one setting while the first still waits: one write, of the later value.
    const QList<bool> results = sendTogether(port.commandQueue(), {write(1), write(2)});
    QCOMPARE(results, (QList<bool>{true, true}));
    QCOMPARE(port.frames.size(), 1);
    QCOMPARE(PacketOf::sentPacket(port.frames.constFirst()).data.at(8), char(2));
}

void TestRfCommandQueue::tenCommandsGoOutInOrderSpacedApart()
{
    RecordingSerialPort port;
    port.commandQueue().start();
    QList<std::shared_ptr<SendRamses2PacketCommand>> commands;
    // The descriptions have to differ: equal ones for the same addressee would merge, and fewer
    // than ten frames would go out.
    for (int i = 0; i < 10; ++i)
        commands.append(command(QStringLiteral("SettingRead-T%1").arg(i), 0x1A2B3C, i));
    sendTogether(port.commandQueue(), commands);

    QCOMPARE(port.frames.size(), 10);
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(int(quint8(PacketOf::sentPacket(port.frames[i]).data.back())), i);
        // The first frame has none before it. Only the lower limit is checked, because a busy
        // machine may send later than planned.
        if (i > 0)
            QVERIFY2(port.sentAtMs[i] - port.sentAtMs[i - 1] >= RfCommandQueue::commandGapMs,
                     qPrintable(QStringLiteral("gap %1 ms").arg(port.sentAtMs[i] - port.sentAtMs[i - 1])));
    }
}

void TestRfCommandQueue::stopDuringAPassStillSendsWhatWaits()
{
    RecordingSerialPort port;
    RfCommandQueue &queue = port.commandQueue();
    queue.start();
    std::vector<QCoro::Task<bool>> waits;
    for (int i = 0; i < 3; ++i)
        waits.push_back(queue.addAndWait(command(QStringLiteral("SettingRead-T%1").arg(i), 0x1A2B3C, i)));
    // Runs the event loop until exactly one frame is out, so that stop() finds the other two still
    // waiting.
    QTRY_COMPARE(port.frames.size(), 1);
    queue.stop();
    // stop() only ends the taking of new commands. Those accepted earlier are still sent, and
    // their callers get a real result.
    for (auto &wait : waits)
        QVERIFY(awaitTask(std::move(wait)));
    QCOMPARE(port.frames.size(), 3);
    // A refusal reaches the caller as an exception, which keeps it apart from false, the result of
    // a failed or dropped send.
    QVERIFY_THROWS_EXCEPTION(CommandQueueStopped, awaitTask(queue.addAndWait(command("SettingRead-T9", 0x1A2B3C))));
}

void TestRfCommandQueue::discardedWhileStopped()
{
    RecordingSerialPort port;
    LogCapture capture;
    // start() has not been called yet, so the message is refused right away.
    QVERIFY_THROWS_EXCEPTION(CommandQueueStopped,
                             awaitTask(port.sendRamsesMessage(command("Discovery", 0xFFFFFF)->packet, "Discovery")));
    QVERIFY(capture.contains(LogLevels::Warning, "Message discarded, queue is not running"));
    // Not kept for later either.
    port.commandQueue().start();
    // Gives the started queue time for a pass in which a kept message would go out.
    QTest::qWait(300);
    QVERIFY(port.frames.isEmpty());
    QCOMPARE(port.commandQueue().waitingCount(), 0);
}

void TestRfCommandQueue::failingCallbackDoesNotStopTheOthers()
{
    RecordingSerialPort port;
    port.commandQueue().start();
    LogCapture capture;
    auto c = command("SettingRead-T1", 0x1A2B3C);
    // Attached before addAndWait() gets the command, so the listener is in place when the result
    // is handed out. Its exception must not keep that result from the caller awaiting it below.
    c->callbacks.push_back([](bool) { throw std::runtime_error("listener broke"); });
    QVERIFY(awaitTask(port.commandQueue().addAndWait(c)));
    QVERIFY(capture.contains(LogLevels::Severe, "Error executing callback: listener broke"));
    QVERIFY(capture.contains(LogLevels::Fine, "Executing command SettingRead-T1"));
}

// Idle, the queue arms nothing (it used to re-arm a 10 ms tick for ever); an added command wakes
// it, and one added after a pass still keeps the gap to the packet before.
void TestRfCommandQueue::readNoLongerWantedIsDropped_data()
{
    QTest::addColumn<bool>("firstWanted");
    // 0 adds no second read, and 1 adds one whose condition holds.
    QTest::addColumn<int>("secondWants"); // -1: a merged caller without a condition
    QTest::addColumn<bool>("sent");

    QTest::newRow("unwanted, alone") << false << 0 << false;
    QTest::newRow("still wanted") << true << 0 << true;
    QTest::newRow("unwanted, merged with a wanted one") << false << 1 << true;
    QTest::newRow("unwanted, merged with an unconditional one") << false << -1 << true;
}

// A read that nobody wants any more when its turn comes is not sent; its callers get false and
// the next command goes out without a gap spent on it. One merged caller that still wants it
// keeps it.
void TestRfCommandQueue::readNoLongerWantedIsDropped()
{
    QFETCH(bool, firstWanted);
    QFETCH(int, secondWants);
    QFETCH(bool, sent);

    RecordingSerialPort port;
    port.commandQueue().start();
    LogCapture capture;
    bool wanted = true;
    const auto read = command("SettingRead-T5", 0x1A2B3C, 5);
    // Captured by reference, so the queue sees the value that wanted has when it asks, not the
    // true it has on this line.
    read->stillWanted = [&wanted] { return wanted; };
    QList<std::shared_ptr<SendRamses2PacketCommand>> commands{read};
    if (secondWants != 0) {
        const auto again = command("SettingRead-T5", 0x1A2B3C, 5);
        // With -1 the condition stays unset, which counts as wanted and keeps the merged read
        // alive.
        if (secondWants > 0)
            again->stillWanted = [] { return true; };
        commands.append(again);
    }
    // This read has no condition and follows in every row, to show that a dropped one does not
    // hold up the next.
    commands.append(command("SettingRead-T6", 0x1A2B3C, 6));
    // The screen closes after the reads were queued, before the first goes out.
    wanted = firstWanted;
    const QList<bool> results = sendTogether(port.commandQueue(), commands);

    QCOMPARE(results.constFirst(), sent);
    QCOMPARE(results.constLast(), true);
    // The T5 reads share one frame at most, and T6 adds the other.
    QCOMPARE(port.frames.size(), sent ? 2 : 1);
    QCOMPARE(PacketOf::sentPacket(port.frames.constLast()).data.back(), char(6));
    QCOMPARE(capture.contains(LogLevels::Fine, "Dropping command SettingRead-T5, no longer wanted"), !sent);
}

void TestRfCommandQueue::idleQueueArmsNoTimerAndWakesOnAdd()
{
    RecordingSerialPort port;
    RfCommandQueue &queue = port.commandQueue();
    queue.start();
    // Looks 30 times, 10 ms apart, so a timer that keeps re-arming itself over these 300 ms would
    // be caught.
    const auto staysIdle = [&queue] {
        for (int look = 0; look < 30; ++look) {
            if (queue.isTimerArmed())
                return false;
            QTest::qWait(10);
        }
        return true;
    };
    QVERIFY(staysIdle());

    // The second is added the moment the first has its answer, while the gap still runs.
    QVERIFY(awaitTask(queue.addAndWait(command("SettingRead-T1", 0x1A2B3C, 1))));
    QCOMPARE(port.frames.size(), 1);
    QVERIFY(awaitTask(queue.addAndWait(command("SettingRead-T2", 0x1A2B3C, 2))));
    QCOMPARE(port.frames.size(), 2);
    // The gap counts from the last packet sent, even though the queue was empty in between.
    QVERIFY2(port.sentAtMs[1] - port.sentAtMs[0] >= RfCommandQueue::commandGapMs,
             qPrintable(QStringLiteral("gap %1 ms").arg(port.sentAtMs[1] - port.sentAtMs[0])));
    // Right after a send nothing may be armed either: what is left of the gap needs a timer only
    // once another command waits for its end.
    QVERIFY(staysIdle());
}

QTEST_GUILESS_MAIN(TestRfCommandQueue)
#include "tst_rf_command_queue.moc"
