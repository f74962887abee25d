#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <QCoroTask>

class PrefsWrapper;

// Which catalog items a user may read or change, by the user's access level.
class Access
{
public:
    static const QString none;
    static const QString basic;
    static const QString advanced;
    static const QString admin;

    // User level -> item levels the user may use. "ADMIN" does not include "NONE".
    static const QHash<QString, QStringList> &levels();

    static bool hasAccess(const QString &userLevel, const QString &itemLevel);

    // The item levels of a user level, for the catalog queries; an unknown word gives
    // ["NONE"], as does a missing preference.
    static QStringList levelsFor(const QString &userLevel);

    // The signed-in user's level: the stored level counts only while the token it came with is
    // still held, so a level written into the preferences file by hand opens nothing.
    static QCoro::Task<QString> userLevel(PrefsWrapper &prefs);
};
