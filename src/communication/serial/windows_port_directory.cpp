/*
 * Lists the COM ports that are present through SetupAPI and finds device key names in the
 * registry. The two lookups meet only in the port name: the PortName value read for a listed
 * device is the text the key search compares with. A device without a readable name is left out,
 * while one without a readable hardware id stays in the list with an empty id.
 */
#include "windows_port_directory.h"

#include <QSettings>

#include <windows.h>
#include <devguid.h>
#include <setupapi.h>

QList<SerialPortEntry> WindowsPortDirectory::listPorts() const
{
    QList<SerialPortEntry> ports;
    HDEVINFO devices = SetupDiGetClassDevsW(&GUID_DEVCLASS_PORTS, nullptr, nullptr, DIGCF_PRESENT);
    if (devices == INVALID_HANDLE_VALUE)
        return ports;
    SP_DEVINFO_DATA info{};
    // SetupAPI rejects the structure unless its size is filled in.
    info.cbSize = sizeof info;
    for (DWORD i = 0; SetupDiEnumDeviceInfo(devices, i, &info); ++i) {
        // Zeroed and offered two bytes short, so the text stays terminated even if the stored
        // value is not.
        wchar_t hardwareId[512] = {};
        if (!SetupDiGetDeviceRegistryPropertyW(devices, &info, SPDRP_HARDWAREID, nullptr,
                                               reinterpret_cast<PBYTE>(hardwareId), sizeof hardwareId - 2, nullptr))
            hardwareId[0] = 0;
        HKEY key = SetupDiOpenDevRegKey(devices, &info, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
        if (key == INVALID_HANDLE_VALUE)
            continue;
        wchar_t portName[256] = {};
        DWORD size = sizeof portName - 2;
        DWORD type = 0;
        const bool named = RegQueryValueExW(key, L"PortName", nullptr, &type, reinterpret_cast<LPBYTE>(portName),
                                            &size) == ERROR_SUCCESS
                           && type == REG_SZ;
        RegCloseKey(key);
        if (!named)
            continue;
        const QString name = QString::fromWCharArray(portName);
        // The first string of the multi-string is the full id with the revision.
        ports.append({name, QStringLiteral("\\\\.\\") + name, QString::fromWCharArray(hardwareId)});
    }
    SetupDiDestroyDeviceInfoList(devices);
    return ports;
}

QStringList WindowsPortDirectory::serialKeyNames(const QString &portName) const
{
    QStringList names;
    QSettings usb(QStringLiteral("HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Enum\\USB\\VID_10C4&PID_EA60"),
                  QSettings::NativeFormat);
    // Windows keeps the keys of devices plugged in earlier, so several can name the same port;
    // each match is returned.
    for (const QString &key : usb.childGroups()) {
        if (usb.value(key + QStringLiteral("/Device Parameters/PortName")).toString() == portName)
            names.append(key);
    }
    return names;
}
