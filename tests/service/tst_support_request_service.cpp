#include "models/product_info.h"
#include "service/api_service.h"
#include "service/support_request_service.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/scripted_support_backend.h"
#include "utils/detached_task.h"

#include <QJsonArray>
#include <QCoroTimer>
#include <QSignalSpy>
#include <QTest>

// The life of a support request against a scripted backend: every transition, what is pushed,
// and that nothing runs once it has ended.
class TestSupportRequestService : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startNeedsAProduct();
    void startAnsweredClosedStartsNothing();
    void startRefusedLeavesTheStatus();
    void assignmentOpensAndReopens();
    void backendCloseEndsAtOnce();
    void stopClosesAfterTheDelay();
    void closingIsNotUndoneByAPoll();
    void stopWhileClosingSendsTheCloseAgain();
    void resetOnlyLeavesClosed_data();
    void resetOnlyLeavesClosed();
    void failedPushCloses_data();
    void failedPushCloses();
    void pushesCarryTheUnitsValues();
    void slowGatheringIsNotPiledUp();
    void unreachableBackendEndsTheRequest();
    void startIsRefusedWhileOpen();
    void noPushStartsOnceTheCloseIsSent_data();
    void noPushStartsOnceTheCloseIsSent();
    void valuesThatDoNotArriveAreSaid();
    void pausedWhileTheValuesAreNotRead();

private:
    void build(bool withProduct = true);

    // Declared before the service that is built on it, so that it is destroyed after it.
    std::unique_ptr<ScriptedBackend> _backend;
    std::unique_ptr<SupportRequestService> _service;
    // Handed out by the selectedProduct source, which reads this member at the time of the call.
    std::shared_ptr<ProductInfo> _product;
};

namespace {
// A tenth of the product's intervals: the same order of events in less time.
const SupportRequestService::Intervals quick {200, 100, 500, 500};

// How many gatherings run at once, and the most there were. Shared with the gatherings, which
// may still be sleeping when the test has ended.
struct Gatherings
{
    int inFlight = 0;
    int most = 0;
};

// Values that take three and a half push intervals to gather, as from a busy store.
QCoro::Task<QList<SupportSyncDataPoint>> slowPoints(std::shared_ptr<Gatherings> gatherings)
{
    gatherings->most = std::max(gatherings->most, ++gatherings->inFlight);
    co_await QCoro::sleepFor(std::chrono::milliseconds(7 * quick.dataMs / 2));
    --gatherings->inFlight;
    co_return QList<SupportSyncDataPoint>{{QStringLiteral("data_0"), QStringLiteral("CO2"), QStringLiteral("745 ppm")}};
}
} // namespace

void TestSupportRequestService::init()
{
    // The old service is already gone by now, because cleanup() resets it; no service outlives the
    // backend it was built on.
    _backend = std::make_unique<ScriptedBackend>();
    // The tests look for some of these values again: the address is logged as 1A2B3C, and 18 and
    // the last 3 come back in a push as deviceId and listVersionId.
    _product = std::make_shared<ProductInfo>(DeviceAddress(0x1A2B3C), 0x11, 18, 4, 3,
                                             LocalizedString::fromString(QStringLiteral("Unit")), -50, std::nullopt);
    build();
}

void TestSupportRequestService::cleanup()
{
    // Disposing comes first, while the backend still exists and the service can still reach it.
    _service->dispose();
    _service.reset();
}

// Puts a service with quick intervals in place of the current one. With withProduct false the
// source still exists but returns a null pointer, which is how the service learns that nothing is
// selected.
void TestSupportRequestService::build(bool withProduct)
{
    SupportRequestService::Sources sources;
    if (withProduct)
        sources.selectedProduct = [this] { return _product; };
    else
        sources.selectedProduct = [] { return std::shared_ptr<ProductInfo>(); };
    sources.dongleSerial = [] { return QStringLiteral("14A1B2"); };
    // The lambda captures nothing. A coroutine lambda's captures live in the closure and not in
    // the coroutine frame, so a captured value could be gone by the time a suspended body resumes.
    sources.dataPoints = [](std::shared_ptr<ProductInfo>) -> QCoro::Task<QList<SupportSyncDataPoint>> {
        co_return QList<SupportSyncDataPoint>{{QStringLiteral("data_0"), QStringLiteral("CO2"), QStringLiteral("745 ppm")}};
    };
    _service = std::make_unique<SupportRequestService>(*_backend, std::move(sources));
    _service->setIntervals(quick);
}

