#pragma once

#include <QByteArray>
#include <QSignalSpy>

// Counts among the frames the tool sent the virtual dongle (its frameReceived signal).

// The 0x2411 frames to a unit with this data length: reads carry 4 bytes, writes 22.
inline int frames2411(const QSignalSpy &frames, const QByteArray &unit, int length)
{
    int count = 0;
    for (const QList<QVariant> &frame : frames) {
        const QByteArray data = frame.at(1).toByteArray();
        const qsizetype at = data.indexOf(unit + QByteArray::fromHex("2411"));
        if (at >= 0 && data.size() > at + 5 && quint8(data[at + 5]) == length)
            ++count;
    }
    return count;
}

// The 0x2401 requests to a unit.
inline int frames2401(const QSignalSpy &frames, const QByteArray &unit)
{
    int count = 0;
    for (const QList<QVariant> &frame : frames)
        count += frame.at(1).toByteArray().contains(unit + QByteArray::fromHex("2401")) ? 1 : 0;
    return count;
}
