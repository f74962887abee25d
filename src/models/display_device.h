#pragma once

#include "models/persisted/device.h"

#include <QString>

#include <optional>

enum class DeviceState { active, inactive };

enum class SignalStrength { strong, good, weak, none };

// Reception quality of a signal level in dBm: -49 and up strong, -89 to -50 good, below weak.
SignalStrength signalStrengthFromRssi(int rssi);

// One entry of the device lists and the dashboard's device tile.
class DisplayDevice
{
public:
    virtual ~DisplayDevice() = default;

    virtual QString identifier() const = 0;
    virtual QString name() const = 0;
    virtual std::optional<Device> associatedDevice() const = 0;
    virtual SignalStrength signalStrength() const = 0;
    // Known to be missing from the catalog (only a unit in range can be told so).
    virtual bool isNotInCatalog() const { return false; }
    DeviceState state() const { return _state; }
    void setState(DeviceState state) { _state = state; }

protected:
    explicit DisplayDevice(DeviceState state) : _state(state) {}
    DisplayDevice(const DisplayDevice &) = default;
    DisplayDevice &operator=(const DisplayDevice &) = default;

private:
    DeviceState _state;
};
