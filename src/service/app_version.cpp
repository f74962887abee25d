/*
 * Gives the running program's version in one four-part shape, whichever source it comes from, and
 * the platform name. The target system picks the branch when the program is built, so a Windows
 * build reads its own executable and another build reads a constant.
 */
#include "app_version.h"

#include "build_config.h"

#include <QStringList>
#include <QSysInfo>

#ifdef Q_OS_WIN
#include <QCoreApplication>
#include <vector>
#include <windows.h>
#endif

namespace AppVersion {

// Each 32-bit word packs two numbers, the higher one in its upper half: 0x00010004 and 0x0000000C
// give 1.4.0.12.
QString fromFileVersionWords(quint32 mostSignificant, quint32 leastSignificant)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(mostSignificant >> 16)
        .arg(mostSignificant & 0xFFFF)
        .arg(leastSignificant >> 16)
        .arg(leastSignificant & 0xFFFF);
}

#ifdef Q_OS_WIN
// The executable's fixed file version (version.dll). Every buffer lives in a container that
// frees it on every path.
static std::optional<QString> readWindowsAppVersion()
{
    const std::wstring path = QCoreApplication::applicationFilePath().toStdWString();
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    if (size == 0)
        return std::nullopt;
    std::vector<char> buffer(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, buffer.data()))
        return std::nullopt;
    VS_FIXEDFILEINFO *info = nullptr;
    UINT length = 0;
    // On success info points into buffer rather than at memory of its own, so its two words are
    // turned into text before buffer ends.
    if (!VerQueryValueW(buffer.data(), L"\\", reinterpret_cast<LPVOID *>(&info), &length) || length == 0 || !info)
        return std::nullopt;
    return fromFileVersionWords(info->dwFileVersionMS, info->dwFileVersionLS);
}
#endif

std::optional<QString> read()
{
#ifdef Q_OS_WIN
    return readWindowsAppVersion();
#else
    QStringList parts = QString::fromLatin1(TERVANE_VERSION).split(QLatin1Char('.'));
    while (parts.size() < 4)
        parts.append(QStringLiteral("0"));
    return parts.mid(0, 4).join(QLatin1Char('.'));
#endif
}

QString platform()
{
#ifdef Q_OS_WIN
    return QStringLiteral("win32");
#else
    return QSysInfo::kernelType();
#endif
}

} // namespace AppVersion
