#pragma once

#include "communication/ramses2.h"

#include <QString>
#include <QStringView>

#include <optional>

// One radio packet of a capture: when it was on the air (microseconds since the epoch) and the
// packet with its signal strength.
struct PacketLogEntry
{
    qint64 timeUs = 0;
    Ramses2RFPacket packet;
};

// The text form of a capture, one packet a line, as the open RAMSES II tooling writes it:
//   2024-05-01T10:00:00.000000 045 RP --- 32:155617 37:171871 --:------ 2411 023 0000312E...
// local date-time with microseconds, RSSI, verb, message instance ("---" when absent), the
// three address fields ("--:------" when absent), class, payload length and payload in hex.
// An address is written TT:NNNNNN: the top 6 bits of the 24-bit address, then the low 18 bits.
// Lines starting with "#" are comments. Read, a line may also hold what other tools write: a
// space instead of the "T" of the date-time, "...", "---" or "///" for no signal strength, and a
// note after the packet from "#", "*" or "<" on; a "*" note is a receiver's mark of a damaged
// packet, and such a line gives an error instead of an entry.
class PacketLogLine
{
public:
    // A packet that did not decode cleanly cannot be written in the line form; it becomes a
    // comment holding its raw bytes, so that the capture still shows it was there.
    static QString format(const PacketLogEntry &entry, QByteArrayView rawBytes = {});
    // Empty lines and comments give no entry and no error.
    static std::optional<PacketLogEntry> parse(QStringView line, QString *error = nullptr);
    static bool isComment(QStringView line);

    static QString addressText(const std::optional<DeviceAddress> &address);
    // TT:NNNNNN as the line writes it; none for anything else (the absent "--:------" too).
    static std::optional<DeviceAddress> addressFromText(QStringView text);
    static QString verb(int serviceType);
};
