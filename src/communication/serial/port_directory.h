#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// One serial port the system offers.
struct SerialPortEntry
{
    QString portName;       // COM5, ttyUSB0, or the path given on the command line
    QString systemLocation; // what to open
    QString hardwareId;     // "USB\VID_10C4&PID_EA60&REV_0100" for a USB bridge, else ""
};

// Where the system's serial ports and their USB identities are looked up.
class PortDirectory
{
public:
    virtual ~PortDirectory() = default;

    virtual QList<SerialPortEntry> listPorts() const = 0;
    // Names of the device keys (USB serial strings) that belong to this port; a dongle's
    // reads like "HCCP_USBRF_12ABCD".
    virtual QStringList serialKeyNames(const QString &portName) const = 0;

    // The hardware id of the dongle's USB serial bridge.
    static const QString dongleHardwareId;

    // The directory of this operating system, or one holding only `explicitPath` when given.
    static std::unique_ptr<PortDirectory> create(const QString &explicitPath);
};

// A single device given by path (--port): taken as the dongle without looking at its identity.
class ExplicitPortDirectory : public PortDirectory
{
public:
    explicit ExplicitPortDirectory(QString path);

    QList<SerialPortEntry> listPorts() const override;
    QStringList serialKeyNames(const QString &) const override { return {}; }

private:
    QString _path;
};
