#include "service/credential_job.h"
#include "service/token_vault.h"

#include <QCoroTask>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <qt6keychain/keychain.h>

#include <optional>

// The wait on the credential store: it ends, whatever the event loop does meanwhile and whether
// or not the store ever answers.
class TestTokenVault : public QObject
{
    Q_OBJECT

private slots:
    void readsEndUnderTestWaits();
    void anAnsweredJobIsReleased();
    void anUnansweredJobEndsTheWaitAtTheLimit();
};

namespace {

const QString service = QStringLiteral("Tervane Servicetool tests");

// Runs a task the way a test's QTRY_VERIFY turns the event loop while it waits: one pass over
// the events, then the deferred deletes on their own, a short sleep, again. Empty when the task
// has not ended within budgetMs.
template<typename T>
std::optional<T> runWithTestWaits(QCoro::Task<T> task, int budgetMs)
{
    std::optional<T> result;
    auto runner = [](QCoro::Task<T> inner, std::optional<T> *out) -> QCoro::Task<> { out->emplace(co_await std::move(inner)); };
    QCoro::Task<> running = runner(std::move(task), &result);
    // What the wait itself says is in result.
    static_cast<void>(QTest::qWaitFor([&result] { return result.has_value(); }, budgetMs));
    return result;
}

} // namespace

void TestTokenVault::readsEndUnderTestWaits()
{
    // The store answers within milliseconds here, so a read that takes seconds is one that
    // waits for ever: a job that deleted itself (a deferred delete handled on its own) before
    // its answer reached the reader.
    for (int round = 0; round < 10; ++round) {
        TokenVault vault(service);
        const std::optional<QString> token = runWithTestWaits(vault.token(), 10000);
        QVERIFY2(token, qPrintable(QStringLiteral("read %1 never ended").arg(round)));
    }
}

void TestTokenVault::anAnsweredJobIsReleased()
{
    QPointer<QKeychain::ReadPasswordJob> job(new QKeychain::ReadPasswordJob(service));
    job->setKey(QStringLiteral("no such entry"));
    const std::optional<bool> answered = runWithTestWaits(runCredentialJob(job, std::chrono::seconds(10)), 15000);
    QCOMPARE(answered, std::optional<bool>(true));
    // Released after the reader has read it, not leaked.
    QTRY_VERIFY(job.isNull());
}

void TestTokenVault::anUnansweredJobEndsTheWaitAtTheLimit()
{
    // A job in a thread that never runs never starts, as one behind a store that hangs.
    QThread never;
    QPointer<QKeychain::ReadPasswordJob> job(new QKeychain::ReadPasswordJob(service));
    job->moveToThread(&never);
    const std::optional<bool> answered = runWithTestWaits(runCredentialJob(job, std::chrono::milliseconds(200)), 15000);
    QCOMPARE(answered, std::optional<bool>(false));
    // Left alive to delete itself whenever the store lets it end; here it never will.
    QVERIFY(!job.isNull());
    QVERIFY(job->autoDelete());
    delete job.data();
}

QTEST_GUILESS_MAIN(TestTokenVault)

#include "tst_token_vault.moc"
