#pragma once

#include <QString>

#include <optional>

// The version of the running program, four numbers joined by "." (1.4.0.12), and the
// platform name the backend is told.
namespace AppVersion {

// On Windows the file version of the executable's version resource; elsewhere the version
// built into the program. None when it cannot be read.
std::optional<QString> read();

// "win32" on Windows, Qt's kernel type ("linux", "darwin") elsewhere.
QString platform();

// Four 16-bit halves of the fixed file version words, most significant first.
QString fromFileVersionWords(quint32 mostSignificant, quint32 leastSignificant);

} // namespace AppVersion
