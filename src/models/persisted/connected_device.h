#pragma once

#include "abstract_entity.h"
#include "models/device_address.h"

#include <QDateTime>
#include <QString>

#include <optional>

// A unit the user added to the connected devices.
class ConnectedDevice : public AbstractEntity
{
public:
    std::optional<qint64> id; // absent until stored
    std::optional<QString> name;
    QString identifier; // the unit's address as upper-case hex
    QDateTime addedAt;
    QDateTime lastSeenAt;
    std::optional<QDateTime> lastConnectedAt;
    std::optional<qint64> associatedDeviceId;
    std::optional<DeviceAddress> deviceAddress;

    static ConnectedDevice fromMap(const QVariantMap &row);
    // Without an id the row gets a new one from SQLite.
    QVariantMap toMap() const override;
};