void TestSupportRequestService::startNeedsAProduct()
{
    // Replaces the service from init(), whose source does have a product.
    build(false);
    // The capture has to exist before the start, since the line it looks for is written during
    // that call.
    LogCapture log;
    QVERIFY(!awaitTask(_service->startSupportRequest()));
    QCOMPARE(_service->status(), SupportRequestStatus::initial);
    // The refusal happens before the backend is asked at all.
    QCOMPARE(_backend->opens, 0);
    QVERIFY(log.contains(LogLevels::Warning, "Cannot start support request, no product selected"));
}

void TestSupportRequestService::startAnsweredClosedStartsNothing()
{
    // The call itself succeeds here, but the answer says closed, so there is no request to follow
    // and neither timer may start.
    _backend->openAnswer = ScriptedBackend::Answer::closed;
    QVERIFY(!awaitTask(_service->startSupportRequest()));
    QCOMPARE(_service->status(), SupportRequestStatus::initial);
    QVERIFY(!_service->isPolling());
    QVERIFY(!_service->isPushing());
}

void TestSupportRequestService::startRefusedLeavesTheStatus()
{
    _backend->openAnswer = ScriptedBackend::Answer::refused;
    LogCapture log;
    QVERIFY(!awaitTask(_service->startSupportRequest()));
    QCOMPARE(_service->status(), SupportRequestStatus::initial);
    QVERIFY(log.contains(LogLevels::Severe, "Failed to start support request: Forbidden"));
    // The start is announced before the backend answers, so a refused start leaves both lines in
    // the log.
    QVERIFY(log.contains(LogLevels::Info, "Starting support request for product: 1A2B3C"));
}

void TestSupportRequestService::assignmentOpensAndReopens()
{
    // Made before the start so that the first change is counted too.
    QSignalSpy changes(_service.get(), &SupportRequestService::statusChanged);
    QVERIFY(awaitTask(_service->startSupportRequest()));
    QCOMPARE(_service->status(), SupportRequestStatus::pending);
    QVERIFY(_service->isPolling());
    QVERIFY(_service->isPushing());
    // Nothing tells the service directly; it finds out with its next poll, which the waiting macro
    // lets happen.
    _backend->assigned = true;
    QTRY_COMPARE_WITH_TIMEOUT(_service->status(), SupportRequestStatus::open, 5000);
    _backend->assigned = false;
    QTRY_COMPARE_WITH_TIMEOUT(_service->status(), SupportRequestStatus::pending, 5000);
    // Initial to pending, pending to open, open to pending. Polls that bring no news in between
    // must not emit the signal, or the count would be higher.
    QCOMPARE(changes.size(), 3);
}

void TestSupportRequestService::backendCloseEndsAtOnce()
{
    QVERIFY(awaitTask(_service->startSupportRequest()));
    // A close that comes from the backend needs no close call and no delay, unlike one that begins
    // with stopSupportRequest().
    _backend->closedOnPoll = true;
    QTRY_COMPARE_WITH_TIMEOUT(_service->status(), SupportRequestStatus::closed, 5000);
    QVERIFY(!_service->isPolling());
    QVERIFY(!_service->isPushing());
    // An ended request gives up its id as well as its timers.
    QVERIFY(!_service->requestId());
    // Nothing goes out any more.
    const qsizetype pushes = _backend->sent.size();
    const int polls = _backend->polls;
    QTest::qWait(quick.statusMs * 5 / 2); // a poll and more
    QCOMPARE(_backend->sent.size(), pushes);
    QCOMPARE(_backend->polls, polls);
}

// An engineer who lets go of the request while it closes: the poll's news does not make a
// closing request open or pending again.
void TestSupportRequestService::closingIsNotUndoneByAPoll()
{
    QVERIFY(awaitTask(_service->startSupportRequest()));
    _backend->assigned = true;
    QTRY_COMPARE_WITH_TIMEOUT(_service->status(), SupportRequestStatus::open, 5000);
    QVERIFY(awaitTask(_service->stopSupportRequest()));
    QCOMPARE(_service->status(), SupportRequestStatus::closing);
    _backend->assigned = false;
    // Counted after the assignment is withdrawn, so the poll waited for below is one that carries
    // the news. That poll has to come before the close delay runs out, so the delay must stay
    // longer than the status interval.
    const int polls = _backend->polls;
    QTRY_VERIFY_WITH_TIMEOUT(_backend->polls > polls, 5000);
    QCOMPARE(_service->status(), SupportRequestStatus::closing);
    // The ignored news must not hold up the close either.
    QTRY_COMPARE_WITH_TIMEOUT(_service->status(), SupportRequestStatus::closed, 5000);
}

