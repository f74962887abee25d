#pragma once

#include <QFunctionPointer>
#include <QString>

// The tool's own libraries that are loaded when first needed rather than at every start.
namespace PrivateLibrary {

// The entry point `symbol` of the library `name` (without prefix or suffix): next to the
// program (Windows), or in the tool's private library folder beside its bin folder (installed,
// and in the build tree alike). Null, with the reason in `error`, when it cannot be loaded.
// The library stays loaded from then on.
QFunctionPointer resolve(const QString &name, const char *symbol, QString *error);

} // namespace PrivateLibrary
