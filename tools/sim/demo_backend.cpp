/*
 * Answers a client's HTTP requests from memory: a catalog with its pictures, sign-in, a version
 * check and support requests. The constructor registers the routes, and listen() opens the port on
 * the local host. Sign-in adds a token to _issuedTokens, which authorized() consults when signing
 * in is required. A support request is opened by one route and then read, fed and closed by others
 * through its id in _supportRequests; whether it counts as assigned or closed is worked out from
 * its age at each answer, without a timer. Fault options replace normal answers with errors, and
 * the request lists keep what came in.
 */
#include "demo_backend.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QVersionNumber>

namespace {

QHttpServerResponse envelope(const QJsonObject &data)
{
    return QHttpServerResponse(QJsonObject{{"success", true}, {"data", data}});
}

QHttpServerResponse failure(const QString &error, QHttpServerResponse::StatusCode status)
{
    return QHttpServerResponse(QJsonObject{{"success", false}, {"error", error}}, status);
}

// A text of random bytes in hex, from the system's generator: tokens and made-up passwords.
QByteArray randomHex(int bytes)
{
    // The count has to be a multiple of 4, because the generator fills whole 32-bit words and the
    // buffer starts uninitialized. 32 bytes give a text of 64 characters.
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(raw.data()), bytes / 4);
    return raw.toHex();
}

QString timeText(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

// The keys are paths relative to the folder, so units/fan.png below it is stored under just that
// text. The uploads route builds the same form from its two path segments. A file that cannot be
// opened is left out.
QHash<QString, QByteArray> readPictures(const QString &folder)
{
    QHash<QString, QByteArray> pictures;
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            pictures.insert(QDir(folder).relativeFilePath(path), file.readAll());
    }
    return pictures;
}

} // namespace

