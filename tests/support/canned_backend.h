#pragma once

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <list>

// A backend on a bare socket: keeps each request's bytes and answers every request with the
// same bytes, all at once or its body one byte every `trickleMs`; with no bytes it never answers.
class CannedBackend : public QObject
{
public:
    explicit CannedBackend(QByteArray answer, int trickleMs = 0) : _answer(std::move(answer)), _trickleMs(trickleMs)
    {
        _server.listen(QHostAddress::LocalHost);
        connect(&_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = _server.nextPendingConnection();
            auto *request = &requests.emplace_back();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                *request += socket->readAll();
                if (request->contains("\r\n\r\n") && !_answer.isEmpty())
                    reply(socket);
            });
        });
    }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(_server.serverPort())); }

    std::list<QByteArray> requests;

private:
    void reply(QTcpSocket *socket)
    {
        if (_trickleMs == 0) {
            socket->write(_answer);
            return;
        }
        // The status line and headers at once, then the body byte by byte.
        const qsizetype headersEnd = _answer.indexOf("\r\n\r\n") + 4;
        socket->write(_answer.left(headersEnd));
        auto *timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, [this, socket, sent = headersEnd]() mutable {
            if (sent < _answer.size())
                socket->write(_answer.mid(sent++, 1));
        });
        timer->start(_trickleMs);
    }

    QTcpServer _server;
    QByteArray _answer;
    int _trickleMs;
};
