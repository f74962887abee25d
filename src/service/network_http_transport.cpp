#include "service/http_transport.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopedPointer>
#include <QTimer>

#include <memory>

namespace {

// HTTP over Qt's network access manager.
class NetworkHttpTransport : public HttpTransport
{
public:
    QCoro::Task<HttpReply> send(HttpRequest request) override;

private:
    QNetworkAccessManager _network;
};

QCoro::Task<HttpReply> NetworkHttpTransport::send(HttpRequest request)
{
    QNetworkRequest outgoing(request.url);
    for (const auto &[name, value] : request.headers)
        outgoing.setRawHeader(name, value);
    outgoing.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // A backend that accepts the connection and then says nothing must not keep a page waiting.
    outgoing.setTransferTimeout(request.transferTimeoutMs);

    QNetworkReply *reply = request.body ? _network.sendCustomRequest(outgoing, request.method, *request.body)
                                        : _network.sendCustomRequest(outgoing, request.method);
    // This coroutine resumes inside the reply's own finished signal (a timeout aborts it from
    // there), so the reply may only be released once that emission is over.
    const QScopedPointer<QNetworkReply, QScopedPointerDeleteLater> owned(reply);
    // The transfer timeout only ends silence; an answer that trickles in ends here. The reply is
    // the timer's context, so the timer goes with it.
    auto deadlinePassed = std::make_shared<bool>(false);
    QTimer::singleShot(request.deadlineMs, reply, [reply, deadlinePassed] {
        *deadlinePassed = true;
        reply->abort();
    });
    co_await reply;

    // From here on only what this frame holds: the transport may be gone.
    HttpReply answer;
    const QString host = request.url.host();
    // An answer cut off by the deadline or the silence timeout is no answer, even where its
    // status line had arrived.
    if (*deadlinePassed) {
        answer.failure = QStringLiteral("No complete answer from %1 within %2 ms").arg(host).arg(request.deadlineMs);
        co_return answer;
    }
    if (reply->error() == QNetworkReply::OperationCanceledError) {
        answer.failure = QStringLiteral("No answer from %1 within %2 ms").arg(host).arg(request.transferTimeoutMs);
        co_return answer;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        // No HTTP answer at all. The message names the URL, never the headers.
        answer.failure = reply->errorString();
        co_return answer;
    }
    answer.answered = true;
    answer.status = status.toInt();
    answer.body = reply->readAll();
    answer.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    co_return answer;
}

} // namespace

extern "C" Q_DECL_EXPORT HttpTransport *tervaneCreateHttpTransport()
{
    return new NetworkHttpTransport;
}
