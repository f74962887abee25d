#pragma once

#include <QByteArrayView>
#include <QHashFunctions>
#include <QString>

#include <functional>

// The 24-bit radio address of a unit or of the dongle.
class DeviceAddress
{
public:
    constexpr DeviceAddress() = default;
    constexpr explicit DeviceAddress(qint64 address) : _address(address & 0xFFFFFF) {}

    // Three bytes from pos on, most significant first. The caller makes sure they exist;
    // missing bytes raise std::out_of_range rather than reading past the buffer.
    static DeviceAddress fromBytes(QByteArrayView bytes, qsizetype pos);

    static constexpr DeviceAddress broadCast() { return DeviceAddress(0xFFFFFF); }

    constexpr qint64 address() const { return _address; }

    // Byte i of the address, 0 being the most significant. Throws std::out_of_range
    // "Index out of range (0-2)" for any other i.
    int getIndex(int i) const;

    // Upper-case hex without leading zeros: how a unit is named in logs, storage and on screen.
    QString identifier() const;
    // Lower-case hex without leading zeros, as the link's log lines write addresses.
    QString lowerHex() const;

    friend constexpr bool operator==(const DeviceAddress &, const DeviceAddress &) = default;

private:
    qint64 _address = 0;
};

inline size_t qHash(const DeviceAddress &address, size_t seed = 0) noexcept
{
    return qHash(address.address(), seed);
}

template<>
struct std::hash<DeviceAddress>
{
    size_t operator()(const DeviceAddress &address) const noexcept
    {
        return std::hash<qint64>()(address.address());
    }
};
