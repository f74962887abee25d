/*
 * Maps a user's access level to the item levels it opens, from one table that both the yes-or-no
 * check and the list for queries read, and takes the current user's level from the preferences.
 */
#include "access.h"

#include "prefs_wrapper.h"

const QString Access::none = QStringLiteral("NONE");
const QString Access::basic = QStringLiteral("BASIC");
const QString Access::advanced = QStringLiteral("ADVANCED");
const QString Access::admin = QStringLiteral("ADMIN");

const QHash<QString, QStringList> &Access::levels()
{
    static const QHash<QString, QStringList> table = {
        {none, {none}},
        {basic, {basic}},
        {advanced, {basic, advanced}},
        {admin, {basic, advanced, admin}},
    };
    return table;
}

bool Access::hasAccess(const QString &userLevel, const QString &itemLevel)
{
    // An unknown user level matches nothing here, not even a "NONE" item, while levelsFor()
    // answers ["NONE"] for it.
    const auto it = levels().constFind(userLevel);
    return it != levels().constEnd() && it->contains(itemLevel);
}

QStringList Access::levelsFor(const QString &userLevel)
{
    return levels().value(userLevel, {none});
}

QCoro::Task<QString> Access::userLevel(PrefsWrapper &prefs)
{
    const std::optional<QString> token = co_await prefs.getString(PrefKeys::token);
    if (!token || token->isEmpty())
        co_return none;
    const std::optional<QString> level = co_await prefs.getString(PrefKeys::access);
    co_return level.value_or(none);
}
