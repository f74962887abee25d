#include "communication/rf_service.h"
#include "service/product_service.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/rf_service_fixture.h"
#include "utils/detached_task.h"

#include <QCoroSignal>
#include <QSignalSpy>
#include <QTest>

// The RF service over a recording port: series requests, the product list and discovery.
class TestRfService : public QObject
{
    Q_OBJECT

private slots:
    void valueSeriesPacking_data();
    void valueSeriesPacking();
    void typeSeriesContinuesOnFullAnswers_data();
    void typeSeriesContinuesOnFullAnswers();
    void seriesOfTwoProductsKeepTheirOwnOffsets();
    void seriesStillAnsweringIsNotRestarted();
    void seriesWithALostAnswerStartsAgain();
    void identificationWithinTwoSeconds();
    void oldInactiveProductsGoAtTheEndOfARun();
    void discoveryRefusedWhileRunning();
    void availabilityCheckEndsOnceAllAnswered();
    void everyWaiterHearsTheRunEnd();
    void runEndWaitsForUnitsBeingDetermined_data();
    void runEndWaitsForUnitsBeingDetermined();
    void settingsPeriod_data();
    void settingsPeriod();
    void settingAnswersOnlyForActiveProducts();
    void pollingRunsOnlyWhileSomethingIsSelected();
};

namespace {

// The values first to 48 and from 49 on of a unit that answers `first` + index for each index.
QByteArray firstValues(int first)
{
    QByteArray data(1, '\0');
    for (int i = 0; i < 48; ++i)
        data.append(char(first + i));
    return data;
}
QByteArray lastValue(int first)
{
    return QByteArray(1, '\0') + QByteArray(1, char(first + 48));
}

// Holds a determination until the test lets it end.
class Gate : public QObject
{
    Q_OBJECT

signals:
    void opened();
};

QCoro::Task<> passThrough(Gate *gate)
{
    co_await qCoro(gate, &Gate::opened);
}

} // namespace

void TestRfService::valueSeriesPacking_data()
{
    QTest::addColumn<QByteArray>("types");
    QTest::addColumn<QList<int>>("counts");

    QTest::newRow("13 four-byte values") << QByteArray(13, char(0x20)) << QList<int>{12, 1};
    QTest::newRow("mixed 1, 2 and 4 bytes") << QByteArray::fromHex("001020").repeated(8) << QList<int>{20, 4};
    QTest::newRow("48 one-byte values") << QByteArray(48, char(0x00)) << QList<int>{48};
}

void TestRfService::valueSeriesPacking()
{
    QFETCH(QByteArray, types);
    QFETCH(QList<int>, counts);

    ServiceFixture f;
    const auto product = f.hear(0x1A2B3C);
    f.service.polling().stopActualData(); // the requests below are the only ones; no poll of its own
    f.products.selectProduct(product, ProductService::defaultChannel, {}, true);
    product->dataLog().updateTypes(types);

    f.service.actualDataSeries().requestValues(f.port->ownAddress(), product->address(), types, true);
    for (int i = 1; i < counts.size(); ++i) {
        QTRY_COMPARE(f.port->sentPackets().size(), i);
        f.radio().handler2401RnpActualDataValues(f.answer(0x1A2B3C, 0x2401, QByteArray(49, '\0')));
    }
    QTRY_COMPARE(f.port->sentPackets().size(), counts.size());
    int offset = 0;
    for (int i = 0; i < counts.size(); ++i) {
        const Ramses2RFPacket sent = f.port->sentPackets()[i];
        QCOMPARE(sent.messageClass, 0x2401);
        QCOMPARE(sent.data, QByteArray::fromHex("00") + QByteArray(1, char(offset)) + QByteArray(1, char(counts[i])));
        offset += counts[i];
    }
}

void TestRfService::typeSeriesContinuesOnFullAnswers_data()
{
    QTest::addColumn<int>("dataBytes");
    QTest::addColumn<bool>("continues");

    QTest::newRow("49 data bytes") << 49 << true;
    QTest::newRow("48 data bytes") << 48 << false;
}

