#pragma once

#include "service/account_service.h"
#include "service/api_service.h"
#include "service/prefs_wrapper.h"
#include "support/await_task.h"

#include <QUrl>

// Stores what a sign-in at `level` leaves behind: a token (unless one of a real sign-in is there)
// and the level. The level alone opens nothing, as a level without a token counts as none.
inline void storeSignIn(PrefsWrapper &prefs, const QString &level)
{
    if (awaitTask(prefs.getString(PrefKeys::token)).value_or(QString()).isEmpty())
        awaitTask(prefs.setString(PrefKeys::token, QStringLiteral("test-token-%1").arg(level)));
    awaitTask(prefs.setString(PrefKeys::access, level));
}

// A sign-in at `level` as the account reads it when the tool starts; the services that filter by
// access level take it from the account.
inline void signIn(AccountService &account, PrefsWrapper &prefs, const QString &level)
{
    storeSignIn(prefs, level);
    awaitTask(account.load());
}

// An account for the tests of a service without the whole application; it never reaches a backend.
class TestAccount
{
public:
    explicit TestAccount(PrefsWrapper &prefs)
        : _prefs(&prefs), _api(QUrl(QStringLiteral("http://127.0.0.1:9")), QString(), prefs), _account(_api, prefs)
    {
    }

    AccountService &account() { return _account; }
    void signInAs(const QString &level) { signIn(_account, *_prefs, level); }

private:
    PrefsWrapper *_prefs;
    ApiService _api;
    AccountService _account;
};
