#include "private_library.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

namespace PrivateLibrary {

QFunctionPointer resolve(const QString &name, const char *symbol, QString *error)
{
    // Never from a path fixed at build time, which on a user's machine may name anyone's folder.
    // A QLibrary does not unload its library on destruction, so a later call finds it in Qt's
    // own table of loaded libraries.
    const QString programDir = QCoreApplication::applicationDirPath();
    const QStringList folders {programDir, programDir + QStringLiteral("/../lib/tervane-servicetool")};
    QString failure;
    for (const QString &folder : folders) {
        QLibrary library(folder + QLatin1Char('/') + name);
        if (!library.load()) {
            failure = library.errorString();
            continue;
        }
        if (QFunctionPointer entry = library.resolve(symbol))
            return entry;
        failure = library.errorString();
        break;
    }
    if (error)
        *error = failure;
    return nullptr;
}

} // namespace PrivateLibrary
