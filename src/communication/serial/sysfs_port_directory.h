#pragma once

#include "port_directory.h"

// Serial ports of a Linux system, from /sys/class/tty. For a tty on a USB device the hardware
// id is built from the USB parent as Windows writes it ("USB\VID_10C4&PID_EA60&REV_0100") and
// the USB serial string serves as the device key name.
class SysfsPortDirectory : public PortDirectory
{
public:
    // root is "/sys" normally; tests point it at a fixture tree. devRoot is where device
    // nodes live ("/dev").
    explicit SysfsPortDirectory(QString root = QStringLiteral("/sys"), QString devRoot = QStringLiteral("/dev"));

    QList<SerialPortEntry> listPorts() const override;
    QStringList serialKeyNames(const QString &portName) const override;

private:
    // The USB device directory above a tty, "" when it is not on USB.
    QString usbDeviceOf(const QString &portName) const;

    QString _root;
    QString _devRoot;
};
