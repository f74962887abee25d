#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

namespace QKeychain {
class Job;
}

// Keeps the backend's bearer token in the operating system's credential store, together with
// the access level the backend gave with it: the level a user holds is read from there, never
// from a file the user can edit. Where there is no store (a headless machine), both are kept in
// memory for this run only and a warning says so; the token is never written anywhere in the
// clear and never logged.
class TokenVault : public QObject
{
    Q_OBJECT

public:
    // service names the entry in the credential store; none keeps the token in memory only
    // (a demo's, which must not take the place of the user's own).
    explicit TokenVault(QString service, QObject *parent = nullptr);

    // The stored token, "" when there is none.
    QCoro::Task<QString> token();
    // The access level kept with the token, "" when there is none (no token, or one kept by an
    // earlier version, which kept the token alone).
    QCoro::Task<QString> accessLevel();
    // True when the token (and the level with it) is kept, in the store or for this run.
    QCoro::Task<bool> setToken(QString token, QString accessLevel = {});
    // A new level for the token kept; nothing is stored without a token.
    QCoro::Task<bool> setAccessLevel(QString accessLevel);
    QCoro::Task<bool> removeToken();

    // False once the credential store turned out to be unusable.
    bool remembers() const { return !_storeUnavailable; }

    // How long a credential-store request may take before the store is given up for this run.
    // Long enough for the user to unlock a locked keyring when the desktop asks.
    static constexpr std::chrono::milliseconds storeAnswerLimit{30000};

private:
    enum class Answer { answered, none, vaultGone };

    struct Kept
    {
        QString token;
        QString accessLevel;
    };

    QCoro::Task<Answer> run(QKeychain::Job *job);
    void giveUpStore(const QString &reason);
    // Reads the store's entry once; the cache after.
    QCoro::Task<std::optional<Kept>> kept();
    QCoro::Task<bool> store(Kept kept);
    // The entry's text: a JSON object of both, or (from earlier versions) the token alone.
    static QString entryText(const Kept &kept);
    static Kept fromEntry(const QString &text);

    QString _service;
    std::optional<Kept> _cached;
    bool _storeUnavailable = false;
};
