#include "token_vault.h"

#include "utils/logging.h"

#include <QCoroSignal>
#include <QPointer>
#include <qt6keychain/keychain.h>

namespace {

const QString tokenKey = QStringLiteral("token");

const Logger &logger()
{
    static const Logger instance(QStringLiteral("TokenVault"));
    return instance;
}

// Starts a credential-store job and waits for it without blocking the event loop. The caller
// resumes inside the job's finished signal, after which the job still reads its own state: so the
// job lives on the heap and deletes itself later, and its results are read before the next await.
QCoro::Task<> finish(QKeychain::Job *job)
{
    job->setAutoDelete(true);
    job->setKey(tokenKey);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
}

} // namespace

TokenVault::TokenVault(QString service, QObject *parent)
    : QObject(parent)
    , _service(std::move(service))
    , _storeUnavailable(_service.isEmpty())
{
}

void TokenVault::giveUpStore(const QString &reason)
{
    if (_storeUnavailable)
        return;
    _storeUnavailable = true;
    // The reason comes from the credential store and never contains the secret itself.
    logger().warning(QStringLiteral("No credential store available (%1); the token is kept for this run only and "
                                    "will not be remembered")
                         .arg(reason));
}

QCoro::Task<QString> TokenVault::token()
{
    if (_cached || _storeUnavailable)
        co_return _cached.value_or(QString());

    QPointer<TokenVault> self(this);
    auto *job = new QKeychain::ReadPasswordJob(_service);
    co_await finish(job);
    // The vault may have ended with the services while the store answered.
    if (!self)
        co_return QString();
    switch (job->error()) {
    case QKeychain::NoError:
        _cached = job->textData();
        break;
    case QKeychain::EntryNotFound:
        break;
    default:
        giveUpStore(job->errorString());
        break;
    }
    co_return _cached.value_or(QString());
}

QCoro::Task<bool> TokenVault::setToken(QString token)
{
    _cached = token;
    if (_storeUnavailable)
        co_return true;

    QPointer<TokenVault> self(this);
    auto *job = new QKeychain::WritePasswordJob(_service);
    job->setTextData(token);
    co_await finish(job);
    if (!self)
        co_return false;
    if (job->error() != QKeychain::NoError)
        giveUpStore(job->errorString());
    co_return true;
}

QCoro::Task<bool> TokenVault::removeToken()
{
    _cached.reset();
    if (_storeUnavailable)
        co_return true;

    QPointer<TokenVault> self(this);
    auto *job = new QKeychain::DeletePasswordJob(_service);
    co_await finish(job);
    if (!self)
        co_return false;
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound) {
        giveUpStore(job->errorString());
        co_return false;
    }
    co_return true;
}