void TestRfService::typeSeriesContinuesOnFullAnswers()
{
    QFETCH(int, dataBytes);
    QFETCH(bool, continues);

    ServiceFixture f;
    const auto product = f.hear(0x1A2B3C);
    f.service.polling().stopActualData(); // the requests below are the only ones; no poll of its own
    f.products.selectProduct(product, ProductService::defaultChannel, {}, true);
    f.service.actualDataSeries().requestTypes(f.port->ownAddress(), product->address(), true);
    QTRY_COMPARE(f.port->sentPackets().size(), 1);
    QCOMPARE(f.port->sentPackets()[0].data, QByteArray::fromHex("000030"));

    f.radio().handler2400RnpActualDataTypes(f.answer(0x1A2B3C, 0x2400, QByteArray(dataBytes, char(0x10))));
    if (continues) {
        QTRY_COMPARE(f.port->sentPackets().size(), 2);
        QCOMPARE(f.port->sentPackets()[1].data, QByteArray::fromHex("003030"));
        QVERIFY(product->dataLog().types().isEmpty());
    } else {
        QTest::qWait(300);
        QCOMPARE(f.port->sentPackets().size(), 1);
        QCOMPARE(product->dataLog().types(), QByteArray(dataBytes - 1, char(0x10)));
    }
}

void TestRfService::identificationWithinTwoSeconds()
{
    ServiceFixture f;
    QSignalSpy changed(&f.service, &RfService::changed);
    const auto product = f.hear(0x1A2B3C);
    QCOMPARE(changed.count(), 1);

    f.now = f.now.addMSecs(1500);
    awaitTask(f.service.heardUnits().heard(DeviceAddress(0x1A2B3C), 0x11, 18, 2, 3, "unit", -70, std::nullopt));
    QCOMPARE(changed.count(), 1); // not told
    QCOMPARE(product->rssiLevel(), -70);
    QCOMPARE(product->softwareVersion(), 2);

    f.now = f.now.addMSecs(1000); // 2.5 s after the time kept
    awaitTask(f.service.heardUnits().heard(DeviceAddress(0x1A2B3C), 0x11, 18, 2, 3, "unit", -60, std::nullopt));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(f.service.products().size(), 1);
}

void TestRfService::oldInactiveProductsGoAtTheEndOfARun()
{
    ServiceFixture f;
    f.hear(0x000001);
    const auto active = f.hear(0x000002);
    f.products.selectProduct(active, ProductService::defaultChannel, {}, true);
    f.now = f.now.addSecs(20);
    f.hear(0x000003);
    QCOMPARE(f.service.products().size(), 3);

    bool done = false;
    QVERIFY(f.service.sendAvailabilityCheck({DeviceAddress(0x000001)}, [&done] { done = true; }));
    QVERIFY(f.service.isDiscovering());
    QCOMPARE(f.service.products().size(), 3); // nothing goes before the end of the run
    QTRY_VERIFY(done);
    QCOMPARE(f.service.products().size(), 2);
    QVERIFY(!f.service.product(DeviceAddress(0x000001)));
    QVERIFY(f.service.product(DeviceAddress(0x000002)));
    QVERIFY(!f.service.isDiscovering());
}

void TestRfService::discoveryRefusedWhileRunning()
{
    ServiceFixture f;
    QVERIFY(f.service.startDeviceDiscovery());
    QVERIFY(!f.service.startDeviceDiscovery());
    QVERIFY(!f.service.sendAvailabilityCheck({DeviceAddress(1)}));
    QTRY_VERIFY(f.port->sentPackets().size() >= 1); // broadcasts every 500 ms
    QCOMPARE(f.port->sentPackets()[0].address1, std::optional<DeviceAddress>(DeviceAddress::broadCast()));
    f.service.stopDeviceDiscovery();
    QVERIFY(!f.service.isDiscovering());
    QVERIFY(f.service.startDeviceDiscovery());
    f.service.stopDeviceDiscovery();
}

