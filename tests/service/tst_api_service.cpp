/*
 * Checks what the program sends to its backend and what it makes of the answers. Most tests point
 * an ApiService at the demo backend, which remembers the headers and paths it received. Where
 * exact bytes or timing matter, a canned backend sends fixed bytes and keeps the raw request. An
 * answer that reports a failure, an answer that cannot be understood and a connection that fails
 * come out as different exceptions, and the tests insist on the right one. The token is read from
 * the preferences, so a test stores or removes it there before the call.
 */
#include "service/api_service.h"
#include "service/prefs_wrapper.h"
#include "support/await_task.h"
#include "support/backend_fixture.h"
#include "support/canned_backend.h"
#include "support/log_capture.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>

// There is no init or cleanup: every test builds its own fixture as a local. A token that a test
// stores is removed by hand at its end, so that the next test does not find it.
class TestApiService : public QObject
{
    Q_OBJECT

private slots:
    void headers_data();
    void headers();
    void emptyTokenIsSentAsBearerAndASpace();
    void answersBadlyFormed_data();
    void answersBadlyFormed();
    void envelopeErrorTextWins();
    void wrongTokenIsRefused();
    void versionCheck();
    void pictureDownload();
    void unsafeFileNamesAreRefused_data();
    void unsafeFileNamesAreRefused();
    void connectionProblemsAreNotBackendFailures();
    void plainHttpOnlyToThisComputer_data();
    void plainHttpOnlyToThisComputer();
    void stalledBackendEndsAsNetworkError();
    void tricklingBackendEndsAtTheDeadline();
    void unusableTokensAreRefused_data();
    void unusableTokensAreRefused();
};

namespace {

// Header names are compared without regard to case, as HTTP demands. The text for an absent header
// differs from an empty value, so a test can tell the two apart.
QByteArray header(const QList<QPair<QByteArray, QByteArray>> &headers, const QByteArray &name)
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return "<missing>";
}

// A complete HTTP response with a successful sign-in. The token goes through the JSON writer,
// which escapes line breaks, so even a token containing them arrives as data and does not break up
// this response.
QByteArray signInAnswer(const QByteArray &token)
{
    const QByteArray body = QJsonDocument(QJsonObject{{"success", true},
                                              {"data", QJsonObject{{"token", QString::fromLatin1(token)},
                                                           {"company", "Demo Installers"}, {"access", "BASIC"}}}})
                                .toJson(QJsonDocument::Compact);
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n\r\n" + body;
}

// A port on this computer that nobody listens on.
quint16 closedLocalPort()
{
    // The system picks a free port, which is closed again when probe goes out of scope, so that a
    // connection to it is refused. 0 means that no port could be had; the callers check for it.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost))
        return 0;
    return probe.serverPort();
}

} // namespace

void TestApiService::headers_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QByteArray>("authorization");

    // HTTP servers drop the trailing space of a header value; the raw bytes are checked below.
    QTest::newRow("no token") << QString() << QByteArray("Bearer");
    QTest::newRow("token") << QStringLiteral("t0k3n") << QByteArray("Bearer t0k3n");
}

void TestApiService::headers()
{
    QFETCH(QString, token);
    QFETCH(QByteArray, authorization);

    BackendFixture f;
    // The row without a token removes the key instead of storing an empty text.
    if (token.isEmpty())
        awaitTask(f.prefs.remove(PrefKeys::token));
    else
        awaitTask(f.prefs.setString(PrefKeys::token, token));
    ApiService api(f.url, f.assets(), f.prefs);
    LogCapture capture;
    awaitTask(api.makeSynchronizationRequest());

    const auto &sent = f.backend->requestHeaders.constLast();
    QCOMPARE(header(sent, "Authorization"), authorization);
    QCOMPARE(header(sent, "Content-type"), QByteArray("application/json"));
    QCOMPARE(header(sent, "Accept"), QByteArray("application/json"));
    // Every text contains the empty string, so this search makes sense only with a token.
    if (!token.isEmpty()) {
        for (const LogRecord &record : capture.records())
            QVERIFY2(!record.message.contains(token), qPrintable(record.message));
    }
    awaitTask(f.prefs.remove(PrefKeys::token));
}

