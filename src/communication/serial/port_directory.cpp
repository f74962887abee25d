/*
 * Chooses where serial ports are looked up, with an explicit path taking priority over the
 * system's own list, and presents such a path as a single entry that matches the dongle.
 */
#include "port_directory.h"

#include "sysfs_port_directory.h"

#include <QFileInfo>

#ifdef Q_OS_WIN
#include "windows_port_directory.h"
#endif

const QString PortDirectory::dongleHardwareId = QStringLiteral("USB\\VID_10C4&PID_EA60&REV_0100");

std::unique_ptr<PortDirectory> PortDirectory::create(const QString &explicitPath)
{
    if (!explicitPath.isEmpty())
        return std::make_unique<ExplicitPortDirectory>(explicitPath);
#ifdef Q_OS_WIN
    return std::make_unique<WindowsPortDirectory>();
#else
    return std::make_unique<SysfsPortDirectory>();
#endif
}

ExplicitPortDirectory::ExplicitPortDirectory(QString path) : _path(std::move(path)) {}

QList<SerialPortEntry> ExplicitPortDirectory::listPorts() const
{
    // Tested on each call, so a device that appears later is found by the next search.
    if (!QFileInfo::exists(_path))
        return {};
    // Listed with the dongle's hardware id, so the usual search accepts it.
    return {SerialPortEntry{_path, _path, dongleHardwareId}};
}
