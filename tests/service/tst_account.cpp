#include "service/access.h"
#include "service/account_service.h"
#include "service/api_service.h"
#include "service/app_services.h"
#include "service/prefs_wrapper.h"
#include "service/synchronization_service.h"
#include "support/await_task.h"
#include "support/backend_fixture.h"
#include "support/log_capture.h"
#include "support/no_dongle.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

// Signing in to and out of the demo backend, which only takes the tokens it issued.
class TestAccount : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void signInStoresWhatTheBackendAnswered();
    void wrongPasswordStoresNothing();
    void signOutForgetsEverything();
    void unknownLevelIsTakenAsNone();
    void levelWithoutTokenOpensNothing();
    void editedLevelRaisesNothing();
    void noBackendIsANetworkError();
    void secretsStayOutOfLogsAndFiles();

private:
    DemoBackend::Account account(const QString &access) const;
    // A catalog synchronization; true when the backend took the token.
    bool synchronize();
    // An empty optional means that the key is not stored at all, which the tests tell apart from a
    // stored but empty text.
    std::optional<QString> pref(const QString &key) { return awaitTask(_services->prefs().getString(key)); }

    // Declared before the services, so that it is destroyed after them: they are set up with its
    // options.
    std::unique_ptr<BackendFixture> _backend;
    std::unique_ptr<AppServices> _services;
};

// Finds an account by its level, so that tests need not repeat addresses and passwords. A level no
// account has gives an account with default values.
DemoBackend::Account TestAccount::account(const QString &access) const
{
    for (const DemoBackend::Account &each : _backend->backend->accounts()) {
        if (each.access == access)
            return each;
    }
    return {};
}

// The callback is the only sign of success: a refused synchronization ends without calling it and
// without throwing, and the flag stays false. The flag may be captured by reference because the
// task is awaited before the function returns.
bool TestAccount::synchronize()
{
    bool succeeded = false;
    awaitTask(_services->synchronization().synchronizeDongle([&succeeded] { succeeded = true; }));
    return succeeded;
}

void TestAccount::init()
{
    DemoBackend::Options options = DemoBackend::demoCatalog();
    options.requireSignIn = true;
    // This account signs in normally but has a level the program does not know, for
    // unknownLevelIsTakenAsNone().
    options.accounts.append({"odd@demo.example", "odd-level-pass", "ROOT", "Odd Ltd"});
    _backend = std::make_unique<BackendFixture>(options);
    _services = std::make_unique<AppServices>(_backend->options(), noDongle());
}

// Also runs after noBackendIsANetworkError(), where nobody is left to answer, so signing out here
// cannot count on a reply.
void TestAccount::cleanup()
{
    // Signed out, so that no token is left in the credential store.
    awaitTask(_services->account().signOut());
    _services.reset();
    _backend.reset();
}

void TestAccount::signInStoresWhatTheBackendAnswered()
{
    AccountService &service = _services->account();
    QVERIFY(!service.isSignedIn());
    QVERIFY(!synchronize()); // 401 without a token of the backend's
    // Created after the refused synchronization, so it counts only the signals of the sign-in.
    QSignalSpy changed(&service, &AccountService::changed);

    const DemoBackend::Account basic = account("BASIC");
    // The blanks around the address are removed, but its upper case is kept, as the comparison
    // below shows. The backend still finds the account.
    awaitTask(service.signIn(" " + basic.email.toUpper() + " ", basic.password));
    QVERIFY(service.isSignedIn());
    QCOMPARE(service.email(), basic.email.toUpper());
    QCOMPARE(service.company(), QStringLiteral("Demo Installers"));
    QCOMPARE(service.access(), QStringLiteral("BASIC"));
    // Several values are stored, but listeners are told once.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(pref(PrefKeys::access), std::optional<QString>("BASIC"));
    QCOMPARE(pref(PrefKeys::company), std::optional<QString>("Demo Installers"));
    QVERIFY(!pref(PrefKeys::token).value_or(QString()).isEmpty());
    // The backend takes the issued token now.
    QVERIFY(synchronize());

    // Who was signed in is known again after a restart, as long as the credential store kept
    // the token; without one the level is not taken from the preferences file alone.
    _services.reset();
    // New services on the same options read the same preferences, which is what a restart amounts
    // to.
    _services = std::make_unique<AppServices>(_backend->options(), noDongle());
    // Whether a token survives depends on the credential store of the machine, so both outcomes
    // are accepted, each with its own level.
    if (!pref(PrefKeys::token).value_or(QString()).isEmpty()) {
        // Nothing here calls load(), so the test waits until the new services have restored the
        // sign-in themselves.
        QTRY_VERIFY(_services->account().isSignedIn());
        QCOMPARE(_services->account().access(), QStringLiteral("BASIC"));
    } else {
        awaitTask(_services->account().load());
        QVERIFY(!_services->account().isSignedIn());
        QCOMPARE(_services->account().access(), QStringLiteral("NONE"));
    }
}

