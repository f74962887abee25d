#include "support/await_task.h"
#include "utils/first_outcome.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>

using namespace std::chrono_literals;

// The first of racing outcomes, and the deadline that goes with the wait.
class TestFirstOutcome : public QObject
{
    Q_OBJECT

private slots:
    void deadlineCountsWhenNothingCameFirst();
    void outcomeBeforeTheDeadlineLeavesNoTimer();
};

namespace {

// The timers the event dispatcher still runs, whoever owns them.
int runningTimers()
{
    int count = 0;
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    for (QObject *object : dispatcher->findChildren<QObject *>())
        count += static_cast<int>(dispatcher->registeredTimers(object).size());
    for (QTimer *timer : QCoreApplication::instance()->findChildren<QTimer *>())
        count += timer->isActive() ? 1 : 0;
    return count;
}

} // namespace

void TestFirstOutcome::deadlineCountsWhenNothingCameFirst()
{
    auto outcome = std::make_shared<FirstOutcome>();
    outcome->finishAfter(20ms, false);
    QCOMPARE(awaitTask(outcome->wait()), false);
    QVERIFY(outcome->timedOut());
    // A late outcome changes nothing.
    outcome->finish(true);
    QCOMPARE(outcome->result, std::optional<bool>(false));
}

void TestFirstOutcome::outcomeBeforeTheDeadlineLeavesNoTimer()
{
    const int before = runningTimers();
    {
        auto outcome = std::make_shared<FirstOutcome>();
        outcome->finishAfter(60s, false);
        QVERIFY(outcome->findChild<QTimer *>()->isActive());
        outcome->finish(true);
        QCOMPARE(awaitTask(outcome->wait()), true);
        QVERIFY(!outcome->timedOut());
        QVERIFY(!outcome->findChild<QTimer *>()->isActive());
    }
    // Many waits that end early, as a radio's writes do: none leaves its deadline running.
    for (int i = 0; i < 100; ++i) {
        auto outcome = std::make_shared<FirstOutcome>();
        outcome->finishAfter(60s, false);
        outcome->finish(true);
    }
    QCOMPARE(runningTimers(), before);
}

QTEST_GUILESS_MAIN(TestFirstOutcome)
#include "tst_first_outcome.moc"
