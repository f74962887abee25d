#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// 0x03F0: a write of 00 makes the unit show itself (a light or a sound).
namespace IdentifyCodec {

constexpr int messageClass = 0x03F0;

inline QByteArray encodeWrite()
{
    return QByteArray(1, '\0');
}

} // namespace IdentifyCodec

// 0x2309 (setpoint) and 0x30C9 (room temperature) reports: 00 and a 16-bit value, which the
// tool only logs.
namespace TwoByteReportCodec {

constexpr int setpointClass = 0x2309;
constexpr int roomTemperatureClass = 0x30C9;

inline std::optional<int> decode(QByteArrayView data)
{
    if (data.size() < 3)
        return std::nullopt;
    return static_cast<quint8>(data[1]) << 8 | static_cast<quint8>(data[2]);
}

} // namespace TwoByteReportCodec
