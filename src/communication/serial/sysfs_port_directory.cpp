/*
 * Turns the tty entries of a sysfs tree into port entries that can be compared with the dongle's
 * hardware id. Both public lookups use the same climb from a tty to its USB device and then read
 * that device's attribute files. Nothing is cached, so each call shows the tree as it is at that
 * moment.
 */
#include "sysfs_port_directory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString readAttribute(const QString &directory, const char *name)
{
    QFile file(QDir(directory).filePath(QLatin1StringView(name)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The kernel ends these attributes with a newline, which would break an exact comparison of
    // ids.
    return QString::fromUtf8(file.readAll()).trimmed();
}

} // namespace

SysfsPortDirectory::SysfsPortDirectory(QString root, QString devRoot)
    : _root(std::move(root)), _devRoot(std::move(devRoot))
{
}

QString SysfsPortDirectory::usbDeviceOf(const QString &portName) const
{
    // /sys/class/tty/<name>/device points into the device tree; the USB device is the first
    // directory above it that carries idVendor.
    const QString link = QDir(_root).filePath(QStringLiteral("class/tty/%1/device").arg(portName));
    QString directory = QFileInfo(link).canonicalFilePath();
    const QString top = QFileInfo(_root).canonicalFilePath();
    // From .../1-2/1-2:1.0/ttyUSB0 the climb passes the interface directory 1-2:1.0 and stops at
    // 1-2, which has idVendor. An empty path means the link does not resolve; reaching the root
    // means no USB device was found.
    while (!directory.isEmpty() && directory.startsWith(top) && directory != top) {
        if (QFileInfo::exists(QDir(directory).filePath(QStringLiteral("idVendor"))))
            return directory;
        directory = QFileInfo(directory).path();
    }
    return {};
}

QList<SerialPortEntry> SysfsPortDirectory::listPorts() const
{
    QList<SerialPortEntry> ports;
    const QDir ttys(QDir(_root).filePath(QStringLiteral("class/tty")));
    // Sorted by name, so a caller that takes the first match gets ttyUSB0 before ttyUSB1.
    for (const QString &name : ttys.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name)) {
        // Only ttys with a device behind them are real serial ports.
        if (!QFileInfo::exists(ttys.filePath(name + QStringLiteral("/device"))))
            continue;
        SerialPortEntry entry{name, QDir(_devRoot).filePath(name), QString()};
        const QString usb = usbDeviceOf(name);
        if (!usb.isEmpty()) {
            // sysfs gives lower-case hex, so 10c4, ea60 and 0100 become
            // USB\VID_10C4&PID_EA60&REV_0100.
            entry.hardwareId = QStringLiteral("USB\\VID_%1&PID_%2&REV_%3")
                                   .arg(readAttribute(usb, "idVendor").toUpper(),
                                        readAttribute(usb, "idProduct").toUpper(),
                                        readAttribute(usb, "bcdDevice").toUpper());
        }
        ports.append(entry);
    }
    return ports;
}

QStringList SysfsPortDirectory::serialKeyNames(const QString &portName) const
{
    const QString usb = usbDeviceOf(portName);
    if (usb.isEmpty())
        return {};
    const QString serial = readAttribute(usb, "serial");
    return serial.isEmpty() ? QStringList() : QStringList{serial};
}
