#include "dongle_frame.h"

namespace DongleFrame {

namespace {

void appendStuffed(QByteArray &out, char byte)
{
    out.append(byte);
    if (byte == DLE)
        out.append(DLE);
}

} // namespace

std::optional<QByteArray> encode(quint8 command, QByteArrayView data)
{
    if (data.size() > maxDataLength)
        return std::nullopt;

    QByteArray frame;
    frame.reserve(2 + 2 * (3 + data.size()) + 2);
    frame.append(frameStart);
    appendStuffed(frame, static_cast<char>(data.size()));
    frame.append('\0'); // the high length byte is always 0 for the lengths we send
    appendStuffed(frame, static_cast<char>(command));
    for (const char byte : data)
        appendStuffed(frame, byte);
    frame.append(frameEnd);
    return frame;
}

} // namespace DongleFrame
