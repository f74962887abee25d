/*
 * Checks two small helpers: whether a value lies on a grid of steps, and whether a loader counts
 * the loads in progress. The loader test runs coroutines to their end with awaitTask, once with a
 * result and once with an exception.
 */
#include "support/await_task.h"
#include "utils/loader.h"
#include "utils/step_validator.h"

#include <QCoroTimer>
#include <QTest>

class TestStepValidator : public QObject
{
    Q_OBJECT

private slots:
    void hasValidStep_data();
    void hasValidStep();
    void loaderCounts();
};

void TestStepValidator::hasValidStep_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("step");
    QTest::addColumn<bool>("valid");

    QTest::newRow("2.5 on 0.5") << 2.5 << 0.5 << true;
    QTest::newRow("2.55 on 0.5") << 2.55 << 0.5 << false;
    // In doubles 0.3 / 0.1 is 2.9999999999999996, so an exact test for a whole quotient would
    // refuse this row.
    QTest::newRow("0.3 on 0.1") << 0.3 << 0.1 << true;
    QTest::newRow("7 on 2") << 7.0 << 2.0 << false;
    QTest::newRow("8 on 2") << 8.0 << 2.0 << true;
    QTest::newRow("anything on 0") << 3.14159 << 0.0 << true;
    QTest::newRow("21.5 on 0.01") << 21.5 << 0.01 << true;
    QTest::newRow("1 on 1") << 1.0 << 1.0 << true;
}

void TestStepValidator::hasValidStep()
{
    QFETCH(double, value);
    QFETCH(double, step);
    QFETCH(bool, valid);
    QCOMPARE(StepValidator::hasValidStep(value, step), valid);
}

void TestStepValidator::loaderCounts()
{
    QList<int> seen;
    Loader loader;
    // The callback reads the count through the variable, which therefore has to exist before the
    // loader with the callback is assigned to it.
    loader = Loader([&] { seen.append(loader.count()); });
    const int result = awaitTask(loader.loadAsync<int>([]() -> QCoro::Task<int> {
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        co_return 42;
    }));
    QCOMPARE(result, 42);
    QCOMPARE(seen, (QList<int>{1, 0}));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, awaitTask(loader.loadAsync<int>([]() -> QCoro::Task<int> {
                                 throw std::runtime_error("failed");
                                 // Never reached, but co_return makes the lambda a coroutine.
                                 // Without it the exception would leave the plain call before
                                 // loadAsync had a task to wait for.
                                 co_return 0;
                             })));
    QCOMPARE(loader.count(), 0); // a failed load is no longer counted
}

QTEST_GUILESS_MAIN(TestStepValidator)
#include "tst_step_validator.moc"
