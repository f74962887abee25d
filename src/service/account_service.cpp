#include "account_service.h"

#include "access.h"
#include "api_service.h"
#include "prefs_wrapper.h"

#include <QPointer>

AccountService::AccountService(ApiService &api, PrefsWrapper &prefs, QObject *parent)
    : QObject(parent), _api(api), _prefs(prefs), _access(Access::none)
{
}

QCoro::Task<> AccountService::load()
{
    QPointer<AccountService> self(this);
    // Without the token the sign-in left (a credential store that forgot it, a preferences file
    // written by hand), nobody is signed in, whatever the file says; its keys stay as they are.
    const std::optional<QString> token = co_await _prefs.getString(PrefKeys::token);
    if (!self || !token || token->isEmpty())
        co_return;
    const std::optional<QString> email = co_await _prefs.getString(PrefKeys::email);
    if (!self)
        co_return;
    const std::optional<QString> company = co_await _prefs.getString(PrefKeys::company);
    if (!self)
        co_return;
    const QString access = co_await Access::userLevel(_prefs);
    if (!self)
        co_return;
    _email = email.value_or(QString());
    _company = company.value_or(QString());
    _access = access;
    emit changed();
}

QString AccountService::failureKind(const std::exception &error)
{
    if (dynamic_cast<const SignInRefused *>(&error))
        return QStringLiteral("refused");
    if (dynamic_cast<const UnusableToken *>(&error))
        return QStringLiteral("unusable token");
    if (dynamic_cast<const NetworkError *>(&error))
        return QStringLiteral("no connection");
    if (dynamic_cast<const ApiResponseException *>(&error))
        return QStringLiteral("backend error");
    return QStringLiteral("unreadable answer");
}

QCoro::Task<> AccountService::signIn(QString email, QString password)
{
    QPointer<AccountService> self(this);
    email = email.trimmed();
    SignInParams params{email, std::move(password)};
    SignInData data;
    try {
        data = co_await _api.signIn(std::move(params));
    } catch (const std::exception &error) {
        // What went wrong, so that a failed sign-in can be told apart in the log; the texts name
        // the host and the backend's words, never the password or a token.
        if (self)
            _logger.warning(QStringLiteral("Sign-in failed (%1): %2").arg(failureKind(error), QString::fromUtf8(error.what())));
        throw;
    }
    if (!self)
        co_return;
    QString access = data.access;
    if (!Access::levels().contains(access)) {
        _logger.warning(QStringLiteral("Unknown access level \"%1\" from the backend, taken as NONE").arg(access.left(40)));
        access = Access::none;
    }
    // The token goes to the credential store, which may answer later; the services may have
    // ended by then.
    // The level goes with it: the level a restart finds is the one kept there.
    co_await _prefs.keepSignIn(data.token, access);
    if (!self)
        co_return;
    // The other keys are written to the preferences file at once, without a wait.
    co_await _prefs.setString(PrefKeys::company, data.company);
    co_await _prefs.setString(PrefKeys::email, email);
    if (!self)
        co_return;
    _email = email;
    _company = data.company;
    _access = access;
    _logger.info(QStringLiteral("Signed in, access %1").arg(access));
    emit changed();
}

QCoro::Task<> AccountService::signOut()
{
    QPointer<AccountService> self(this);
    co_await _prefs.remove(PrefKeys::token);
    if (!self)
        co_return;
    // The other keys go from the preferences file at once, without a wait.
    co_await _prefs.remove(PrefKeys::company);
    co_await _prefs.remove(PrefKeys::access);
    co_await _prefs.remove(PrefKeys::email);
    if (!self)
        co_return;
    _email.clear();
    _company.clear();
    _access = Access::none;
    _logger.info(QStringLiteral("Signed out"));
    emit changed();
}