void TestAccount::levelWithoutTokenOpensNothing()
{
    // A preferences file edited by hand: a level and an e-mail address, and no sign-in ever.
    _services.reset();
    {
        QSettings file(PrefsWrapper::filePathIn(_backend->dataDir.path()), QSettings::IniFormat);
        file.setValue(PrefKeys::access, "ADMIN");
        file.setValue(PrefKeys::email, "admin@demo.example");
    }
    _services = std::make_unique<AppServices>(_backend->options(), noDongle());
    QCOMPARE(awaitTask(Access::userLevel(_services->prefs())), QStringLiteral("NONE"));
    awaitTask(_services->account().load());
    QVERIFY(!_services->account().isSignedIn());
    QCOMPARE(_services->account().access(), QStringLiteral("NONE"));
    // The file's keys are left as they were, and its level is not taken.
    QCOMPARE(QSettings(_services->prefs().filePath(), QSettings::IniFormat).value(PrefKeys::access).toString(),
             QStringLiteral("ADMIN"));
    QVERIFY(!pref(PrefKeys::access));
}

void TestAccount::editedLevelRaisesNothing()
{
    const DemoBackend::Account basic = account("BASIC");
    awaitTask(_services->account().signIn(basic.email, basic.password));
    QCOMPARE(_services->account().access(), QStringLiteral("BASIC"));
    // The level raised by hand in the preferences file.
    {
        QSettings file(_services->prefs().filePath(), QSettings::IniFormat);
        file.setValue(PrefKeys::access, "ADMIN");
    }
    LogCapture capture;
    QCOMPARE(awaitTask(Access::userLevel(_services->prefs())), QStringLiteral("BASIC"));
    awaitTask(_services->account().load());
    QCOMPARE(_services->account().access(), QStringLiteral("BASIC"));
    QVERIFY(capture.containsPrefix(LogLevels::Warning, "The access level in the preferences file (\"ADMIN\") is not the "
                                                       "one kept with the sign-in (\"BASIC\")"));
    // Said once, however often the level is looked at.
    awaitTask(Access::userLevel(_services->prefs()));
    QCOMPARE(capture.messages(LogLevels::Warning).size(), 1);

    // After a restart, with the credential store that kept the sign-in: still BASIC.
    _services.reset();
    _services = std::make_unique<AppServices>(_backend->options(), noDongle());
    awaitTask(_services->account().load());
    if (_services->account().isSignedIn())
        QCOMPARE(_services->account().access(), QStringLiteral("BASIC"));
    else
        QCOMPARE(_services->account().access(), QStringLiteral("NONE"));
}