DemoBackend::DemoBackend(Options options, QObject *parent) : QObject(parent), _options(std::move(options))
{
    using Method = QHttpServerRequest::Method;
    using Status = QHttpServerResponse::StatusCode;

    _server.route("/api/download", Method::Get,
                  [this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
                      // Recorded before the check, so that refused requests appear in the lists
                      // too.
                      record(request);
                      if (!authorized(request)) {
                          responder.write(Status::Unauthorized);
                          return;
                      }
                      // The faults apply only to authorized requests; the others have already been
                      // answered with 401.
                      switch (_options.downloadFault) {
                      case DownloadFault::serverError:
                          responder.write(QJsonDocument(QJsonObject{{"success", false}, {"error", "Internal error"}}),
                                          Status::InternalServerError);
                          return;
                      case DownloadFault::emptyBody:
                          responder.write(QByteArray(), "application/json", Status::Ok);
                          return;
                      case DownloadFault::badJson:
                          // The text breaks off inside "true", so the status says 200 while
                          // parsing the body fails.
                          responder.write(QByteArray("{\"success\": tru"), "application/json", Status::Ok);
                          return;
                      case DownloadFault::drop:
                          // Ends the connection without a response: the client gets a network
                          // error and no status code.
                          responder.socket()->abort();
                          return;
                      case DownloadFault::none:
                          break;
                      }
                      responder.write(_options.catalog, "application/json", Status::Ok);
                  });

    _server.route("/api/auth/sign-in", Method::Post, [this](const QHttpServerRequest &request) {
        // The body holds a password: it is neither recorded nor logged.
        requestHeaders.append(request.headers());
        requestPaths.append(request.url().path());
        const QJsonObject body = QJsonDocument::fromJson(request.body()).object();
        const QString email = body.value(QStringLiteral("email")).toString();
        const QString password = body.value(QStringLiteral("password")).toString();
        for (const Account &account : std::as_const(_options.accounts)) {
            // The e-mail address matches in any case, the password only exactly.
            if (account.email.compare(email, Qt::CaseInsensitive) != 0 || account.password != password)
                continue;
            const QByteArray token = randomHex(32);
            // Each sign-in adds a token of its own, and those from earlier sign-ins stay in the
            // set.
            _issuedTokens.insert(token);
            _logger.info(QStringLiteral("Signed in: %1 (%2)").arg(account.email, account.access));
            return envelope({{"token", QString::fromLatin1(token)},
                             {"company", account.company},
                             {"access", account.access}});
        }
        _logger.info(QStringLiteral("Sign-in refused"));
        // An unknown address and a wrong password end here alike, with the same answer.
        return failure(QStringLiteral("Wrong e-mail address or password"), Status::Unauthorized);
    });

    _server.route("/uploads/<arg>/<arg>", Method::Get,
                  [this](const QString &folder, const QString &name, const QHttpServerRequest &request) {
                      record(request);
                      // Pictures are looked up by name in memory; nothing on disk is addressed.
                      const auto it = _options.pictures.constFind(folder + QLatin1Char('/') + name);
                      // The option makes every picture look missing, including those that were
                      // loaded.
                      if (_options.picturesMissing || it == _options.pictures.constEnd())
                          return QHttpServerResponse(Status::NotFound);
                      return QHttpServerResponse(name.endsWith(QLatin1String(".svg")) ? "image/svg+xml" : "image/png",
                                                 it.value());
                  });

    _server.route("/api/version_check", Method::Post, [this](const QHttpServerRequest &request) {
        record(request);
        if (!authorized(request))
            return QHttpServerResponse(Status::Unauthorized);
        const QJsonObject body = QJsonDocument::fromJson(request.body()).object();
        const QVersionNumber asked = QVersionNumber::fromString(body.value(QStringLiteral("version")).toString());
        const QVersionNumber latest = QVersionNumber::fromString(_options.latestVersion);
        // Versions compare by number, so 1.9 is older than 1.10. If the latest version cannot be
        // parsed, no update is reported; if the client's cannot, it is a null version, which sorts
        // before the latest.
        return QHttpServerResponse(QJsonObject{{"new_version_available", !latest.isNull() && asked < latest}});
    });

    _server.route("/api/support-request", Method::Post, [this](const QHttpServerRequest &request) {
        record(request);
        if (!authorized(request))
            return failure(QStringLiteral("Unauthorized"), Status::Unauthorized);
        const QJsonObject body = QJsonDocument::fromJson(request.body()).object();
        // Opening the request also sets the time of the last data, so that field holds a valid
        // time before the first update arrives.
        SupportRequest support{_nextSupportId++, body.value(QStringLiteral("rfAddress")).toString(),
                               QDateTime::currentDateTimeUtc(), QDateTime::currentDateTimeUtc(),
                               QDateTime::currentDateTimeUtc()};
        _supportRequests.insert(support.id, support);
        _logger.info(QStringLiteral("Support request %1 opened").arg(support.id));
        return envelope(supportJson(support));
    });

    _server.route("/api/support-request/<arg>", Method::Get,
                  [this](qint64 id, const QHttpServerRequest &request, QHttpServerResponder &&responder) {
                      // On null the answer has already been given by supportFor(), and nothing
                      // more may be written.
                      if (SupportRequest *support = supportFor(id, request, responder))
                          envelope(supportJson(*support)).write(std::move(responder));
                  });

    _server.route("/api/support-request/<arg>/close", Method::Get,
                  [this](qint64 id, const QHttpServerRequest &request) {
                      record(request);
                      if (!_supportRequests.contains(id))
                          return failure(QStringLiteral("Support request not found"), Status::NotFound);
                      // operator[] would create an entry for an unknown id, which is why
                      // contains() is asked first.
                      SupportRequest &support = _supportRequests[id];
                      support.closed = true;
                      // Only this route moves updatedAt. A request that closes by age keeps its
                      // old time, as no code runs at that moment.
                      support.updatedAt = QDateTime::currentDateTimeUtc();
                      return envelope(supportJson(support));
                  });

    _server.route("/api/support-request/<arg>/data", Method::Post,
                  [this](qint64 id, const QHttpServerRequest &request, QHttpServerResponder &&responder) {
                      SupportRequest *found = supportFor(id, request, responder);
                      // The responder is used up by now: supportFor() has sent an error or cut the
                      // connection.
                      if (!found)
                          return;
                      SupportRequest &support = *found;
                      support.lastDataReceivedAt = QDateTime::currentDateTimeUtc();
                      // Every update is kept, marked when it came after the request had closed.
                      supportLog.append(QJsonObject{{"id", id},
                                                    {"receivedAt", timeText(support.lastDataReceivedAt)},
                                                    {"afterClose", isClosed(support)},
                                                    {"body", QJsonDocument::fromJson(request.body()).object()}});
                      // Data that arrives after closing gets the same answer. The closing shows in
                      // the "closed" field of the status route.
                      QHttpServerResponse(QJsonObject{{"success", true}}).write(std::move(responder));
                  });

    _server.route("/sim/support-log", Method::Get, [this]() { return QHttpServerResponse(supportLog); });
}

quint16 DemoBackend::listen(quint16 port)
{
    // Port 0 lets the system pick a free port. The return value is the port in use, or 0 if
    // listening failed.
    return _server.listen(QHostAddress::LocalHost, port);
}

void DemoBackend::record(const QHttpServerRequest &request)
{
    requestHeaders.append(request.headers());
    requestPaths.append(request.url().path());
    requestBodies.append(request.body());
}

