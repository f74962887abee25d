/*
 * Presents a stored device record as a list entry, with the catalog device passed in at
 * construction.
 */
#pragma once

#include "display_device.h"
#include "models/persisted/connected_device.h"

// A remembered connected device that is not in radio range.
class DisplayConnectedDevice : public DisplayDevice
{
public:
    DisplayConnectedDevice(ConnectedDevice connectedDevice, std::optional<Device> associatedDevice, DeviceState state)
        : DisplayDevice(state)
        , _connectedDevice(std::move(connectedDevice))
        , _associatedDevice(std::move(associatedDevice))
    {
    }

    const ConnectedDevice &connectedDevice() const { return _connectedDevice; }

    QString identifier() const override { return _connectedDevice.identifier; }
    // A record without a name gives an empty string, so callers cannot tell the two apart.
    QString name() const override { return _connectedDevice.name.value_or(QString()); }
    std::optional<Device> associatedDevice() const override { return _associatedDevice; }
    // There is no reception to measure, hence a fixed none rather than weak, which stands for a
    // received signal.
    SignalStrength signalStrength() const override { return SignalStrength::none; }

private:
    ConnectedDevice _connectedDevice;
    std::optional<Device> _associatedDevice;
};
