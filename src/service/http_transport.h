#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>
#include <utility>

// A header's name and value, as they go on the wire.
using HttpHeader = std::pair<QByteArray, QByteArray>;

// One HTTP exchange as the backend client asks for it.
struct HttpRequest
{
    // A request that has moved no byte for this long ends without an answer.
    static constexpr int defaultTransferTimeoutMs = 30000;
    // A request whose answer has not ended by then ends without one, however steadily it
    // trickles in.
    static constexpr int defaultDeadlineMs = 120000;

    QByteArray method;
    QUrl url;
    std::optional<QByteArray> body;
    QList<HttpHeader> headers;
    int transferTimeoutMs = defaultTransferTimeoutMs;
    int deadlineMs = defaultDeadlineMs;
};

// What came back: a complete answer with its HTTP status, or why there was none.
struct HttpReply
{
    bool answered = false;
    int status = 0;
    QByteArray body;
    QString contentType;
    QString failure; // without an answer: why, naming the host and never a header
};

// Carries HTTP exchanges. It lives in a library of its own, loaded with the first request: the
// network library and what it brings with it (Kerberos, proxy lookup, compression) would
// otherwise be loaded, and paid for, at every start before the window could show.
class HttpTransport
{
public:
    virtual ~HttpTransport() = default;

    // Redirects are followed only where they stay as safe (never from https to http). The
    // transport may be released while an exchange is under way; that exchange then never ends.
    virtual QCoro::Task<HttpReply> send(HttpRequest request) = 0;

    // None, with the reason in `error`, when the library cannot be loaded.
    static std::unique_ptr<HttpTransport> load(QString *error);
};

// The library's one entry point, looked up by name once it is loaded.
using HttpTransportFactory = HttpTransport *(*)();