// Checks the raw bytes, because the demo backend's view of the headers no longer shows the space
// after "Bearer".
void TestApiService::emptyTokenIsSentAsBearerAndASpace()
{
    BackendFixture f;
    awaitTask(f.prefs.remove(PrefKeys::token));
    // A bare socket that keeps the request bytes as they came and answers 200 without a body.
    CannedBackend raw("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    ApiService api(raw.url(), f.assets(), f.prefs);
    // A 200 without a body counts as a failure of the backend. By then the request has been sent,
    // and that is all this test needs.
    QVERIFY_THROWS_EXCEPTION(ApiResponseException, awaitTask(api.makeSynchronizationRequest()));
    const QByteArray &request = raw.requests.back();
    QVERIFY2(request.contains("\r\nAuthorization: Bearer \r\n"), request.constData());
}

void TestApiService::answersBadlyFormed_data()
{
    // The fault travels as an int and is turned back into the enum by the test.
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("apiMessage"); // empty: not a backend failure

    QTest::newRow("200 with empty body") << int(DemoBackend::DownloadFault::emptyBody)
                                         << "Response body empty or unexpected status code [200]";
    QTest::newRow("500 envelope") << int(DemoBackend::DownloadFault::serverError)
                                  << "Response body empty or unexpected status code [500]";
    QTest::newRow("not JSON") << int(DemoBackend::DownloadFault::badJson) << "";
}

// The row's message decides which exception is right: with a text it is ApiResponseException with
// exactly that message, without one it is InvalidResponse. Any other exception is not caught here
// and fails the test.
void TestApiService::answersBadlyFormed()
{
    QFETCH(int, fault);
    QFETCH(QString, apiMessage);

    BackendFixture f;
    f.backend->setDownloadFault(DemoBackend::DownloadFault(fault));
    ApiService api(f.url, f.assets(), f.prefs);
    try {
        awaitTask(api.makeSynchronizationRequest());
        QFAIL("the download succeeded");
    } catch (const ApiResponseException &error) {
        QCOMPARE(error.message(), apiMessage);
    } catch (const InvalidResponse &) {
        QVERIFY(apiMessage.isEmpty());
    }
}

// When the backend's answer carries its own error text, that text becomes the message instead of
// the general one with the status code. The rest takes one support request through opening,
// closing and sending data.
void TestApiService::envelopeErrorTextWins()
{
    BackendFixture f;
    ApiService api(f.url, f.assets(), f.prefs);
    try {
        awaitTask(api.getSupportRequestStatus(999));
        QFAIL("an unknown support request was found");
    } catch (const ApiResponseException &error) {
        QCOMPARE(error.message(), QStringLiteral("Support request not found"));
    }
    const SupportRequestData opened = awaitTask(api.makeSupportRequest("A1B2"));
    QCOMPARE(opened.dongleRfAddress, QStringLiteral("A1B2"));
    QVERIFY(!opened.closed);
    QVERIFY(awaitTask(api.closeSupportRequest(opened.id)).closed);
    UpdatesRequest update{"A1B2", 18, 3, {{"Room temperature", "Kamertemperatuur", "21.5"}}};
    QVERIFY(awaitTask(api.sendSupportRequestData(opened.id, update)));
    QCOMPARE(f.backend->supportLog.size(), 1);
    // The flat request is sent in nested form: the 18 ends up as deviceId under the device of the
    // first update, and the value stays text.
    const QJsonObject sent = f.backend->supportLog.at(0).toObject().value("body").toObject();
    const QJsonObject first = sent.value("updates").toArray().at(0).toObject();
    QCOMPARE(first.value("device").toObject().value("deviceId").toInt(), 18);
    QCOMPARE(first.value("data").toArray().at(0).toObject().value("value").toString(), QStringLiteral("21.5"));
}

void TestApiService::wrongTokenIsRefused()
{
    DemoBackend::Options options = DemoBackend::demoCatalog();
    options.token = QStringLiteral("right");
    BackendFixture f(options);
    awaitTask(f.prefs.setString(PrefKeys::token, "wrong"));
    ApiService api(f.url, f.assets(), f.prefs);
    try {
        awaitTask(api.makeSynchronizationRequest());
        QFAIL("a wrong token was accepted");
    } catch (const ApiResponseException &error) {
        QCOMPARE(error.message(), QStringLiteral("Response body empty or unexpected status code [401]"));
    }
    // The token is read anew for each request, so the same ApiService succeeds as soon as the
    // preference is corrected.
    awaitTask(f.prefs.setString(PrefKeys::token, "right"));
    QVERIFY(!awaitTask(api.makeSynchronizationRequest()).data.devices.isEmpty());
    awaitTask(f.prefs.remove(PrefKeys::token));
}

void TestApiService::versionCheck()
{
    DemoBackend::Options options = DemoBackend::demoCatalog();
    options.latestVersion = QStringLiteral("1.2.0.0");
    BackendFixture f(options);
    ApiService api(f.url, f.assets(), f.prefs);
    QVERIFY(awaitTask(api.makeVersionCheckRequest({"1.1.9.0", "linux"})));
    QVERIFY(!awaitTask(api.makeVersionCheckRequest({"1.2.0.0", "linux"})));

    // A path the backend does not serve. For the version check this is not an error, unlike for
    // the other requests.
    QUrl missing = f.url;
    missing.setPath(QStringLiteral("/nothing-here"));
    ApiService elsewhere(missing, f.assets(), f.prefs);
    QVERIFY(!awaitTask(elsewhere.makeVersionCheckRequest({"1.1.9.0", "linux"}))); // a 404 is "no"
}

// The folder and the name form both the path under /uploads and the place below the assets folder
// where the picture is stored.
void TestApiService::pictureDownload()
{
    BackendFixture f;
    f.backend->setPicture("setting-icon/abc.png", QByteArray("\x89PNG-bytes", 10));
    ApiService api(f.url, f.assets(), f.prefs);
    // The assets folder does not exist yet, so the download has to create it together with the
    // folder for the icons.
    QVERIFY(!QDir(f.assets()).exists());
    awaitTask(api.downloadPicture("abc.png", "setting-icon"));
    QCOMPARE(f.backend->requestPaths.constLast(), QStringLiteral("/uploads/setting-icon/abc.png"));
    QFile file(QDir(f.assets()).filePath("setting-icon/abc.png"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("\x89PNG-bytes", 10));
    // Pictures go out without the bearer token.
    QCOMPARE(header(f.backend->requestHeaders.constLast(), "Authorization"), QByteArray("<missing>"));

    // A picture the backend does not have is reported as its failure.
    QVERIFY_THROWS_EXCEPTION(ApiResponseException, awaitTask(api.downloadPicture("missing.png", "device")));
}

// The names come from the backend's catalog and become part of a local path. Each row could lead
// to another place than the intended folder or is no usable file name.
void TestApiService::unsafeFileNamesAreRefused_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("parent folder") << "../x.svg";
    QTest::newRow("sub folder") << "a/b.svg";
    // Separates folders on Windows, so it is refused on every platform.
    QTest::newRow("backslash") << "a\\b.svg";
    QTest::newRow("drive letter") << "C:x.svg";
    QTest::newRow("empty") << "";
    // Contains no separator, so looking for separators alone would not catch it.
    QTest::newRow("dot dot") << "..";
    QTest::newRow("control character") << "a\nb.svg";
}

void TestApiService::unsafeFileNamesAreRefused()
{
    QFETCH(QString, name);

    BackendFixture f;
    ApiService api(f.url, f.assets(), f.prefs);
    LogCapture capture;
    QVERIFY_THROWS_EXCEPTION(ApiResponseException, awaitTask(api.downloadPicture(name, "device")));
    // The name is refused before any request goes out, not after the download.
    QVERIFY(f.backend->requestPaths.isEmpty());
    QVERIFY(capture.containsPrefix(LogLevels::Warning, "Refusing to download"));
    QVERIFY(!QFile::exists(QDir(f.dataDir.path()).filePath("x.svg")));
}

void TestApiService::connectionProblemsAreNotBackendFailures()
{
    BackendFixture f;
    // The backend takes the request and then drops the connection. Together with the closed port
    // below this covers a connection lost midway and one never made.
    f.backend->setDownloadFault(DemoBackend::DownloadFault::drop);
    ApiService dropped(f.url, f.assets(), f.prefs);
    QVERIFY_THROWS_EXCEPTION(NetworkError, awaitTask(dropped.makeSynchronizationRequest()));

    const quint16 closedPort = closedLocalPort();
    QVERIFY(closedPort);
    ApiService nobody(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedPort)), f.assets(), f.prefs);
    QVERIFY_THROWS_EXCEPTION(NetworkError, awaitTask(nobody.makeSynchronizationRequest()));
}

