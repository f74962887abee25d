#include "fuzz_support.h"

#include "communication/capture/packet_log_line.h"

// One line of a capture as the replay and the radio monitor read it: a line either gives a
// packet or a reason, and a packet that was read is written as a line that reads back the same.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString line = QString::fromUtf8(Fuzz::bytes(data, size));
    QString error;
    const std::optional<PacketLogEntry> entry = PacketLogLine::parse(line, &error);
    if (!entry)
        return 0;
    const QString written = PacketLogLine::format(*entry);
    const std::optional<PacketLogEntry> again = PacketLogLine::parse(written);
    Fuzz::require(again.has_value(), "a line that was read is written as a line that reads");
    Fuzz::require(again->timeUs == entry->timeUs, "the time reads back as it was");
    Fuzz::require(PacketLogLine::format(*again) == written, "the line reads back the same");
    return 0;
}
