/*
 * Drives SupportRequestService through ApiService against a demo backend running in the test, and
 * watches the status it reports. Each test builds a Rig with its own backend delays, starts a
 * request and then waits for the status to move on, since polling and pushing run on timers in the
 * event loop. The ways to the end differ: the user stops the request, the backend closes it after
 * a delay, or a push fails. What was pushed is read from the backend's supportLog.
 */
#include "models/product_info.h"
#include "service/api_service.h"
#include "service/support_request_service.h"
#include "support/await_task.h"
#include "support/backend_fixture.h"

#include <QJsonArray>
#include <QTest>

// A support request against the demo backend: its life cycle, the updates the backend keeps,
// the engineer's close and pushes that fail.
class TestSupportBackend : public QObject
{
    Q_OBJECT

private slots:
    void lifeCycle();
    void engineerCloses();
    void failingPushCloses_data();
    void failingPushCloses();

private:
    struct Rig
    {
        // The order of the members matters: they are built from top to bottom, so the fixture has
        // its url before api needs it, and the service, which uses calls and the sources, comes
        // last and is destroyed first.
        BackendFixture fixture;
        ApiService api;
        ApiSupportRequests calls{api};
        std::shared_ptr<ProductInfo> product = std::make_shared<ProductInfo>(
            DeviceAddress(0x1A2B3C), 0x11, 18, 4, 3, LocalizedString::fromString(QStringLiteral("Unit")), -50,
            std::nullopt);
        int pushed = 0;
        SupportRequestService service;

        // A quarter of the product's intervals: the same order of events in less time.
        static constexpr SupportRequestService::Intervals quick {500, 250, 1250};

        explicit Rig(DemoBackend::Options options)
            : fixture(std::move(options)), api(fixture.url, fixture.assets(), fixture.prefs), service(calls, sources())
        {
            service.setIntervals(quick);
        }
        // Called while the service is still being constructed, so it may use only the members
        // above it. The lambdas keep this, so a Rig has to stay where it was made.
        SupportRequestService::Sources sources()
        {
            SupportRequestService::Sources given;
            given.selectedProduct = [this] { return product; };
            given.dongleSerial = [] { return QStringLiteral("14A1B2"); };
            given.dataPoints = [this](std::shared_ptr<ProductInfo>) -> QCoro::Task<QList<SupportSyncDataPoint>> {
                // Gives each push its own value, 701 ppm for the first and 702 ppm for the second,
                // so that a repeated update can be told from a new one.
                ++pushed;
                co_return QList<SupportSyncDataPoint>{{"data_0", "CO2", QString::number(700 + pushed) + " ppm"}};
            };
            return given;
        }
    };

    static DemoBackend::Options options(int assignAfterMs, int closeAfterMs = 0)
    {
        DemoBackend::Options given = DemoBackend::demoCatalog();
        given.assignAfterMs = assignAfterMs;
        given.closeAfterMs = closeAfterMs;
        return given;
    }
};

void TestSupportBackend::lifeCycle()
{
    // The delay of 1500 ms leaves time to see pending before the backend assigns the request.
    Rig rig(options(1500));
    QVERIFY(awaitTask(rig.service.startSupportRequest()));
    QCOMPARE(rig.service.status(), SupportRequestStatus::pending);
    QTRY_COMPARE_WITH_TIMEOUT(rig.service.status(), SupportRequestStatus::open, 6000);
    QTRY_VERIFY_WITH_TIMEOUT(rig.fixture.backend->supportLog.size() >= 3, 5000);
    // One update a push, with the unit and its changing values.
    const QJsonArray log = rig.fixture.backend->supportLog;
    QStringList values;
    for (const QJsonValue &entry : log) {
        const QJsonObject update = entry.toObject().value("body").toObject().value("updates").toArray().first().toObject();
        QCOMPARE(update.value("device").toObject().value("deviceId").toInt(), 18);
        values << update.value("data").toArray().first().toObject().value("value").toString();
    }
    // A set drops duplicates, so equal sizes mean that no value arrived twice.
    QCOMPARE(QSet<QString>(values.begin(), values.end()).size(), values.size());

    QVERIFY(awaitTask(rig.service.stopSupportRequest()));
    QCOMPARE(rig.service.status(), SupportRequestStatus::closing);
    QTRY_COMPARE_WITH_TIMEOUT(rig.service.status(), SupportRequestStatus::closed, 8000);
    // Nothing arrives once it has closed, but for a push already on its way at that moment.
    QTest::qWait(300);
    const qsizetype kept = rig.fixture.backend->supportLog.size();
    // Waits for three data intervals, long enough for a push that was still scheduled to show up
    // in the log.
    QTest::qWait(3 * Rig::quick.dataMs);
    QCOMPARE(rig.fixture.backend->supportLog.size(), kept);
}

void TestSupportBackend::engineerCloses()
{
    // Assigned after 500 ms and closed after 2500 ms by the backend; stopSupportRequest is never
    // called, so the service has to learn of the close by itself.
    Rig rig(options(500, 2500));
    QVERIFY(awaitTask(rig.service.startSupportRequest()));
    QTRY_COMPARE_WITH_TIMEOUT(rig.service.status(), SupportRequestStatus::closed, 6000);
    QVERIFY(!rig.service.isPushing());
    QVERIFY(!rig.service.isPolling());
}

void TestSupportBackend::failingPushCloses_data()
{
    QTest::addColumn<int>("fault");
    QTest::newRow("500") << int(DemoBackend::SupportFault::serverError);
    QTest::newRow("dropped") << int(DemoBackend::SupportFault::drop);
}

void TestSupportBackend::failingPushCloses()
{
    QFETCH(int, fault);
    Rig rig(options(500));
    QVERIFY(awaitTask(rig.service.startSupportRequest()));
    // Set only once the start has succeeded, so that the fault hits the pushes and not the start.
    // The service must then move to closing without a call to stopSupportRequest.
    rig.fixture.backend->setSupportFault(DemoBackend::SupportFault(fault));
    QTRY_COMPARE_WITH_TIMEOUT(rig.service.status(), SupportRequestStatus::closing, 4000);
    QTRY_COMPARE_WITH_TIMEOUT(rig.service.status(), SupportRequestStatus::closed, 8000);
}

QTEST_GUILESS_MAIN(TestSupportBackend)
#include "tst_support_backend.moc"
