#pragma once

#include "utils/logging.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <exception>

class ApiService;
class PrefsWrapper;

// Who is signed in to the backend: signing in keeps the token in the credential store and the
// company, access level and e-mail address in the preferences; signing out forgets all four.
// Screens that filter by access level listen to `changed`.
class AccountService : public QObject
{
    Q_OBJECT

public:
    AccountService(ApiService &api, PrefsWrapper &prefs, QObject *parent = nullptr);

    // Reads who was signed in when the tool last ran: nobody, when the token is gone.
    QCoro::Task<> load();

    // Throws SignInRefused for wrong credentials, UnusableToken for a token that cannot be sent,
    // ApiResponseException for another answer of the backend, NetworkError when it cannot be
    // reached (or does not answer in time); nothing is stored then, and the log says which.
    QCoro::Task<> signIn(QString email, QString password);
    QCoro::Task<> signOut();

    bool isSignedIn() const { return !_email.isEmpty(); }
    const QString &email() const { return _email; }
    const QString &company() const { return _company; }
    // "NONE" when signed out.
    const QString &access() const { return _access; }

signals:
    void changed();

private:
    // A word for the log: refused, unusable token, no connection, backend error.
    static QString failureKind(const std::exception &error);

    Logger _logger{QStringLiteral("AccountService")};
    ApiService &_api;
    PrefsWrapper &_prefs;
    QString _email;
    QString _company;
    QString _access;
};
