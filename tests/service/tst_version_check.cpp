/*
 * Checks how the tool's own version is read and how it is used to ask the backend for a newer one.
 * The version text is built from two 32-bit words, and the service gets it through a function
 * passed in, so a test can supply any version or none. A local demo backend records the requests,
 * which shows both what was asked and that nothing was asked.
 */
#include "service/api_service.h"
#include "service/app_version.h"
#include "service/version_check_service.h"
#include "support/await_task.h"
#include "support/backend_fixture.h"
#include "support/log_capture.h"

class TestVersionCheck : public QObject
{
    Q_OBJECT

private slots:
    void fileVersionText_data();
    void fileVersionText();
    void askedWithTheToolsVersion_data();
    void askedWithTheToolsVersion();
    void unreadableVersionAsksNothing();
};

void TestVersionCheck::fileVersionText_data()
{
    QTest::addColumn<quint32>("ms");
    QTest::addColumn<quint32>("ls");
    QTest::addColumn<QString>("text");

    // Each word carries two numbers, high half first: 0x00010004 gives 1 and 4, 0x0000000C gives 0
    // and 12.
    QTest::newRow("1.4.0.12") << quint32(0x00010004) << quint32(0x0000000C) << "1.4.0.12";
    QTest::newRow("2.10.3.0") << quint32(0x0002000A) << quint32(0x00030000) << "2.10.3.0";
    QTest::newRow("high halves") << quint32(0xFFFF0000) << quint32(0x0000FFFF) << "65535.0.0.65535";
}

void TestVersionCheck::fileVersionText()
{
    QFETCH(quint32, ms);
    QFETCH(quint32, ls);
    QFETCH(QString, text);
    QCOMPARE(AppVersion::fromFileVersionWords(ms, ls), text);
}

void TestVersionCheck::askedWithTheToolsVersion_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("newer");

    QTest::newRow("older") << "2.10.3.0" << true;
    QTest::newRow("latest") << "3.0.0.0" << false;
}

void TestVersionCheck::askedWithTheToolsVersion()
{
    QFETCH(QString, version);
    QFETCH(bool, newer);

    DemoBackend::Options options = DemoBackend::demoCatalog();
    options.latestVersion = "3.0.0.0";
    BackendFixture f(options);
    ApiService api(f.url, f.assets(), f.prefs);
    VersionCheckService service(api, [version] { return std::optional<QString>(version); });
    QCOMPARE(awaitTask(service.newVersionAvailable()), newer);
    const QJsonObject sent = QJsonDocument::fromJson(f.backend->requestBodies.constLast()).object();
    QCOMPARE(sent.value("version").toString(), version);
    QCOMPARE(sent.value("platform").toString(), AppVersion::platform());
    QCOMPARE(f.backend->requestPaths.constLast(), QStringLiteral("/api/version_check"));
}

void TestVersionCheck::unreadableVersionAsksNothing()
{
    BackendFixture f;
    ApiService api(f.url, f.assets(), f.prefs);
    VersionCheckService service(api, [] { return std::optional<QString>(); });
    // Must exist before the call, or the warning would be logged with nobody listening.
    LogCapture capture;
    QVERIFY(!awaitTask(service.newVersionAvailable()));
    QVERIFY(capture.contains(LogLevels::Warning, "Could not read app version, skipping version check"));
    QVERIFY(f.backend->requestPaths.isEmpty());
    // The built-in reader of this platform gives four numbers.
    QCOMPARE(AppVersion::read().value_or(QString()).split('.').size(), 4);
}

QTEST_GUILESS_MAIN(TestVersionCheck)
#include "tst_version_check.moc"
