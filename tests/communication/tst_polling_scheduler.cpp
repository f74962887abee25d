#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/packet_bytes.h"
#include "support/rf_service_fixture.h"
#include "utils/detached_task.h"

#include <QTest>
#include <QTimer>

// What the polling spends radio time on: only reads some selection still wants, none twice
// while it waits or its answer is due, and a unit's values right after its types.
class TestPollingScheduler : public QObject
{
    Q_OBJECT

private slots:
    void endedSelectionStopsItsReads();
    void selectionChangeTakesEffectBeforeTheNextRead();
    void noReadIsQueuedTwice();
    void valuesFollowTheTypesAnswer();
    void unitHeardAgainIsReadAgain();
};

namespace {

// The indices of the 0x2411 reads sent, in order.
QList<int> settingReads(const RecordingSerialPort &port)
{
    QList<int> indices;
    for (const Ramses2RFPacket &packet : port.sentPackets()) {
        if (packet.messageClass == 0x2411 && packet.serviceType() == Ramses2RFPacket::request)
            indices.append(quint8(packet.data.at(3)));
    }
    return indices;
}

} // namespace

// A screen closes while its unit's settings are being read: nothing more of it goes out.
void TestPollingScheduler::endedSelectionStopsItsReads()
{
    ServiceFixture f;
    const auto unit = f.hear(0x1A2B3C);
    int sent = 0;
    f.port->onPacket = [&](const Ramses2RFPacket &) {
        // Just after the second read went out, when the third already waits in the queue.
        if (++sent == 2)
            QTimer::singleShot(RfCommandQueue::commandGapMs / 2, &f.service, [&f, unit] { f.products.deselectProduct(*unit, ProductService::defaultChannel); });
    };
    LogCapture capture;
    f.products.selectProduct(unit, ProductService::defaultChannel, {1, 2, 3, 4, 5, 6}, false);
    QTRY_COMPARE(settingReads(*f.port).size(), 2);
    QTRY_COMPARE(f.port->commandQueue().waitingCount(), 0);
    QTest::qWait(3 * RfCommandQueue::commandGapMs);
    QCOMPARE(settingReads(*f.port), (QList<int>{1, 2}));
    // The read queued before the screen closed was dropped, not sent.
    QVERIFY(capture.contains(LogLevels::Fine, "Dropping command SettingRead-T3, no longer wanted"));
}

// Settings taken off a screen while its pass runs are skipped; one added is read in that pass.
void TestPollingScheduler::selectionChangeTakesEffectBeforeTheNextRead()
{
    ServiceFixture f;
    const auto unit = f.hear(0x1A2B3C);
    bool changed = false;
    f.port->onPacket = [&](const Ramses2RFPacket &) {
        if (!std::exchange(changed, true))
            f.products.selectProduct(unit, ProductService::defaultChannel, {1, 3, 9}, false);
    };
    f.products.selectProduct(unit, ProductService::defaultChannel, {1, 2, 3, 4}, false);
    QTRY_COMPARE(settingReads(*f.port).size(), 3);
    QTRY_COMPARE(f.port->commandQueue().waitingCount(), 0);
    QTest::qWait(2 * RfCommandQueue::commandGapMs);
    QCOMPARE(settingReads(*f.port), (QList<int>{1, 3, 9}));
}

// A list asks for the settings while the polling reads the same ones, twice over, and the
// settings tick is started again meanwhile: each setting goes out once.
void TestPollingScheduler::noReadIsQueuedTwice()
{
    ServiceFixture f;
    const auto unit = f.hear(0x1A2B3C);
    f.products.selectProduct(unit, ProductService::overviewChannel, {4, 5, 6}, false);
    f.products.addActiveChannel(ProductService::overviewChannel);
    runDetached(f.service.polling().requestSetting(unit, {4, 5, 6}));
    runDetached(f.service.polling().requestSetting(unit, {6, 5, 4}));
    f.service.polling().startSettings();
    QTimer::singleShot(250, &f.service, [&f] { f.service.polling().startSettings(); });
    QTRY_COMPARE(settingReads(*f.port).size(), 3);
    QTest::qWait(PollingScheduler::settingsRescheduleMs + 3 * RfCommandQueue::commandGapMs);
    QList<int> reads = settingReads(*f.port);
    std::sort(reads.begin(), reads.end());
    QCOMPARE(reads, (QList<int>{4, 5, 6}));
}