// A check of two units goes on while one is silent; once both have answered it ends at once
// (a dashboard waits for it), not after its full second.
void TestRfService::availabilityCheckEndsOnceAllAnswered()
{
    ServiceFixture f;
    f.hear(0x1A2B3C);
    f.hear(0x1A2B3D);
    bool done = false;
    QVERIFY(f.service.sendAvailabilityCheck({DeviceAddress(0x1A2B3C), DeviceAddress(0x1A2B3D)}, [&done] { done = true; }));
    f.hear(0x1A2B3C); // just heard before: the answer counts all the same
    QCoreApplication::processEvents();
    QVERIFY(f.service.isDiscovering());
    f.hear(0x1A2B3D);
    QCoreApplication::processEvents();
    QVERIFY(!f.service.isDiscovering());
    QTRY_VERIFY(done);
}

// A dashboard waits for the check its tap started: it hears the end also when another screen
// stops the run early or a discovery takes it over, once each, instead of waiting for ever.
void TestRfService::everyWaiterHearsTheRunEnd()
{
    ServiceFixture f;
    f.hear(0x1A2B3C);
    int checked = 0;
    QVERIFY(f.service.sendAvailabilityCheck({DeviceAddress(0x1A2B3D)}, [&checked] { ++checked; }));
    f.service.stopDeviceDiscovery();
    QTRY_COMPARE(checked, 1);

    int discovered = 0;
    QVERIFY(f.service.sendAvailabilityCheck({DeviceAddress(0x1A2B3D)}, [&checked] { ++checked; }));
    QVERIFY(f.service.startDeviceDiscovery([&discovered] { ++discovered; }));
    f.service.stopDeviceDiscovery();
    QTRY_COMPARE(checked, 2);
    QTRY_COMPARE(discovered, 1);
    // Told once: a later run's end is not theirs.
    QVERIFY(f.service.sendAvailabilityCheck({DeviceAddress(0x1A2B3C)}));
    f.hear(0x1A2B3C);
    QTRY_VERIFY(!f.service.isDiscovering());
    QTest::qWait(2 * HeardUnits::runEndNoticeMs); // when the run's waiters hear of its end
    QCOMPARE(checked, 2);
    QCOMPARE(discovered, 1);
}

void TestRfService::runEndWaitsForUnitsBeingDetermined_data()
{
    QTest::addColumn<bool>("determinationEnds");

    QTest::newRow("determined after the run's time") << true;
    QTest::newRow("never determined") << false;
}

// A unit heard as a run's time runs out, whose catalog lookup takes a while on a busy machine,
// is on the list when the run is said to be over; one whose lookup never ends holds the run up
// for one more run's time, not for ever.
void TestRfService::runEndWaitsForUnitsBeingDetermined()
{
    QFETCH(bool, determinationEnds);
    Gate gate;
    ServiceFixture f([&gate](std::shared_ptr<ProductInfo>) { return passThrough(&gate); });
    const RadioPace pace(10);
    f.port->setPace(pace);
    bool done = false;
    QVERIFY(f.service.startDeviceDiscovery([&done] { done = true; }));
    runDetached(f.service.heardUnits().heard(DeviceAddress(0x1A2B3C), 0x11, 18, 1, 3, "unit", -50, std::nullopt));

    QTest::qWait(pace.ms(HeardUnits::discoveryRunMs) + 100);
    QVERIFY(f.service.isDiscovering());
    QVERIFY(!done);
    const qsizetype broadcasts = f.port->sentPackets().size();
    if (determinationEnds) {
        emit gate.opened();
        QTRY_VERIFY(!f.service.isDiscovering());
        QCOMPARE(f.service.products().size(), 1);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!f.service.isDiscovering(), 2 * pace.ms(HeardUnits::discoveryRunMs) + 1000);
        QVERIFY(f.service.products().isEmpty());
    }
    QTRY_VERIFY(done);
    // Nothing more is broadcast once the run's time is up.
    QCOMPARE(f.port->sentPackets().size(), broadcasts);
}

