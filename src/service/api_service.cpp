#include "api_service.h"

#include "prefs_wrapper.h"
#include "utils/logging.h"
#include "utils/worker_task.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>

namespace {

const Logger &logger()
{
    static const Logger instance(QStringLiteral("ApiService"));
    return instance;
}

QString statusMessage(int status)
{
    return QStringLiteral("Response body empty or unexpected status code [%1]").arg(status);
}

// The text of a body by its content type: UTF-8 for JSON without a charset, the named
// charset when there is one, Latin-1 otherwise.
QString decodeBody(const QByteArray &body, const QString &contentType)
{
    // Takes the name with or without quotes and stops at a semicolon or space: both charset=utf-8
    // and charset="utf-8"; x=1 give utf-8.
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*\"?([^\";\\s]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = charset.match(contentType);
    if (match.hasMatch()) {
        QStringDecoder decoder(match.captured(1).toLatin1().constData());
        // A charset name the decoder does not know is passed over, and the content type decides as
        // if none had been given.
        if (decoder.isValid())
            return decoder.decode(body);
    }
    if (contentType.trimmed().startsWith(QLatin1String("application/json"), Qt::CaseInsensitive))
        return QString::fromUtf8(body);
    return QString::fromLatin1(body);
}

// The URL's host as QUrl keeps it (lower case, an IPv4 address in four decimal parts, an IPv6
// address compressed and without brackets): localhost, 127.0.0.0/8, also as an IPv4-mapped
// IPv6 address, or ::1.
bool isLoopback(QString host)
{
    if (host == QLatin1String("localhost") || host == QLatin1String("::1"))
        return true;
    if (host.startsWith(QLatin1String("::ffff:")))
        host.remove(0, 7);
    const QStringList parts = host.split(QLatin1Char('.'));
    // The prefix 127 alone would let host names through: 127.0.0.1.example.com has six parts, and
    // 127.a.b.c has four but fails the digit test.
    return parts.size() == 4 && parts.first() == QLatin1String("127")
        && std::all_of(parts.begin(), parts.end(), [](const QString &part) {
               return !part.isEmpty() && std::all_of(part.begin(), part.end(), [](QChar c) {
                   return c >= QLatin1Char('0') && c <= QLatin1Char('9');
               });
           });
}

} // namespace

ApiService::ApiService(QUrl baseUrl, QString assetsDir, PrefsWrapper &prefs, QObject *parent)
    : QObject(parent)
    , _baseUrl(std::move(baseUrl)), _assetsDir(std::move(assetsDir)), _prefs(prefs)
{
}