// The types request of a unit without types waits behind a setting read; once the unit answers
// it, the values are asked for at once, not at the next tick.
void TestPollingScheduler::valuesFollowTheTypesAnswer()
{
    ServiceFixture f;
    const auto unit = f.hear(0x1A2B3C);
    f.service.polling().updateActualDataInterval(60000); // no second tick within the test
    f.port->onPacket = [&f](const Ramses2RFPacket &packet) {
        if (packet.messageClass != 0x2400)
            return;
        // The unit answers a moment later: ten one-byte values.
        QTimer::singleShot(30, &f.service, [&f] {
            f.radio().handler2400RnpActualDataTypes(f.answer(0x1A2B3C, 0x2400, QByteArray(11, '\0')));
        });
    };
    f.products.selectProduct(unit, ProductService::defaultChannel, {7}, true);
    QTRY_COMPARE(f.port->sentPackets().size(), 3);
    QList<int> classes;
    for (const Ramses2RFPacket &packet : f.port->sentPackets())
        classes.append(packet.messageClass);
    QCOMPARE(classes, (QList<int>{0x2411, 0x2400, 0x2401}));
    QCOMPARE(f.port->sentPackets()[2].data, QByteArray::fromHex("00000A"));
}

// A read answered a moment ago counts as current for the record that holds the answer, but not
// for the new record of the unit once the radio forgot it and heard it again.
void TestPollingScheduler::unitHeardAgainIsReadAgain()
{
    ServiceFixture f;
    const auto unit = f.hear(0x1A2B3C);
    f.port->onPacket = [&f](const Ramses2RFPacket &packet) {
        if (packet.messageClass != 0x2411 || packet.serviceType() != Ramses2RFPacket::request)
            return;
        const int index = quint8(packet.data.at(3));
        QTimer::singleShot(20, &f.service, [&f, index] {
            f.radio().handler2411RnpSettingMessage(
                f.answer(0x1A2B3C, 0x2411, PacketBytes::answer2411Hundredths(index, 100 * index)));
        });
    };
    f.products.addActiveChannel(ProductService::overviewChannel);
    f.service.polling().startSettings();
    f.products.selectProduct(unit, ProductService::overviewChannel, {4, 5}, false);
    QTRY_VERIFY(unit->settings().isInitialized({4, 5}));
    QCOMPARE(settingReads(*f.port), (QList<int>{4, 5}));
    // A screen asking for them again for the same record: nothing goes out.
    awaitTask(f.service.polling().requestSetting(unit, {4, 5}));
    QTest::qWait(2 * RfCommandQueue::commandGapMs);
    QCOMPARE(settingReads(*f.port).size(), 2);

    // Well within the period, the radio forgets the unit and hears it again.
    f.products.deselectProduct(*unit, ProductService::overviewChannel);
    f.service.resetProductList();
    const auto again = f.hear(0x1A2B3C);
    QVERIFY(again != unit);
    f.products.selectProduct(again, ProductService::overviewChannel, {4, 5}, false);
    awaitTask(f.service.polling().requestSetting(again, {4, 5}));
    QTRY_VERIFY_WITH_TIMEOUT(again->settings().isInitialized({4, 5}), 4 * RfCommandQueue::commandGapMs);
    QCOMPARE(settingReads(*f.port), (QList<int>{4, 5, 4, 5}));
}

QTEST_GUILESS_MAIN(TestPollingScheduler)
#include "tst_polling_scheduler.moc"