// Plain HTTP is accepted only for this computer, so the rows try different spellings of its
// address and some hosts that merely resemble it.
void TestApiService::plainHttpOnlyToThisComputer_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("refused");
    QTest::newRow("a name elsewhere") << QStringLiteral("backend.invalid") << true;
    QTest::newRow("an address elsewhere") << QStringLiteral("10.0.0.1") << true;
    // Comparing only the start of the host would take this for loopback. Names under .invalid are
    // reserved and never resolve.
    QTest::newRow("a name that starts like loopback") << QStringLiteral("127.0.0.1.invalid") << true;
    QTest::newRow("localhost") << QStringLiteral("LOCALHOST") << false;
    QTest::newRow("loopback") << QStringLiteral("127.0.0.1") << false;
    QTest::newRow("loopback, short form") << QStringLiteral("127.1") << false;
    QTest::newRow("IPv6 loopback") << QStringLiteral("[::1]") << false;
    // The IPv4 loopback address written as an IPv6 one.
    QTest::newRow("IPv4-mapped loopback") << QStringLiteral("[::ffff:127.0.0.1]") << false;
}

// Every row ends in a NetworkError, because the port is closed even where the host is accepted.
// Only the start of the message shows whether the connection was refused by the program or by the
// computer.
void TestApiService::plainHttpOnlyToThisComputer()
{
    QFETCH(QString, host);
    QFETCH(bool, refused);

    BackendFixture f;
    const quint16 closedPort = closedLocalPort();
    QVERIFY(closedPort);
    ApiService api(QUrl(QStringLiteral("http://%1:%2").arg(host).arg(closedPort)), f.assets(), f.prefs);
    try {
        awaitTask(api.makeSynchronizationRequest());
        QFAIL("a closed port answered");
    } catch (const NetworkError &error) {
        // Refused before anything is sent; to this computer it goes out and finds nobody.
        QCOMPARE(QString::fromUtf8(error.what()).startsWith("Refusing an unencrypted connection"), refused);
    }
}