void TestAccount::wrongPasswordStoresNothing()
{
    const DemoBackend::Account admin = account("ADMIN");
    LogCapture capture;
    // A refusal has its own exception type, so it can be told from the NetworkError of a backend
    // that cannot be reached.
    QVERIFY_THROWS_EXCEPTION(SignInRefused, awaitTask(_services->account().signIn(admin.email, "not-the-password")));
    QVERIFY(!_services->account().isSignedIn());
    // The log tells a refusal from a lost connection, and never holds the password.
    QVERIFY(capture.containsPrefix(LogLevels::Warning, "Sign-in failed (refused)"));
    for (const LogRecord &record : capture.records())
        QVERIFY2(!record.message.contains("not-the-password"), qPrintable(record.message));
    // The address is checked too: a failed attempt must not leave a half-filled account behind.
    for (const QString &key : {PrefKeys::token, PrefKeys::company, PrefKeys::access, PrefKeys::email})
        QVERIFY2(!pref(key), qPrintable(key));
}

void TestAccount::signOutForgetsEverything()
{
    const DemoBackend::Account advanced = account("ADVANCED");
    awaitTask(_services->account().signIn(advanced.email, advanced.password));
    // Shows that the token worked before, so that the failure further down is the result of
    // signing out.
    QVERIFY(synchronize());
    awaitTask(_services->account().signOut());
    QVERIFY(!_services->account().isSignedIn());
    QCOMPARE(_services->account().access(), QStringLiteral("NONE"));
    for (const QString &key : {PrefKeys::token, PrefKeys::company, PrefKeys::access, PrefKeys::email})
        QVERIFY2(!pref(key), qPrintable(key));
    QVERIFY(!synchronize());
    QCOMPARE(_backend->backend->requestPaths.constLast(), QStringLiteral("/api/download"));
}

// The sign-in itself succeeds. The level "ROOT" is replaced before it is stored, so the
// preferences hold "NONE" and not the backend's word.
void TestAccount::unknownLevelIsTakenAsNone()
{
    LogCapture capture;
    awaitTask(_services->account().signIn("odd@demo.example", "odd-level-pass"));
    QCOMPARE(_services->account().access(), QStringLiteral("NONE"));
    QCOMPARE(pref(PrefKeys::access), std::optional<QString>("NONE"));
    QVERIFY(capture.containsPrefix(LogLevels::Warning, "Unknown access level \"ROOT\""));
}

void TestAccount::noBackendIsANetworkError()
{
    // Only the server inside the fixture goes away; its data folder and options stay, as the
    // services still use them.
    _backend->backend.reset();
    LogCapture capture;
    QVERIFY_THROWS_EXCEPTION(NetworkError, awaitTask(_services->account().signIn("basic@demo.example", "x")));
    QVERIFY(capture.containsPrefix(LogLevels::Warning, "Sign-in failed (no connection)"));
    QVERIFY(!pref(PrefKeys::email));
}

// Looks for the password in the preferences file, the log and the bodies the backend kept, and for
// the token in the first two.
void TestAccount::secretsStayOutOfLogsAndFiles()
{
    LogCapture capture;
    const DemoBackend::Account basic = account("BASIC");
    awaitTask(_services->account().signIn(basic.email, basic.password));
    const QString token = pref(PrefKeys::token).value_or(QString());
    QVERIFY(!token.isEmpty());
    // Sends a request that carries the token, so the log gets its chance to mention it.
    QVERIFY(synchronize());

    QFile preferences(_services->prefs().filePath());
    QVERIFY(preferences.open(QIODevice::ReadOnly));
    const QByteArray stored = preferences.readAll();
    // Shows that the file has been written and is the right one; without this, the two checks
    // below would also pass on an empty file.
    QVERIFY(stored.contains("BASIC"));
    QVERIFY(!stored.contains(basic.password.toUtf8()));
    QVERIFY(!stored.contains(token.toUtf8()));
    // For the same reason the log must hold something before its records are searched.
    QVERIFY(!capture.records().isEmpty());
    for (const LogRecord &record : capture.records()) {
        QVERIFY2(!record.message.contains(basic.password), qPrintable(record.message));
        QVERIFY2(!record.message.contains(token), qPrintable(record.message));
    }
    // The sign-in request was not kept by the backend either.
    for (const QByteArray &body : _backend->backend->requestBodies)
        QVERIFY(!body.contains(basic.password.toUtf8()));
}

QTEST_GUILESS_MAIN(TestAccount)
#include "tst_account.moc"
