#include "token_vault.h"

#include "credential_job.h"
#include "utils/logging.h"

#include <QJsonDocument>
#include <QJsonObject>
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

QString TokenVault::entryText(const Kept &kept)
{
    const QJsonObject entry{{QStringLiteral("token"), kept.token}, {QStringLiteral("access"), kept.accessLevel}};
    return QString::fromUtf8(QJsonDocument(entry).toJson(QJsonDocument::Compact));
}

TokenVault::Kept TokenVault::fromEntry(const QString &text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (document.isObject() && document.object().value(QStringLiteral("token")).isString()) {
        const QJsonObject entry = document.object();
        return {entry.value(QStringLiteral("token")).toString(), entry.value(QStringLiteral("access")).toString()};
    }
    // An earlier version's entry: the token alone, and no level the tool can vouch for.
    logger().info(QStringLiteral("The sign-in was kept without its access level (by an earlier version); "
                                 "signing in again restores the level"));
    return {text, QString()};
}

QCoro::Task<std::optional<TokenVault::Kept>> TokenVault::kept()
{
    // A copy, named: GCC 12 moves from a member given to co_return, which would empty the cache.
    if (_cached || _storeUnavailable) {
        std::optional<Kept> copy = _cached;
        co_return copy;
    }

    auto *job = new QKeychain::ReadPasswordJob(_service);
    const Answer answer = co_await run(job);
    if (answer == Answer::vaultGone)
        co_return std::nullopt;
    if (answer == Answer::answered) {
        switch (job->error()) {
        case QKeychain::NoError:
            _cached = fromEntry(job->textData());
            break;
        case QKeychain::EntryNotFound:
            break;
        default:
            giveUpStore(job->errorString());
            break;
        }
    }
    std::optional<Kept> copy = _cached;
    co_return copy;
}

// (Plain returns of a named text: GCC 12 mishandles a conditional's temporary in co_return.)
QCoro::Task<QString> TokenVault::token()
{
    const std::optional<Kept> found = co_await kept();
    QString token;
    if (found)
        token = found->token;
    co_return token;
}

QCoro::Task<QString> TokenVault::accessLevel()
{
    const std::optional<Kept> found = co_await kept();
    QString level;
    if (found && !found->token.isEmpty())
        level = found->accessLevel;
    co_return level;
}

QCoro::Task<bool> TokenVault::setToken(QString token, QString accessLevel)
{
    // Named, not a braced temporary in the co_await: GCC 12 destroys such a temporary twice.
    Kept kept{std::move(token), std::move(accessLevel)};
    co_return co_await store(std::move(kept));
}

QCoro::Task<bool> TokenVault::setAccessLevel(QString accessLevel)
{
    QPointer<TokenVault> self(this);
    std::optional<Kept> found = co_await kept();
    if (!self || !found || found->token.isEmpty())
        co_return false;
    if (found->accessLevel == accessLevel)
        co_return true;
    found->accessLevel = std::move(accessLevel);
    co_return co_await store(std::move(*found));
}

QCoro::Task<bool> TokenVault::store(Kept kept)
{
    const QString text = entryText(kept);
    _cached = std::move(kept);
    if (_storeUnavailable)
        co_return true;

    auto *job = new QKeychain::WritePasswordJob(_service);
    job->setTextData(text);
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
