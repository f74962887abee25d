#pragma once

#include "port_directory.h"

// COM ports of a Windows system with their hardware ids (SetupAPI) and the dongle's device
// keys under HKEY_LOCAL_MACHINE\System\CurrentControlSet\Enum\USB\VID_10C4&PID_EA60.
class WindowsPortDirectory : public PortDirectory
{
public:
    QList<SerialPortEntry> listPorts() const override;
    QStringList serialKeyNames(const QString &portName) const override;
};
