#pragma once

#include "utils/logging.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QHttpServer>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

// The maker's backend as far as the tool uses it, on loopback: the catalog download, its
// pictures, the version check and the support-request calls, with switches that make it fail
// the way a real server can.
class DemoBackend : public QObject
{
    Q_OBJECT

public:
    enum class DownloadFault { none, serverError, emptyBody, badJson, drop };
    // How the status polls and value pushes of support requests fail.
    enum class SupportFault { none, serverError, drop };

    // Who may sign in, and what the backend answers about them.
    struct Account
    {
        QString email;
        QString password;
        QString access; // "NONE", "BASIC", "ADVANCED" or "ADMIN"
        QString company;
    };

    struct Options
    {
        QByteArray catalog;                    // the JSON answer of /api/download
        QHash<QString, QByteArray> pictures;   // "device/name.svg" -> bytes
        std::optional<QString> token;          // when set, only this bearer token is accepted
        QList<Account> accounts;               // who may sign in
        bool requireSignIn = false;            // only tokens issued by a sign-in are accepted
        QString latestVersion;                 // versions below it get "new version available"
        DownloadFault downloadFault = DownloadFault::none;
        bool picturesMissing = false;          // every picture answers 404
        int assignAfterMs = 3000;              // a support request is taken after this long
        int closeAfterMs = 0;                  // and closed by the engineer after this long (0: never)
        SupportFault supportFault = SupportFault::none;
    };

    explicit DemoBackend(Options options, QObject *parent = nullptr);

    // Listens on 127.0.0.1; port 0 picks a free one. Returns the port, 0 on failure.
    quint16 listen(quint16 port);

    // The built-in demo catalog and its pictures, with the demo accounts.
    static Options demoCatalog();
    // One account per access level, each with a password made up for this run.
    static QList<Account> demoAccounts();
    // "EMAIL:PASSWORD:LEVEL"; none when the text is not of that form.
    static std::optional<Account> parseAccount(const QString &text);
    // A catalog file and the pictures in the "pictures" folder beside it.
    static Options catalogFromFile(const QString &path);

    // What the tool sent, for tests.
    QList<QList<QPair<QByteArray, QByteArray>>> requestHeaders;
    QStringList requestPaths;
    QByteArrayList requestBodies;
    QJsonArray supportLog;

    void setCatalog(const QByteArray &catalog) { _options.catalog = catalog; }
    void setPicture(const QString &key, const QByteArray &bytes) { _options.pictures.insert(key, bytes); }
    void setDownloadFault(DownloadFault fault) { _options.downloadFault = fault; }
    void setPicturesMissing(bool missing) { _options.picturesMissing = missing; }
    void setRequireSignIn(bool required) { _options.requireSignIn = required; }
    void setSupportFault(SupportFault fault) { _options.supportFault = fault; }
    void setSupportCloseAfterMs(int ms) { _options.closeAfterMs = ms; }
    const QList<Account> &accounts() const { return _options.accounts; }

private:
    struct SupportRequest
    {
        qint64 id;
        QString rfAddress;
        QDateTime createdAt;
        QDateTime updatedAt;
        QDateTime lastDataReceivedAt;
        bool closed = false;
    };

    void record(const QHttpServerRequest &request);
    bool authorized(const QHttpServerRequest &request) const;
    QJsonObject supportJson(const SupportRequest &request) const;
    // Closed by the tool, or by the engineer once closeAfterMs has passed.
    bool isClosed(const SupportRequest &request) const;
    // Records a status poll or value push and finds its request; none when it has answered
    // already (the support fault that is set, or an unknown id).
    SupportRequest *supportFor(qint64 id, const QHttpServerRequest &request, QHttpServerResponder &responder);

    Logger _logger{QStringLiteral("DemoBackend")};
    Options _options;
    QHttpServer _server;
    QHash<qint64, SupportRequest> _supportRequests;
    QSet<QByteArray> _issuedTokens;
    qint64 _nextSupportId = 1;
};
