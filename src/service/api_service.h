#pragma once

#include "models/dto/sign_in.h"
#include "models/dto/support_request_data.h"
#include "models/dto/synchronization_response.h"
#include "models/dto/version_check.h"
#include "service/http_transport.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>
#include <stdexcept>

class PrefsWrapper;

// A failure answered by the backend (a bad status, an empty body or an error envelope).
class ApiResponseException : public std::runtime_error
{
public:
    explicit ApiResponseException(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// The backend refused the credentials of a sign-in (401).
class SignInRefused : public ApiResponseException
{
public:
    using ApiResponseException::ApiResponseException;
};

// The backend gives this only to a signed-in user (401 to a request without a valid token).
class SignInRequired : public ApiResponseException
{
public:
    using ApiResponseException::ApiResponseException;
};

// The sign-in was answered with a token that cannot go into a request: too long, or with spaces
// or control characters that would end the header it is sent in.
class UnusableToken : public ApiResponseException
{
public:
    using ApiResponseException::ApiResponseException;
};

// The backend could not be reached: no connection, a TLS failure, a refused address.
class NetworkError : public std::runtime_error
{
public:
    explicit NetworkError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// The tool's own network library cannot be loaded (missing, damaged, another program's): no
// request can leave, whatever the connection; the tool needs installing again.
class NetworkLibraryMissing : public NetworkError
{
public:
    using NetworkError::NetworkError;
};

// The one client of the backend: authenticated JSON requests and the catalog's pictures.
class ApiService : public QObject
{
    Q_OBJECT

public:
    // The longest token taken from the sign-in.
    static constexpr int largestToken = 4096;

    // assetsDir: where downloaded pictures are written; prefs hold the bearer token.
    ApiService(QUrl baseUrl, QString assetsDir, PrefsWrapper &prefs, QObject *parent = nullptr);

    // For tests: a shorter transfer timeout.
    void setTransferTimeoutMs(int ms) { _transferTimeoutMs = ms; }
    // For tests: a shorter overall deadline.
    void setDeadlineMs(int ms) { _deadlineMs = ms; }

    const QUrl &baseUrl() const { return _baseUrl; }
    const QString &assetsDir() const { return _assetsDir; }

    // POST /api/auth/sign-in, without a token. A 401 answer throws SignInRefused, a token that
    // cannot be sent UnusableToken, another error envelope ApiResponseException.
    QCoro::Task<SignInData> signIn(SignInParams params);
    QCoro::Task<SynchronizationResponse> makeSynchronizationRequest();
    // False instead of a failure for any answer but 200 with a body.
    QCoro::Task<bool> makeVersionCheckRequest(VersionCheckParams params);
    QCoro::Task<SupportRequestData> makeSupportRequest(QString rfAddress);
    QCoro::Task<SupportRequestData> getSupportRequestStatus(qint64 id);
    QCoro::Task<SupportRequestData> closeSupportRequest(qint64 id);
    QCoro::Task<bool> sendSupportRequestData(qint64 id, UpdatesRequest request);

    // The backend's folders of pictures: device pictures, setting icons, actual-data icons.
    static const QString deviceFolder;
    static const QString settingIconFolder;
    static const QString actualDataIconFolder;

    // Downloads uploads/<folder>/<fileName> to <assets>/<folder>/<fileName>: one name may stand
    // for two pictures in two folders. The name comes from the catalog and must be a bare file
    // name; anything else is refused (ApiResponseException) before a request is made or a file
    // is touched.
    QCoro::Task<> downloadPicture(QString fileName, QString folder);

    // Where a downloaded picture is kept, and where an earlier version of the tool kept it.
    static QString picturePath(const QString &assetsDir, const QString &folder, const QString &fileName);
    static QString earlierPicturePath(const QString &assetsDir, const QString &fileName);
    // The picture to show: where it is kept, or where an earlier version of the tool kept it (the
    // assets folder itself) until the next synchronization fetches it into its folder; empty when
    // there is none or the name is not a bare file name.
    static QString existingPicture(const QString &assetsDir, const QString &folder, const QString &fileName);

    // A plain file name: not empty, no path separator, no "..", no drive letter, no control
    // character.
    static bool isBareFileName(const QString &name);
    // A token that may go into a header as it is: printable ASCII without spaces, at most
    // largestToken characters.
    static bool isUsableToken(const QString &token);

private:
    struct Reply
    {
        int status = 0;
        QByteArray body;
        QString contentType;
    };

    QUrl urlFor(const QString &path) const;
    // What a request carries besides its body.
    enum class Headers {
        none,          // a picture download
        json,          // Content-type and Accept, no token: the sign-in
        authenticated, // the token as well: every other call
    };

    QCoro::Task<Reply> send(QByteArray method, QUrl url, std::optional<QByteArray> body, Headers headers);
    QCoro::Task<SupportRequestData> envelopeCall(QByteArray method, QString path, std::optional<QByteArray> body);
    static QJsonObject parseObject(const Reply &reply);

    QUrl _baseUrl;
    QString _assetsDir;
    PrefsWrapper &_prefs;
    // A request that ends without an answer (HttpRequest's limits) is a network error.
    int _transferTimeoutMs = HttpRequest::defaultTransferTimeoutMs;
    int _deadlineMs = HttpRequest::defaultDeadlineMs;
    // Loaded with the first request, not at start.
    std::unique_ptr<HttpTransport> _transport;
};