void TestRfService::settingsPeriod_data()
{
    QTest::addColumn<int>("settings");
    QTest::addColumn<int>("period");

    QTest::newRow("30 settings") << 30 << 7300;
    QTest::newRow("10 settings") << 10 << 5000;
    QTest::newRow("none") << 0 << 5000;
}

void TestRfService::settingsPeriod()
{
    QFETCH(int, settings);
    QFETCH(int, period);

    ServiceFixture f;
    QList<int> indices;
    for (int i = 0; i < settings; ++i)
        indices.append(i);
    f.products.selectProduct(f.hear(0x1A2B3C), ProductService::defaultChannel, indices, false);
    f.service.polling().rescheduleSettingsTick();
    QCOMPARE(f.service.polling().settingsPeriodMs(), period);
    QCOMPARE(PollingScheduler::settingsPeriodFor(settings), period);
}

void TestRfService::settingAnswersOnlyForActiveProducts()
{
    ServiceFixture f;
    const auto product = f.hear(0x1A2B3C);
    const QByteArray payload = QByteArray::fromHex("00 000000D7 00000064 0000012C 00000005 11 03 0A");
    f.radio().handler2410RnpSettingMessage(f.answer(0x1A2B3C, 0x2410, payload));
    QVERIFY(product->settings().settingValues().empty());

    f.products.selectProduct(product, ProductService::defaultChannel, {3}, false);
    LogCapture capture;
    f.radio().handler2410RnpSettingMessage(f.answer(0x1A2B3C, 0x2410, payload));
    QCOMPARE(product->settings().value(3)->value, 21.5);
    QVERIFY(capture.contains(LogLevels::Fine, "Setting[3]  21.5 [10.0, 30.0, 0.5]; "));
    // A request (service type 0) is no answer.
    f.radio().handler2410RnpSettingMessage(f.answer(0x1A2B3C, 0x2410, payload, 0x0C));
}

// Two units polled close together: each series asks for its own next part and hands each unit
// only its own values.
void TestRfService::seriesOfTwoProductsKeepTheirOwnOffsets()
{
    ServiceFixture f;
    const auto a = f.pollable(0x1A2B3C);
    const auto b = f.pollable(0x1A2B3D);
    f.service.polling().stopActualData();
    f.startValues(a);
    f.startValues(b);
    QTRY_COMPARE(f.valueRequests(), (QStringList{"1a2b3c 000030", "1a2b3d 000030"}));

    f.radio().handler2401RnpActualDataValues(f.answer(0x1A2B3C, 0x2401, firstValues(1)));
    f.radio().handler2401RnpActualDataValues(f.answer(0x1A2B3D, 0x2401, firstValues(100)));
    QTRY_COMPARE(f.valueRequests().size(), 4);
    QCOMPARE(f.valueRequests().mid(2), (QStringList{"1a2b3c 003001", "1a2b3d 003001"}));
    f.radio().handler2401RnpActualDataValues(f.answer(0x1A2B3C, 0x2401, lastValue(1)));
    f.radio().handler2401RnpActualDataValues(f.answer(0x1A2B3D, 0x2401, lastValue(100)));

    for (int i : {0, 47, 48}) {
        QCOMPARE(a->dataLog().values().value(i), double(1 + i));
        QCOMPARE(b->dataLog().values().value(i), double(100 + i));
    }
}

