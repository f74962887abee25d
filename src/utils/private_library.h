#pragma once

#include <QFunctionPointer>
#include <QString>
#include <QStringList>

#include <optional>

// The tool's own libraries that are loaded when first needed rather than at every start.
namespace PrivateLibrary {

// The entry point `symbol` of the library `name` (without prefix or suffix): next to the
// program (Windows), or in the tool's private library folder beside its bin folder (installed,
// and in the build tree alike). Null, with the reason in `error`, when it cannot be loaded.
// The library stays loaded from then on.
QFunctionPointer resolve(const QString &name, const char *symbol, QString *error);
// The same, looked for in these folders, in order.
QFunctionPointer resolveIn(const QStringList &folders, const QString &name, const char *symbol, QString *error);

// The file name of the library `name` on this system ("libNAME.so", "NAME.dll").
QString fileName(const QString &name);
// Why the file cannot be a whole library of this system (too short for the parts its header
// names, not a library at all), checked before the system's loader maps it: a cut file would
// make the loader fault on memory past its end and end the tool. None when it looks whole.
std::optional<QString> damage(const QString &path);

} // namespace PrivateLibrary
