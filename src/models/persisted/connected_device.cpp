/*
 * Maps connected devices to and from their database rows. Times are stored as milliseconds since
 * the epoch and come back as UTC. Absent optional values are written as NULL, except the id, whose
 * column is left out.
 */
#include "connected_device.h"

#include "row_reader.h"

ConnectedDevice ConnectedDevice::fromMap(const QVariantMap &row)
{
    const RowReader r(row, "ConnectedDevice");
    ConnectedDevice device;
    device.id = r.requiredInt("id");
    device.name = r.optionalText("name");
    device.identifier = r.requiredText("identifier");
    device.addedAt = r.requiredTime("added_at");
    device.lastSeenAt = r.requiredTime("last_seen_at");
    device.lastConnectedAt = r.optionalTime("last_connected_at");
    device.associatedDeviceId = r.optionalInt("associated_device_id");
    // Tests for presence, not for a nonzero value, so a stored 0 still makes an address.
    if (const auto address = r.optionalInt("device_address"))
        device.deviceAddress = DeviceAddress(*address);
    return device;
}

QVariantMap ConnectedDevice::toMap() const
{
    QVariantMap row{
        {"name", nullable(name)},
        {"identifier", identifier},
        {"added_at", storedTime(addedAt)},
        {"last_seen_at", storedTime(lastSeenAt)},
        {"last_connected_at", lastConnectedAt ? storedTime(*lastConnectedAt) : QVariant()},
        {"associated_device_id", nullable(associatedDeviceId)},
        {"device_address", deviceAddress ? QVariant::fromValue(deviceAddress->address()) : QVariant()},
    };
    // Again a presence test: an id of 0 is written too.
    if (id)
        row.insert(QStringLiteral("id"), *id);
    return row;
}
