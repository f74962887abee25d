#include "service/api_service.h"
#include "support/await_task.h"
#include "support/backend_fixture.h"
#include "support/canned_backend.h"

#include <QJsonArray>
#include <QTest>

// The backend calls that run again and again in a session, each repeated, so that an answer read
// after its reply is gone, or a reply released while it is still signalling, shows up: as a wrong
// outcome here, and as an invalid read or write when these run under valgrind.
class TestBackendRequests : public QObject
{
    Q_OBJECT

private slots:
    void signIn_data();
    void signIn();
    void supportRequestWithPushes();
    void silentBackendTimesOut();

private:
    static constexpr int repeats = 10;
};

void TestBackendRequests::signIn_data()
{
    QTest::addColumn<bool>("rightPassword");
    QTest::newRow("right password") << true;
    QTest::newRow("wrong password") << false;
}

void TestBackendRequests::signIn()
{
    QFETCH(bool, rightPassword);

    DemoBackend::Options options = DemoBackend::demoCatalog();
    options.requireSignIn = true;
    BackendFixture f(options);
    ApiService api(f.url, f.assets(), f.prefs);
    DemoBackend::Account account;
    for (const DemoBackend::Account &each : f.backend->accounts()) {
        if (each.access == QLatin1String("ADVANCED"))
            account = each;
    }
    QVERIFY(!account.email.isEmpty());

    for (int round = 0; round < repeats; ++round) {
        const SignInParams params{account.email, rightPassword ? account.password : account.password + "x"};
        if (rightPassword) {
            const SignInData data = awaitTask(api.signIn(params));
            QCOMPARE(data.company, account.company);
            QCOMPARE(data.access, QStringLiteral("ADVANCED"));
            QCOMPARE(data.token.size(), 64);
            continue;
        }
        try {
            awaitTask(api.signIn(params));
            QFAIL("a wrong password was taken");
        } catch (const SignInRefused &refused) {
            // The backend's own words: the answer was read while it still existed.
            QCOMPARE(refused.message(), QStringLiteral("Wrong e-mail address or password"));
        }
    }
}

void TestBackendRequests::supportRequestWithPushes()
{
    BackendFixture f;
    ApiService api(f.url, f.assets(), f.prefs);
    UpdatesRequest update{QStringLiteral("1A2B3C"), 18, 3, {}};

    for (int round = 0; round < repeats; ++round) {
        const SupportRequestData opened = awaitTask(api.makeSupportRequest(QStringLiteral("14A1B2")));
        QVERIFY(!opened.closed);
        for (int push = 0; push < 3; ++push) {
            update.data = {{QStringLiteral("data_0"), QStringLiteral("CO2"), QString::number(700 + push) + " ppm"}};
            QVERIFY(awaitTask(api.sendSupportRequestData(opened.id, update)));
        }
        QCOMPARE(awaitTask(api.getSupportRequestStatus(opened.id)).id, opened.id);
        QVERIFY(awaitTask(api.closeSupportRequest(opened.id)).closed);
    }
    QCOMPARE(f.backend->supportLog.size(), repeats * 3);
    const QJsonObject last = f.backend->supportLog.last().toObject();
    QCOMPARE(last.value("body").toObject().value("updates").toArray().first().toObject().value("data").toArray().first()
                 .toObject().value("value").toString(),
             QStringLiteral("702 ppm"));
}

void TestBackendRequests::silentBackendTimesOut()
{
    BackendFixture f;
    // Accepts every connection, reads the request and never answers.
    CannedBackend silent({});
    ApiService api(silent.url(), f.assets(), f.prefs);
    api.setTransferTimeoutMs(100);

    for (int round = 0; round < repeats; ++round) {
        try {
            awaitTask(api.makeSynchronizationRequest());
            QFAIL("a backend that never answers was taken as an answer");
        } catch (const NetworkError &error) {
            QVERIFY2(QString::fromUtf8(error.what()).startsWith("No answer from 127.0.0.1 within 100 ms"), error.what());
        }
    }
    QVERIFY(!silent.requests.empty());
}

QTEST_GUILESS_MAIN(TestBackendRequests)
#include "tst_backend_requests.moc"