void TestSupportRequestService::stopClosesAfterTheDelay()
{
    QVERIFY(awaitTask(_service->startSupportRequest()));
    QVERIFY(awaitTask(_service->stopSupportRequest()));
    QCOMPARE(_service->status(), SupportRequestStatus::closing);
    QCOMPARE(_backend->closes, 1);
    // No values go out once the close is sent; the polls go on until it has closed.
    QVERIFY(!_service->isPushing());
    QVERIFY(_service->isPolling());
    QTRY_COMPARE_WITH_TIMEOUT(_service->status(), SupportRequestStatus::closed, 7000);
    QVERIFY(!_service->isPushing());
    QVERIFY(!_service->isClosing());
    // A stop now is refused.
    LogCapture log;
    QVERIFY(!awaitTask(_service->stopSupportRequest()));
    QVERIFY(log.contains(LogLevels::Warning, "Cannot close support request, none is open"));
    QCOMPARE(_backend->closes, 1);
}

void TestSupportRequestService::stopWhileClosingSendsTheCloseAgain()
{
    QVERIFY(awaitTask(_service->startSupportRequest()));
    QVERIFY(awaitTask(_service->stopSupportRequest()));
    // The second stop comes after 3/5 of the delay. Adding the half delay below makes 11/10 since
    // the first stop, when its wait would be over, but only 5/10 since the second, so the status
    // must still be closing.
    QTest::qWait(quick.closeDelayMs * 3 / 5);
    QVERIFY(awaitTask(_service->stopSupportRequest()));
    QCOMPARE(_backend->closes, 2);
    // The wait starts anew with the second stop: still closing where the first would have ended.
    QTest::qWait(quick.closeDelayMs / 2);
    QCOMPARE(_service->status(), SupportRequestStatus::closing);
    QTRY_COMPARE_WITH_TIMEOUT(_service->status(), SupportRequestStatus::closed, 4000);
}

// A pending request ignores reset() and stays pending; a closed one goes back to initial.
void TestSupportRequestService::resetOnlyLeavesClosed_data()
{
    QTest::addColumn<bool>("closeFirst");
    QTest::addColumn<SupportRequestStatus>("after");
    QTest::newRow("pending stays") << false << SupportRequestStatus::pending;
    QTest::newRow("closed becomes initial") << true << SupportRequestStatus::initial;
}

void TestSupportRequestService::resetOnlyLeavesClosed()
{
    QFETCH(bool, closeFirst);
    QFETCH(SupportRequestStatus, after);
    QVERIFY(awaitTask(_service->startSupportRequest()));
    if (closeFirst) {
        _backend->closedOnPoll = true;
        QTRY_COMPARE_WITH_TIMEOUT(_service->status(), SupportRequestStatus::closed, 5000);
    }
    _service->reset();
    QCOMPARE(_service->status(), after);
}

// Each row is one way a push can fail: an answer without success, an error answer, and no
// connection. In all three the request goes to closing.
void TestSupportRequestService::failedPushCloses_data()
{
    QTest::addColumn<ScriptedBackend::Answer>("answer");
    QTest::addColumn<QString>("line");
    QTest::newRow("success false") << ScriptedBackend::Answer::closed << "Failed to send support request data";
    QTest::newRow("refused") << ScriptedBackend::Answer::refused
                             << "Failed to send support request data: Internal Server Error";
    QTest::newRow("connection lost") << ScriptedBackend::Answer::lost << "Unexpected exception: Connection refused";
}

void TestSupportRequestService::failedPushCloses()
{
    QFETCH(ScriptedBackend::Answer, answer);
    QFETCH(QString, line);
    LogCapture log;
    QVERIFY(awaitTask(_service->startSupportRequest()));
    // Changed only after the start, which needs a working backend.
    _backend->sendAnswer = answer;
    // The macro samples the status at intervals, so closing has to last longer than one sampling
    // step to be seen.
    QTRY_COMPARE_WITH_TIMEOUT(_service->status(), SupportRequestStatus::closing, 3000);
    // Pushing goes on while the request closes, so more pushes can fail before this check; the
    // exact number of closes is left open.
    QVERIFY(_backend->closes >= 1);
    // An answer without success is logged as a warning, the other two failures as severe.
    QVERIFY2(log.contains(answer == ScriptedBackend::Answer::closed ? LogLevels::Warning : LogLevels::Severe, line), qPrintable(line));
}

