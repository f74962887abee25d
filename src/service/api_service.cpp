#include "api_service.h"

#include "prefs_wrapper.h"
#include "utils/logging.h"
#include "utils/worker_task.h"

#include <QCoroNetworkReply>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonDocument>
#include <QPointer>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopedPointer>
#include <QStringDecoder>
#include <QTimer>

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
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*\"?([^\";\\s]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = charset.match(contentType);
    if (match.hasMatch()) {
        QStringDecoder decoder(match.captured(1).toLatin1().constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    if (contentType.trimmed().startsWith(QLatin1String("application/json"), Qt::CaseInsensitive))
        return QString::fromUtf8(body);
    return QString::fromLatin1(body);
}

bool isLoopback(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

ApiService::ApiService(QUrl baseUrl, QString assetsDir, PrefsWrapper &prefs, QObject *parent)
    : QObject(parent)
    , _baseUrl(std::move(baseUrl)), _assetsDir(std::move(assetsDir)), _prefs(prefs)
{
}

bool ApiService::isBareFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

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
    return std::all_of(token.begin(), token.end(), [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7F; });
}

QUrl ApiService::urlFor(const QString &path) const
{
    QUrl url = _baseUrl;
    QString basePath = url.path(QUrl::FullyDecoded);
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
    QNetworkRequest request(url);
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
        request.setRawHeader("Authorization", "Bearer " + bearer);
    }
    if (headers != Headers::none) {
        request.setRawHeader("Content-type", "application/json");
        request.setRawHeader("Accept", "application/json");
    }
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // A backend that accepts the connection and then says nothing must not keep a page waiting.
    request.setTransferTimeout(_transferTimeoutMs);

    QNetworkReply *reply = body ? _network.sendCustomRequest(request, method, *body)
                                : _network.sendCustomRequest(request, method);
    // This coroutine resumes inside the reply's own finished signal (a timeout aborts it from
    // there), so the reply may only be released once that emission is over.
    const QScopedPointer<QNetworkReply, QScopedPointerDeleteLater> owned(reply);
    // The transfer timeout only ends silence; an answer that trickles in ends here. The reply is
    // the timer's context, so the timer goes with it.
    auto deadlinePassed = std::make_shared<bool>(false);
    QTimer::singleShot(_deadlineMs, reply, [reply, deadlinePassed] {
        *deadlinePassed = true;
        reply->abort();
    });
    co_await reply;

    // An answer cut off by the deadline or the silence timeout is no answer, even where its
    // status line had arrived.
    if (*deadlinePassed)
        throw NetworkError(QStringLiteral("No complete answer from %1 within %2 ms").arg(url.host()).arg(_deadlineMs));
    if (reply->error() == QNetworkReply::OperationCanceledError)
        throw NetworkError(QStringLiteral("No answer from %1 within %2 ms").arg(url.host()).arg(request.transferTimeout()));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        // No HTTP answer at all. The message names the URL, never the headers.
        throw NetworkError(reply->errorString());
    }
    co_return Reply{status.toInt(), reply->readAll(), reply->header(QNetworkRequest::ContentTypeHeader).toString()};
}

QJsonObject ApiService::parseObject(const Reply &reply)
{
    QJsonParseError error;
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
    if (reply.status == 401)
        throw SignInRequired(statusMessage(reply.status));
    if (reply.status != 200 || reply.body.isEmpty())
        throw ApiResponseException(statusMessage(reply.status));
    // A whole catalog: read on a worker so that the window keeps drawing meanwhile.
    auto read = [reply] { return SynchronizationResponse::fromJson(parseObject(reply)); };
    co_return co_await onWorker(std::move(read));
}

QCoro::Task<bool> ApiService::makeVersionCheckRequest(VersionCheckParams params)
{
    const QByteArray body = QJsonDocument(params.toJson()).toJson(QJsonDocument::Compact);
    const Reply reply = co_await send("POST", urlFor(QStringLiteral("/api/version_check")), body, Headers::authenticated);
    if (reply.status != 200 || reply.body.isEmpty())
        co_return false;
    co_return VersionCheckResponse::fromJson(parseObject(reply)).newVersionAvailable;
}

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

QCoro::Task<SupportRequestData> ApiService::closeSupportRequest(qint64 id)
{
    co_return co_await envelopeCall("GET", QStringLiteral("/api/support-request/%1/close").arg(id), std::nullopt);
}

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
    if (!isBareFileName(fileName) || !isBareFileName(folder)) {
        logger().warning(QStringLiteral("Refusing to download \"%1\": not a plain file name").arg(fileName));
        throw ApiResponseException(QStringLiteral("Not a plain file name: %1").arg(fileName));
    }
    const QString folderPath = QDir(_assetsDir).filePath(folder);
    if (!QDir().mkpath(folderPath))
        throw ApiResponseException(QStringLiteral("Cannot create the folder %1").arg(folderPath));

    Reply reply;
    try {
        reply = co_await send("GET", urlFor(QStringLiteral("/uploads/%1/%2").arg(folder, fileName)), std::nullopt,
                              Headers::none);
    } catch (const NetworkError &error) {
        throw ApiResponseException(QString::fromUtf8(error.what()));
    }
    if (reply.status != 200 || reply.body.isEmpty())
        throw ApiResponseException(statusMessage(reply.status));

    QSaveFile file(picturePath(_assetsDir, folder, fileName));
    if (!file.open(QIODevice::WriteOnly) || file.write(reply.body) != reply.body.size() || !file.commit())
        throw ApiResponseException(QStringLiteral("Cannot write %1: %2").arg(fileName, file.errorString()));
}
