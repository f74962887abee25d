#include "token_vault.h"

#include "credential_job.h"
#include "utils/logging.h"

#include <QPointer>
#include <qt6keychain/keychain.h>

namespace {

const QString tokenKey = QStringLiteral("token");

const Logger &logger()
{
    static const Logger instance(QStringLiteral("TokenVault"));
    return instance;
}

} // namespace

TokenVault::TokenVault(QString service, QObject *parent)
    : QObject(parent)
    , _service(std::move(service))
    , _storeUnavailable(_service.isEmpty())
{
}

QCoro::Task<TokenVault::Answer> TokenVault::run(QKeychain::Job *job)
{
    job->setKey(tokenKey);
    QPointer<TokenVault> self(this);
    const bool answered = co_await runCredentialJob(job, storeAnswerLimit);
    // The vault may have ended with the services while the store answered.
    if (!self)
        co_return Answer::vaultGone;
    if (!answered) {
        // A store that never answers would otherwise hold every request and sign-in behind it.
        giveUpStore(QStringLiteral("it did not answer within %1 s")
                        .arg(std::chrono::duration_cast<std::chrono::seconds>(storeAnswerLimit).count()));
        co_return Answer::none;
    }
    co_return Answer::answered;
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

    auto *job = new QKeychain::ReadPasswordJob(_service);
    const Answer answer = co_await run(job);
    if (answer == Answer::vaultGone)
        co_return QString();
    if (answer == Answer::answered) {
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
    }
    co_return _cached.value_or(QString());
}

QCoro::Task<bool> TokenVault::setToken(QString token)
{
    _cached = token;
    if (_storeUnavailable)
        co_return true;

    auto *job = new QKeychain::WritePasswordJob(_service);
    job->setTextData(token);
    const Answer answer = co_await run(job);
    if (answer == Answer::vaultGone)
        co_return false;
    if (answer == Answer::answered && job->error() != QKeychain::NoError)
        giveUpStore(job->errorString());
    // Either way the token is kept, for this run at least.
    co_return true;
}

QCoro::Task<bool> TokenVault::removeToken()
{
    _cached.reset();
    if (_storeUnavailable)
        co_return true;

    auto *job = new QKeychain::DeletePasswordJob(_service);
    const Answer answer = co_await run(job);
    if (answer != Answer::answered)
        co_return false;
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound) {
        giveUpStore(job->errorString());
        co_return false;
    }
    co_return true;
}