bool ApiService::isBareFileName(const QString &name)
{
    // Two dots are refused anywhere in the name, so "a..png" fails too, while a name with a single
    // leading dot passes.
    if (name.isEmpty() || name == QLatin1String(".") || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

// Given to downloadPicture(), such a name is part of the upload address and also the local
// subfolder, so changing one moves both.
const QString ApiService::deviceFolder = QStringLiteral("device");
const QString ApiService::settingIconFolder = QStringLiteral("setting-icon");
const QString ApiService::actualDataIconFolder = QStringLiteral("actual-data-icon");

QString ApiService::picturePath(const QString &assetsDir, const QString &folder, const QString &fileName)
{
    return QDir(assetsDir).filePath(folder + QLatin1Char('/') + fileName);
}

QString ApiService::earlierPicturePath(const QString &assetsDir, const QString &fileName)
{
    return QDir(assetsDir).filePath(fileName);
}

QString ApiService::existingPicture(const QString &assetsDir, const QString &folder, const QString &fileName)
{
    if (!isBareFileName(fileName) || !isBareFileName(folder))
        return QString();
    // The picture in its own folder wins; a file of the same name directly in the assets folder is
    // only the second choice.
    for (const QString &path : {picturePath(assetsDir, folder, fileName), earlierPicturePath(assetsDir, fileName)}) {
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

bool ApiService::isUsableToken(const QString &token)
{
    if (token.isEmpty() || token.size() > largestToken)
        return false;
    // Leaves 0x21 to 0x7E: line breaks, the space and DEL fall out, and so does anything beyond
    // ASCII, which is why send() can convert the token with toLatin1() without losing a character.
    return std::all_of(token.begin(), token.end(), [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7F; });
}

QUrl ApiService::urlFor(const QString &path) const
{
    QUrl url = _baseUrl;
    QString basePath = url.path(QUrl::FullyDecoded);
    // A base path of "/tool/" and "/api/download" give "/tool/api/download", without a double
    // slash; a base path of "/" becomes empty.
    while (basePath.endsWith(QLatin1Char('/')))
        basePath.chop(1);
    // Decoded mode: characters of the path that need it are percent-encoded.
    url.setPath(basePath + path, QUrl::DecodedMode);
    return url;
}

QCoro::Task<ApiService::Reply> ApiService::send(QByteArray method, QUrl url, std::optional<QByteArray> body,
                                                 Headers headers)
{
    if (url.scheme() != QLatin1String("https") && !(url.scheme() == QLatin1String("http") && isLoopback(url.host())))
        throw NetworkError(QStringLiteral("Refusing an unencrypted connection to %1").arg(url.host()));

    QPointer<ApiService> self(this);
    HttpRequest request {method, url, std::move(body), {}, _transferTimeoutMs, _deadlineMs};
    if (headers == Headers::authenticated) {
        const std::optional<QString> token = co_await _prefs.getString(PrefKeys::token);
        if (!self)
            throw NetworkError(QStringLiteral("The backend client was closed"));
        // A token that could end the header line is never sent: the call goes as one without.
        QByteArray bearer;
        if (token && isUsableToken(*token))
            bearer = token->toLatin1();
        else if (token && !token->isEmpty())
            logger().warning(QStringLiteral("The stored token cannot be sent; the request goes without it"));
        request.headers.append(HttpHeader("Authorization", "Bearer " + bearer));
    }
    if (headers != Headers::none) {
        request.headers.append(HttpHeader("Content-type", "application/json"));
        request.headers.append(HttpHeader("Accept", "application/json"));
    }

    if (!_transport) {
        QString failure;
        _transport = HttpTransport::load(&failure);
        if (!_transport) {
            const QString why = QStringLiteral("The network library cannot be loaded: %1").arg(failure);
            logger().warning(why);
            throw NetworkLibraryMissing(why);
        }
    }
    // Only what this frame holds after the answer: the client may have closed meanwhile.
    const HttpReply reply = co_await _transport->send(std::move(request));
    if (!reply.answered)
        throw NetworkError(reply.failure);
    co_return Reply {reply.status, reply.body, reply.contentType};
}

QJsonObject ApiService::parseObject(const Reply &reply)
{
    QJsonParseError error;
    // The JSON parser takes UTF-8 only, so the body is decoded by its declared charset first and
    // then encoded again.
    const QJsonDocument document = QJsonDocument::fromJson(decodeBody(reply.body, reply.contentType).toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        throw InvalidResponse(QStringLiteral("Answer is not JSON: %1").arg(error.errorString()));
    if (!document.isObject())
        throw InvalidResponse(QStringLiteral("Answer is not a JSON object"));
    return document.object();
}

QCoro::Task<SignInData> ApiService::signIn(SignInParams params)
{
    const QByteArray body = QJsonDocument(params.toJson()).toJson(QJsonDocument::Compact);
    const Reply reply = co_await send("POST", urlFor(QStringLiteral("/api/auth/sign-in")), body, Headers::json);
    // Without a body there is no error text to quote, so the message is made from the status. With
    // a body the success field decides, and the status only picks the type of the exception.
    if (reply.body.isEmpty()) {
        if (reply.status == 401)
            throw SignInRefused(statusMessage(reply.status));
        throw ApiResponseException(statusMessage(reply.status));
    }
    const JsonReader r(parseObject(reply), "answer");
    if (!r.requiredBool("success")) {
        if (reply.status == 401)
            throw SignInRefused(r.requiredString("error"));
        throw ApiResponseException(r.requiredString("error"));
    }
    const QJsonValue data = r.value("data");
    if (!data.isObject())
        throw ApiResponseException(QStringLiteral("Answer without data"));
    SignInData signedIn = SignInData::fromJson(data.toObject());
    // The token goes into the header of every later call: one that could end that header or
    // take megabytes of every request is refused here.
    if (!isUsableToken(signedIn.token))
        throw UnusableToken(QStringLiteral("The sign-in token is empty, longer than %1 characters or holds spaces or "
                                           "control characters").arg(largestToken));
    co_return signedIn;
}

QCoro::Task<SynchronizationResponse> ApiService::makeSynchronizationRequest()
{
    const Reply reply = co_await send("GET", urlFor(QStringLiteral("/api/download")), std::nullopt, Headers::authenticated);
    // Must come before the general status test, which would turn a 401 into a plain
    // ApiResponseException and hide that a sign-in is needed.
    if (reply.status == 401)
        throw SignInRequired(statusMessage(reply.status));
    if (reply.status != 200 || reply.body.isEmpty())
        throw ApiResponseException(statusMessage(reply.status));
    // A whole catalog: read on a worker so that the window keeps drawing meanwhile.
    auto read = [reply] { return SynchronizationResponse::fromJson(parseObject(reply)); };
    // The lambda owns a copy of the reply and parseObject() is static, so the worker uses no
    // member of the client.
    co_return co_await onWorker(std::move(read));
}

QCoro::Task<bool> ApiService::makeVersionCheckRequest(VersionCheckParams params)
{
    const QByteArray body = QJsonDocument(params.toJson()).toJson(QJsonDocument::Compact);
    const Reply reply = co_await send("POST", urlFor(QStringLiteral("/api/version_check")), body, Headers::authenticated);
    // Only a bad status or an empty body becomes false here; a NetworkError from send() or an
    // InvalidResponse from parseObject() still reaches the caller.
    if (reply.status != 200 || reply.body.isEmpty())
        co_return false;
    co_return VersionCheckResponse::fromJson(parseObject(reply)).newVersionAvailable;
}

// The common path of the support calls that answer with a data object. The arguments are taken by
// value, so they live in the coroutine's frame across the wait. The status is used only in the
// message for an empty body; otherwise the envelope tells success from failure.
QCoro::Task<SupportRequestData> ApiService::envelopeCall(QByteArray method, QString path,
                                                         std::optional<QByteArray> body)
{
    const Reply reply = co_await send(method, urlFor(path), body, Headers::authenticated);
    if (reply.body.isEmpty())
        throw ApiResponseException(statusMessage(reply.status));
    const QJsonObject envelope = parseObject(reply);
    const JsonReader r(envelope, "answer");
    if (!r.requiredBool("success"))
        throw ApiResponseException(r.requiredString("error"));
    const QJsonValue data = r.value("data");
    if (!data.isObject())
        throw ApiResponseException(QStringLiteral("Answer without data"));
    co_return SupportRequestData::fromJson(data.toObject());
}

QCoro::Task<SupportRequestData> ApiService::makeSupportRequest(QString rfAddress)
{
    const QByteArray body = QJsonDocument(QJsonObject{{"rfAddress", rfAddress}}).toJson(QJsonDocument::Compact);
    co_return co_await envelopeCall("POST", QStringLiteral("/api/support-request"), body);
}

QCoro::Task<SupportRequestData> ApiService::getSupportRequestStatus(qint64 id)
{
    co_return co_await envelopeCall("GET", QStringLiteral("/api/support-request/%1").arg(id), std::nullopt);
}

// Closing is a GET as well, with the action in the path: id 12 gives
// /api/support-request/12/close.
QCoro::Task<SupportRequestData> ApiService::closeSupportRequest(qint64 id)
{
    co_return co_await envelopeCall("GET", QStringLiteral("/api/support-request/%1/close").arg(id), std::nullopt);
}

// Does not go through envelopeCall(), which insists on a data object; here success alone is
// enough. The result is never false, as each failure throws.
QCoro::Task<bool> ApiService::sendSupportRequestData(qint64 id, UpdatesRequest request)
{
    const QByteArray body = QJsonDocument(request.toJson()).toJson(QJsonDocument::Compact);
    const Reply reply =
        co_await send("POST", urlFor(QStringLiteral("/api/support-request/%1/data").arg(id)), body, Headers::authenticated);
    if (reply.body.isEmpty())
        throw ApiResponseException(statusMessage(reply.status));
    const JsonReader r(parseObject(reply), "answer");
    if (!r.requiredBool("success"))
        throw ApiResponseException(r.requiredString("error"));
    co_return true;
}

QCoro::Task<> ApiService::downloadPicture(QString fileName, QString folder)
{
    // Both names go into a local path and into the address, so both are checked before either is
    // built.
    if (!isBareFileName(fileName) || !isBareFileName(folder)) {
        logger().warning(QStringLiteral("Refusing to download \"%1\": not a plain file name").arg(fileName));
        throw ApiResponseException(QStringLiteral("Not a plain file name: %1").arg(fileName));
    }
    const QString folderPath = QDir(_assetsDir).filePath(folder);
    // mkpath() also succeeds when the folder exists. Done before the request, so a folder that
    // cannot be made costs no download.
    if (!QDir().mkpath(folderPath))
        throw ApiResponseException(QStringLiteral("Cannot create the folder %1").arg(folderPath));

    Reply reply;
    try {
        reply = co_await send("GET", urlFor(QStringLiteral("/uploads/%1/%2").arg(folder, fileName)), std::nullopt,
                              Headers::none);
    } catch (const NetworkError &error) {
        // NetworkError is not an ApiResponseException; converting it lets a caller treat a failed
        // picture as one kind of error, whatever the cause.
        throw ApiResponseException(QString::fromUtf8(error.what()));
    }
    if (reply.status != 200 || reply.body.isEmpty())
        throw ApiResponseException(statusMessage(reply.status));

    // QSaveFile writes to a temporary file and puts it in place on commit(), so a short or failed
    // write leaves an earlier picture as it was.
    QSaveFile file(picturePath(_assetsDir, folder, fileName));
    if (!file.open(QIODevice::WriteOnly) || file.write(reply.body) != reply.body.size() || !file.commit())
        throw ApiResponseException(QStringLiteral("Cannot write %1: %2").arg(fileName, file.errorString()));
}
