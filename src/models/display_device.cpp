/*
 * Sorts a signal level into classes, testing the highest threshold first.
 */
#include "display_device.h"

SignalStrength signalStrengthFromRssi(int rssi)
{
    if (rssi >= -49)
        return SignalStrength::strong;
    if (rssi >= -89)
        return SignalStrength::good;
    return SignalStrength::weak;
}
