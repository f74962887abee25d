#pragma once

#include "utils/logging.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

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

    // Reads who was signed in when the tool last ran.
    QCoro::Task<> load();

    // Throws SignInRefused for wrong credentials, ApiResponseException for another answer of
    // the backend, NetworkError when it cannot be reached; nothing is stored then.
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
    Logger _logger{QStringLiteral("AccountService")};
    ApiService &_api;
    PrefsWrapper &_prefs;
    QString _email;
    QString _company;
    QString _access;
};