// When the close cannot be delivered either, waiting out the delay has no use: the request ends as
// closed and reports one failure.
void TestSupportRequestService::unreachableBackendEndsTheRequest()
{
    LogCapture log;
    QSignalSpy failed(_service.get(), &SupportRequestService::failed);
    QVERIFY(awaitTask(_service->startSupportRequest()));
    // The backend goes away: every call fails to connect, the close as well.
    _backend->sendAnswer = _backend->statusAnswer = _backend->closeAnswer = ScriptedBackend::Answer::lost;
    QTRY_COMPARE_WITH_TIMEOUT(_service->status(), SupportRequestStatus::closed, 3000);

    // One report for the whole breakdown, although pushes, polls and the close are all set to
    // fail.
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().first().toString(), QStringLiteral("Connection refused"));
    QCOMPARE(_backend->closes, 1);
    // Nothing is left to fail again every second.
    QVERIFY(!_service->isPushing());
    QVERIFY(!_service->isPolling());
    QVERIFY(!_service->isClosing());
    QVERIFY(log.contains(LogLevels::Severe, "Failed to close support request: Connection refused"));
    // The failing calls run from timers, where no caller could catch an exception, so the service
    // has to handle it itself.
    QVERIFY(!log.containsPrefix(LogLevels::Severe, "Uncaught"));
    // A stop by hand now says there is nothing to close, and sends nothing.
    QVERIFY(!awaitTask(_service->stopSupportRequest()));
    QCOMPARE(_backend->closes, 1);
}

void TestSupportRequestService::pushesCarryTheUnitsValues()
{
    QVERIFY(awaitTask(_service->startSupportRequest()));
    // Two pushes show that the timer repeats and does not fire just once.
    QTRY_VERIFY_WITH_TIMEOUT(_backend->sent.size() >= 2, 3500);
    const QJsonObject body = _backend->sent.first().toJson();
    const QJsonObject update = body.value("updates").toArray().first().toObject();
    QCOMPARE(body.value("updates").toArray().size(), 1);
    // The rfAddress is the dongle's serial and not the product's own address. Comparing whole
    // objects also fails on an extra key, while the order of the keys does not matter.
    QCOMPARE(update.value("device").toObject(),
             QJsonObject({{"rfAddress", "14A1B2"}, {"deviceId", 18}, {"listVersionId", 3}}));
    QCOMPARE(update.value("data").toArray().first().toObject(),
             QJsonObject({{"name", "data_0"}, {"term", "CO2"}, {"value", "745 ppm"}}));
}

// Ticks that come while a push still gathers add no work behind it: the pushes keep their pace
// instead of each waiting for all the gathering queued before it.
void TestSupportRequestService::slowGatheringIsNotPiledUp()
{
    const auto gatherings = std::make_shared<Gatherings>();
    SupportRequestService::Sources sources;
    sources.selectedProduct = [this] { return _product; };
    sources.dataPoints = [gatherings](std::shared_ptr<ProductInfo>) { return slowPoints(gatherings); };
    _service = std::make_unique<SupportRequestService>(*_backend, std::move(sources));
    _service->setIntervals(quick);

    QVERIFY(awaitTask(_service->startSupportRequest()));
    QTRY_VERIFY_WITH_TIMEOUT(_backend->sent.size() >= 3, 5000);
    QCOMPARE(gatherings->most, 1);
}

void TestSupportRequestService::startIsRefusedWhileOpen()
{
    QVERIFY(awaitTask(_service->startSupportRequest()));
    _backend->assigned = true;
    QTRY_COMPARE_WITH_TIMEOUT(_service->status(), SupportRequestStatus::open, 5000);
    LogCapture log;
    QVERIFY(!awaitTask(_service->startSupportRequest()));
    QVERIFY(log.contains(LogLevels::Warning, "Cannot open new support request, one is already open [id: 7]"));
    // The refusal is decided locally: the only open call is the one from the first start.
    QCOMPARE(_backend->opens, 1);
}

void TestSupportRequestService::noPushStartsOnceTheCloseIsSent_data()
{
    QTest::addColumn<ScriptedBackend::Answer>("closeAnswer");
    QTest::addColumn<SupportRequestStatus>("after");
    QTest::newRow("close taken") << ScriptedBackend::Answer::ok << SupportRequestStatus::closing;
    QTest::newRow("close fails") << ScriptedBackend::Answer::lost << SupportRequestStatus::pending;
}