bool DemoBackend::authorized(const QHttpServerRequest &request) const
{
    const QByteArray authorization = request.value("Authorization");
    if (_options.token && authorization != "Bearer " + _options.token->toUtf8())
        return false;
    if (_options.requireSignIn) {
        const QByteArray bearer = "Bearer ";
        // The token is looked up without its prefix: "Bearer ab12" searches for ab12. A missing
        // header fails at startsWith().
        return authorization.startsWith(bearer) && _issuedTokens.contains(authorization.mid(bearer.size()));
    }
    // With no fixed token and no sign-in required, every request passes, with or without a header.
    return true;
}

QList<DemoBackend::Account> DemoBackend::demoAccounts()
{
    QList<Account> accounts;
    for (const char *level : {"NONE", "BASIC", "ADVANCED", "ADMIN"}) {
        const QString access = QString::fromLatin1(level);
        accounts.append({access.toLower() + QStringLiteral("@demo.example"), QString::fromLatin1(randomHex(8)), access,
                         QStringLiteral("Demo Installers")});
    }
    return accounts;
}

std::optional<DemoBackend::Account> DemoBackend::parseAccount(const QString &text)
{
    // The password may hold ":"; the e-mail address and the level cannot.
    const qsizetype first = text.indexOf(QLatin1Char(':'));
    const qsizetype last = text.lastIndexOf(QLatin1Char(':'));
    if (first <= 0 || last <= first + 1)
        return std::nullopt;
    const QString level = text.mid(last + 1);
    // The level has to match in upper case; "admin" is refused.
    if (!QStringList{"NONE", "BASIC", "ADVANCED", "ADMIN"}.contains(level))
        return std::nullopt;
    return Account{text.left(first), text.mid(first + 1, last - first - 1), level, QStringLiteral("Demo Installers")};
}

bool DemoBackend::isClosed(const SupportRequest &request) const
{
    // Closed by the route or by age. With closeAfterMs at 5000, a request is closed from five
    // seconds after it was created; 0 or less switches closing by age off.
    return request.closed
           || (_options.closeAfterMs > 0
               && request.createdAt.msecsTo(QDateTime::currentDateTimeUtc()) >= _options.closeAfterMs);
}

// Records the request, then returns its entry or deals with the responder itself and returns null.
// A caller may write an answer only when it got an entry, and should use the pointer before
// _supportRequests changes.
DemoBackend::SupportRequest *DemoBackend::supportFor(qint64 id, const QHttpServerRequest &request,
                                                     QHttpServerResponder &responder)
{
    using Status = QHttpServerResponse::StatusCode;
    record(request);
    // The fault is applied before the lookup, so an unknown id gets the fault as well and not a
    // 404.
    switch (_options.supportFault) {
    case SupportFault::serverError:
        failure(QStringLiteral("Internal error"), Status::InternalServerError).write(std::move(responder));
        return nullptr;
    case SupportFault::drop:
        responder.socket()->abort();
        return nullptr;
    case SupportFault::none:
        break;
    }
    const auto found = _supportRequests.find(id);
    if (found == _supportRequests.end()) {
        failure(QStringLiteral("Support request not found"), Status::NotFound).write(std::move(responder));
        return nullptr;
    }
    return &*found;
}

QJsonObject DemoBackend::supportJson(const SupportRequest &request) const
{
    const bool closed = isClosed(request);
    // With assignAfterMs at 2000, a request is unassigned after one second and assigned after two.
    // If it is closed after one second, the answer below still reports it as assigned, so a closed
    // request never appears as unassigned.
    const bool assigned = !closed && request.createdAt.msecsTo(QDateTime::currentDateTimeUtc()) >= _options.assignAfterMs;
    return {{"id", request.id},
            {"dongle", QJsonObject{{"rfAddress", request.rfAddress}}},
            {"lastDataReceivedAt", timeText(request.lastDataReceivedAt)},
            {"closed", closed},
            {"assigned", assigned || closed},
            {"createdAt", timeText(request.createdAt)},
            {"updatedAt", timeText(request.updatedAt)}};
}

DemoBackend::Options DemoBackend::catalogFromFile(const QString &path)
{
    Options options;
    QFile file(path);
    // A file that cannot be opened is not reported: the options come back with the catalog at its
    // default.
    if (file.open(QIODevice::ReadOnly))
        options.catalog = file.readAll();
    // The pictures are expected in a folder named "pictures" beside the catalog file.
    options.pictures = readPictures(QFileInfo(path).dir().filePath(QStringLiteral("pictures")));
    return options;
}

DemoBackend::Options DemoBackend::demoCatalog()
{
    // The ":/" path names a resource built into the program. QFile and QDirIterator read it like a
    // folder on disk, so the same function serves both.
    Options options = catalogFromFile(QStringLiteral(":/catalog/catalog.json"));
    options.accounts = demoAccounts();
    return options;
}