void TestApiService::stalledBackendEndsAsNetworkError()
{
    BackendFixture f;
    // Accepts the connection, reads the request and never answers.
    CannedBackend silent({});
    ApiService api(silent.url(), f.assets(), f.prefs);
    // Short, so that the test need not sit through the normal waiting time.
    api.setTransferTimeoutMs(200);
    try {
        awaitTask(api.makeSynchronizationRequest());
        QFAIL("a backend that never answers was taken as an answer");
    } catch (const NetworkError &error) {
        QVERIFY2(QString::fromUtf8(error.what()).startsWith("No answer from 127.0.0.1 within 200 ms"), error.what());
    }
    // The request did go out, and it was not repeated after the timeout.
    QCOMPARE(silent.requests.size(), size_t(1));
}

// The transfer timeout starts over whenever data arrives. With a byte every 20 ms the 200 ms never
// pass in silence, so only the deadline of 400 ms for the whole answer can end this request. The
// message says "No complete answer" where a silent backend gives "No answer".
void TestApiService::tricklingBackendEndsAtTheDeadline()
{
    BackendFixture f;
    // Never silent for long, never done: a byte every 20 ms of an answer that would take 20 s.
    CannedBackend trickling("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + QByteArray(1000, ' '), 20);
    ApiService api(trickling.url(), f.assets(), f.prefs);
    api.setTransferTimeoutMs(200);
    api.setDeadlineMs(400);
    try {
        awaitTask(api.signIn({QStringLiteral("basic@demo.example"), QStringLiteral("secret")}));
        QFAIL("an answer that never ends was taken");
    } catch (const NetworkError &error) {
        QVERIFY2(QString::fromUtf8(error.what()).startsWith("No complete answer from 127.0.0.1 within 400 ms"),
                 error.what());
    }
}

void TestApiService::unusableTokensAreRefused_data()
{
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<bool>("usable");
    // Letters and digits together with the punctuation that a bearer token may contain.
    QTest::newRow("plain") << QByteArray("a1B2-c3_d4.e5~f6+/=") << true;
    // Put into a header unchanged, the line break would end the Authorization line and start a
    // header of the backend's choosing.
    QTest::newRow("header injected") << QByteArray("t0k3n\r\nX-Injected: yes") << false;
    QTest::newRow("space") << QByteArray("two words") << false;
    QTest::newRow("empty") << QByteArray() << false;
    // Exactly at the limit, which still counts as usable.
    QTest::newRow("as long as allowed") << QByteArray(ApiService::largestToken, 'a') << true;
    QTest::newRow("one megabyte") << QByteArray(1024 * 1024, 'a') << false;
}

// Tries the token at both places where it could get through: when it arrives with the sign-in
// answer and when it is read back from the preferences for a request.
void TestApiService::unusableTokensAreRefused()
{
    QFETCH(QByteArray, token);
    QFETCH(bool, usable);

    BackendFixture f;
    // Answers every request with the same bytes, the synchronization further down included.
    CannedBackend backend(signInAnswer(token));
    ApiService api(backend.url(), f.assets(), f.prefs);
    const SignInParams params{QStringLiteral("basic@demo.example"), QStringLiteral("secret")};
    if (usable) {
        QCOMPARE(awaitTask(api.signIn(params)).token.toLatin1(), token);
    } else {
        QVERIFY_THROWS_EXCEPTION(UnusableToken, awaitTask(api.signIn(params)));
        QVERIFY(!ApiService::isUsableToken(QString::fromLatin1(token)));
    }

    // Had such a token been stored, it would still not reach a header.
    awaitTask(f.prefs.setString(PrefKeys::token, QString::fromLatin1(token)));
    // The sign-in answer is no catalog, so the synchronization fails in every row, also with a
    // usable token. Only the request it sent matters here.
    QVERIFY_THROWS_EXCEPTION(std::exception, awaitTask(api.makeSynchronizationRequest()));
    const QByteArray &sent = backend.requests.back();
    QVERIFY(!sent.contains("X-Injected"));
    // An unusable token is treated like none: "Bearer" and a space go out, just as in
    // emptyTokenIsSentAsBearerAndASpace().
    QVERIFY(sent.contains("\r\nAuthorization: Bearer " + (usable ? token : QByteArray()) + "\r\n"));
    awaitTask(f.prefs.remove(PrefKeys::token));
}

// Runs with a QCoreApplication, which gives the sockets their event loop and needs no display.
QTEST_GUILESS_MAIN(TestApiService)
#include "tst_api_service.moc"
