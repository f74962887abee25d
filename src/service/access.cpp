#include "access.h"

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
    const auto it = levels().constFind(userLevel);
    return it != levels().constEnd() && it->contains(itemLevel);
}

QStringList Access::levelsFor(const QString &userLevel)
{
    return levels().value(userLevel, {none});
}