// A tick at a short interval comes while the series is still answering: the series goes on, and
// its last answer is not taken for the first of a new one. A repeated answer after its end
// changes nothing.
void TestRfService::seriesStillAnsweringIsNotRestarted()
{
    ServiceFixture f;
    const auto a = f.pollable(0x1A2B3C);
    f.service.polling().stopActualData();
    f.startValues(a);
    QTRY_COMPARE(f.valueRequests().size(), 1);
    f.radio().handler2401RnpActualDataValues(f.answer(0x1A2B3C, 0x2401, firstValues(1)));
    f.startValues(a); // the next request still waits in the queue
    QTRY_COMPARE(f.valueRequests().size(), 2);
    f.startValues(a); // sent, its answer due
    QTest::qWait(300);
    QCOMPARE(f.valueRequests(), (QStringList{"1a2b3c 000030", "1a2b3c 003001"}));

    QSignalSpy updates(&a->dataLog(), &DataLog::changed);
    f.radio().handler2401RnpActualDataValues(f.answer(0x1A2B3C, 0x2401, lastValue(1)));
    QCOMPARE(updates.size(), 1);
    QCOMPARE(a->dataLog().values().value(0), 1.0);
    QCOMPARE(a->dataLog().values().value(48), 49.0);
    f.radio().handler2401RnpActualDataValues(f.answer(0x1A2B3C, 0x2401, lastValue(7)));
    QCOMPARE(updates.size(), 1);
    QCOMPARE(a->dataLog().values().value(0), 1.0);

    f.startValues(a);
    QTRY_COMPARE(f.valueRequests().size(), 3);
    QCOMPARE(f.valueRequests().last(), QStringLiteral("1a2b3c 000030"));
}

// An answer that never comes holds the series up for a second at most; the type series follows
// the same rule.
void TestRfService::seriesWithALostAnswerStartsAgain()
{
    ServiceFixture f;
    const auto a = f.pollable(0x1A2B3C);
    f.service.polling().stopActualData();
    f.startValues(a);
    f.service.actualDataSeries().requestTypes(f.port->ownAddress(), a->address(), true);
    QTRY_COMPARE(f.port->sentPackets().size(), 2);

    f.now = f.now.addMSecs(900);
    f.startValues(a);
    f.service.actualDataSeries().requestTypes(f.port->ownAddress(), a->address(), true);
    QTest::qWait(300);
    QCOMPARE(f.port->sentPackets().size(), 2);

    f.now = f.now.addMSecs(200);
    f.startValues(a);
    f.service.actualDataSeries().requestTypes(f.port->ownAddress(), a->address(), true);
    QTRY_COMPARE(f.port->sentPackets().size(), 4);
    QCOMPARE(f.valueRequests(), (QStringList{"1a2b3c 000030", "1a2b3c 000030"}));
    QCOMPARE(f.port->sentPackets()[3].messageClass, 0x2400);
    QCOMPARE(f.port->sentPackets()[3].data, QByteArray::fromHex("000030"));
}

// Nothing selected, no polling timer wakes the tool; a selection is polled at once and then on
// the timers, until it is deselected or a screen pauses the polling.
void TestRfService::pollingRunsOnlyWhileSomethingIsSelected()
{
    ServiceFixture f;
    const auto product = f.hear(0x1A2B3C);
    QTest::qWait(50);
    QVERIFY(!f.service.polling().isPolling());

    f.products.selectProduct(product, ProductService::defaultChannel, {7}, false);
    QTRY_VERIFY(f.service.polling().isPolling());
    QTRY_COMPARE(f.port->sentPackets().size(), 1);
    QCOMPARE(f.port->sentPackets()[0].messageClass, 0x2411);

    f.products.deselectProduct(*product, ProductService::defaultChannel);
    QTRY_VERIFY(!f.service.polling().isPolling());

    // Paused by a screen: a selection waits for the screen to resume.
    f.service.polling().stopSettings();
    f.service.polling().stopActualData();
    f.products.selectProduct(product, ProductService::defaultChannel, {7}, true);
    QTest::qWait(50);
    QVERIFY(!f.service.polling().isPolling());
    f.service.polling().updateActualDataInterval(1000);
    QVERIFY(f.service.polling().isPolling());
    f.service.polling().stopActualData();
    f.service.polling().startSettings();
    QTRY_VERIFY(f.service.polling().isPolling());
}

QTEST_GUILESS_MAIN(TestRfService)
#include "tst_rf_service.moc"
