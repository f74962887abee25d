#pragma once

#include "data_log.h"
#include "device_address.h"
#include "localized_string.h"
#include "models/persisted/device.h"
#include "settings.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QObject>

#include <functional>
#include <optional>

// What makes two announcements the same product: the address and the identification bytes
// that fix its lists. The software version, date, name and signal play no part.
struct ProductIdentity
{
    DeviceAddress address;
    int manufacturerSubId = 0;
    int hardwareType = 0;
    int listVersion = 0;

    friend bool operator==(const ProductIdentity &, const ProductIdentity &) = default;
};

inline size_t qHash(const ProductIdentity &identity, size_t seed = 0) noexcept
{
    return qHashMulti(seed, identity.address, identity.manufacturerSubId, identity.hardwareType,
                      identity.listVersion);
}

// The live state of one unit heard on the radio: its identification, its settings and actual
// data, and the catalog devices it may be (or, once determined, the one it is).
class ProductInfo : public QObject
{
    Q_OBJECT

public:
    // Stores a determined device with the unit's connected-device record, if it has one.
    using StoreAssociation = std::function<QCoro::Task<>(QString identifier, Device device)>;

    ProductInfo(DeviceAddress address, int manufacturerSubId, int hardwareType, int softwareVersion, int listVersion,
                LocalizedString description, int rssiLevel, std::optional<QDate> date);

    DeviceAddress address() const { return _address; }
    int manufacturerSubId() const { return _manufacturerSubId; }
    int hardwareType() const { return _hardwareType; }
    int softwareVersion() const { return _softwareVersion; }
    int listVersion() const { return _listVersion; }
    const std::optional<QDate> &date() const { return _date; }
    Settings &settings() { return _settings; }
    const Settings &settings() const { return _settings; }
    DataLog &dataLog() { return _dataLog; }
    const DataLog &dataLog() const { return _dataLog; }
    const LocalizedString &description() const { return _description; }
    int maxSupportedRfMsgLength() const { return _maxSupportedRfMsgLength; }
    int rssiLevel() const { return _rssiLevel; }
    const QList<Device> &devices() const { return _devices; }
    bool isDetermined() const { return _isDetermined; }
    // The catalog has no device this unit is: none of its hardware type, or none that its
    // identifying settings match.
    bool isUnmatched() const { return _unmatched; }

    ProductIdentity identity() const { return {_address, _manufacturerSubId, _hardwareType, _listVersion}; }
    QString identifier() const { return _address.identifier(); }

    // A later announcement of the same address. Date and description keep their first values.
    bool updateIdentification(int manufacturerSubId, int hardwareType, int softwareVersion, int listVersion,
                              int rssiLevel);

    // The candidates before determination, the determined device after it.
    void setDevices(QList<Device> devices) { _devices = std::move(devices); }
    std::optional<Device> getAssociatedDevice() const;

    // The catalog name of the associated device, else the unit's own name text.
    QString name() const;

    // Keeps only this device and marks the product determined; on the next event-loop turn the
    // association is stored (with `store`, when given) and then listeners are told.
    void setDeterminedDevice(const Device &device, StoreAssociation store = {});
    // Tells listeners that the catalog has no device for this unit.
    void setUnmatched();

    // " <value> [<min>, <max>, <step>]; \n" for one setting, numbers in shortest form.
    QString getFormattedSetting(int index) const;

signals:
    void changed();

private:
    QCoro::Task<> storeAssociationAndNotify(Device device, StoreAssociation store);

    DeviceAddress _address;
    int _manufacturerSubId;
    int _hardwareType;
    int _softwareVersion;
    int _listVersion;
    std::optional<QDate> _date;
    Settings _settings;
    DataLog _dataLog;
    LocalizedString _description;
    int _maxSupportedRfMsgLength = 49;
    int _rssiLevel;
    QList<Device> _devices;
    bool _isDetermined = false;
    bool _unmatched = false;
};

inline bool operator==(const ProductInfo &a, const ProductInfo &b)
{
    return a.identity() == b.identity();
}

inline size_t qHash(const ProductInfo &product, size_t seed = 0) noexcept
{
    return qHash(product.identity(), seed);
}
