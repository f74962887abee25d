#pragma once

#include "service/prefs_wrapper.h"
#include "support/await_task.h"

// Stores what a sign-in at `level` leaves behind: a token (unless one of a real sign-in is there)
// and the level. The level alone opens nothing, as a level without a token counts as none.
inline void storeSignIn(PrefsWrapper &prefs, const QString &level)
{
    if (awaitTask(prefs.getString(PrefKeys::token)).value_or(QString()).isEmpty())
        awaitTask(prefs.setString(PrefKeys::token, QStringLiteral("test-token-%1").arg(level)));
    awaitTask(prefs.setString(PrefKeys::access, level));
}
