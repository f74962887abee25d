#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

namespace QKeychain {
class Job;
}

// Keeps the backend's bearer token in the operating system's credential store. Where there is
// none (a headless machine), the token is kept in memory for this run only and a warning says
// so; it is never written anywhere in the clear and never logged.
class TokenVault : public QObject
{
    Q_OBJECT

public:
    // service names the entry in the credential store; none keeps the token in memory only
    // (a demo's, which must not take the place of the user's own).
    explicit TokenVault(QString service, QObject *parent = nullptr);

    // The stored token, "" when there is none.
    QCoro::Task<QString> token();
    // True when the token is kept, in the store or for this run.
    QCoro::Task<bool> setToken(QString token);
    QCoro::Task<bool> removeToken();

    // False once the credential store turned out to be unusable.
    bool remembers() const { return !_storeUnavailable; }

    // How long a credential-store request may take before the store is given up for this run.
    // Long enough for the user to unlock a locked keyring when the desktop asks.
    static constexpr std::chrono::milliseconds storeAnswerLimit{30000};

private:
    enum class Answer { answered, none, vaultGone };

    QCoro::Task<Answer> run(QKeychain::Job *job);
    void giveUpStore(const QString &reason);

    QString _service;
    std::optional<QString> _cached;
    bool _storeUnavailable = false;
};