// A close that takes its time: no push starts while it is under way. A close that fails leaves
// the request running, and its values flow again.
void TestSupportRequestService::noPushStartsOnceTheCloseIsSent()
{
    QFETCH(ScriptedBackend::Answer, closeAnswer);
    QFETCH(SupportRequestStatus, after);
    QVERIFY(awaitTask(_service->startSupportRequest()));
    QTRY_VERIFY_WITH_TIMEOUT(_backend->sends >= 2, 3000);
    _backend->closeAnswer = ScriptedBackend::Answer::stalled;
    bool closed = false;
    bool stopped = false;
    runDetached([](SupportRequestService *service, bool *closed, bool *stopped) -> QCoro::Task<> {
        *closed = co_await service->stopSupportRequest();
        *stopped = true;
    }(_service.get(), &closed, &stopped));
    const int sendsAtClose = _backend->sends;
    QTest::qWait(quick.dataMs * 6);
    QCOMPARE(_backend->sends, sendsAtClose);

    _backend->closeAnswer = closeAnswer;
    if (closeAnswer == ScriptedBackend::Answer::ok) {
        // The stalled close ends as timed out; a second one is taken.
        _backend->release();
        QTRY_VERIFY(stopped);
        QVERIFY(!closed);
        QVERIFY(awaitTask(_service->stopSupportRequest()));
    } else {
        _backend->release();
        QTRY_VERIFY(stopped);
        QVERIFY(!closed);
    }
    QCOMPARE(_service->status(), after);
    const int sendsAfter = _backend->sends;
    if (after == SupportRequestStatus::pending) {
        QTRY_VERIFY_WITH_TIMEOUT(_backend->sends > sendsAfter, 3000);
    } else {
        QTest::qWait(quick.dataMs * 4);
        QCOMPARE(_backend->sends, sendsAfter);
    }
}

// A backend that takes no value: said after a while, and said no more once values arrive again.
void TestSupportRequestService::valuesThatDoNotArriveAreSaid()
{
    // Time enough for a push to be taken also on a busy machine.
    SupportRequestService::Intervals intervals = quick;
    intervals.notReachingMs = 1500;
    _service->setIntervals(intervals);
    QSignalSpy flows(_service.get(), &SupportRequestService::valueFlowChanged);
    QVERIFY(awaitTask(_service->startSupportRequest()));
    QTRY_VERIFY_WITH_TIMEOUT(_backend->sent.size() >= 2, 3000);
    QCOMPARE(_service->valueFlow(), SupportValueFlow::live);
    _backend->sendAnswer = ScriptedBackend::Answer::stalled;
    QTRY_COMPARE_WITH_TIMEOUT(_service->valueFlow(), SupportValueFlow::notReaching, intervals.notReachingMs * 3);
    QCOMPARE(_service->status(), SupportRequestStatus::pending);
    _backend->sendAnswer = ScriptedBackend::Answer::ok;
    QTRY_COMPARE_WITH_TIMEOUT(_service->valueFlow(), SupportValueFlow::live, 3000);
    QVERIFY(flows.size() >= 2);
    QCOMPARE(flows.last().first().value<SupportValueFlow>(), SupportValueFlow::live);
    QCOMPARE(flows.at(flows.size() - 2).first().value<SupportValueFlow>(), SupportValueFlow::notReaching);
}

// While the unit's values are not read (its dashboard covered), nothing is sent as if it were new.
void TestSupportRequestService::pausedWhileTheValuesAreNotRead()
{
    bool read = true;
    SupportRequestService::Sources sources;
    sources.selectedProduct = [this] { return _product; };
    sources.isLive = [&read](const ProductInfo &) { return read; };
    _service = std::make_unique<SupportRequestService>(*_backend, std::move(sources));
    _service->setIntervals(quick);

    QVERIFY(awaitTask(_service->startSupportRequest()));
    QTRY_VERIFY_WITH_TIMEOUT(_backend->sends >= 1, 3000);
    read = false;
    QTRY_COMPARE_WITH_TIMEOUT(_service->valueFlow(), SupportValueFlow::paused, 3000);
    const int sendsWhenPaused = _backend->sends;
    // Longer than values may be missing before that is said: a pause is not a fault.
    QTest::qWait(quick.notReachingMs * 2);
    QCOMPARE(_backend->sends, sendsWhenPaused);
    QCOMPARE(_service->valueFlow(), SupportValueFlow::paused);
    read = true;
    QTRY_VERIFY_WITH_TIMEOUT(_backend->sends > sendsWhenPaused, 3000);
    QCOMPARE(_service->valueFlow(), SupportValueFlow::live);
    _service->dispose();
}

// Polls and pushes need the event loop of a core application but no display. The generated include
// after it is required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSupportRequestService)
#include "tst_support_request_service.moc"
