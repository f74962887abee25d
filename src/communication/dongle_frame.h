#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The dongle's serial framing: DLE STX, 16-bit little-endian data length, command byte,
// data, DLE ETX, with every 0x10 between start and end written twice.
namespace DongleFrame {

inline constexpr char DLE = 0x10;
inline constexpr char STX = 0x02;
inline constexpr char ETX = 0x03;
inline constexpr char SYN = 0x16;

inline constexpr QByteArrayView frameStart{"\x10\x02", 2};
inline constexpr QByteArrayView frameEnd{"\x10\x03", 2};

// Longest data the dongle takes in one frame.
inline constexpr qsizetype maxDataLength = 160;

// Largest frame body (length, command and data bytes) the decoder keeps.
inline constexpr qsizetype maxBodyLength = 256;

// Command codes; bit 7 marks an answer from the dongle.
namespace Command {
inline constexpr quint8 connect = 0x00;
inline constexpr quint8 disconnect = 0x01;
inline constexpr quint8 selectProtocol = 0x05;
inline constexpr quint8 setOutputPower = 0x0C;
inline constexpr quint8 radioPacket = 0x14;
inline constexpr quint8 answerFlag = 0x80;
inline constexpr quint8 acknowledge = 0x94;
} // namespace Command

// The whole frame for one command. Data longer than maxDataLength cannot be described by the
// dongle's length byte and is refused (nullopt) instead of sending a frame the dongle misreads.
std::optional<QByteArray> encode(quint8 command, QByteArrayView data = {});

} // namespace DongleFrame
