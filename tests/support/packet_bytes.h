#pragma once

#include <QByteArray>
#include <QtEndian>

// Test input builders. They only frame bytes the tests spell out, so expectations never come
// from the code under test.
namespace PacketBytes {

// Appends the byte that makes the whole packet sum to 0 modulo 256.
inline QByteArray withChecksum(QByteArray packet)
{
    int sum = 0;
    for (const char byte : packet)
        sum += static_cast<quint8>(byte);
    packet.append(static_cast<char>((256 - sum % 256) % 256));
    return packet;
}

// The body of a "radio packet received" frame: length, command 0x14, signal magnitude,
// sequence (little-endian), packet.
inline QByteArray radioFrameBody(quint8 rssiMagnitude, quint32 sequence, const QByteArray &packet)
{
    const int length = 5 + static_cast<int>(packet.size());
    QByteArray body;
    body.append(static_cast<char>(length & 0xFF));
    body.append(static_cast<char>(length >> 8));
    body.append('\x14');
    body.append(static_cast<char>(rssiMagnitude));
    for (int i = 0; i < 4; ++i)
        body.append(static_cast<char>((sequence >> (8 * i)) & 0xFF));
    body.append(packet);
    return body;
}

// A 0x2411 answer payload of setting `index`: tag, type 0x92 (hundredths), the value, min 0,
// max 100, step 0.5, a table of 60 settings.
inline QByteArray answer2411Hundredths(int index, int hundredths, quint16 tag = 0)
{
    QByteArray value(4, '\0');
    qToBigEndian<qint32>(hundredths, value.data());
    return QByteArray(1, '\0') + QByteArray(1, char(tag >> 8)) + QByteArray(1, char(tag & 0xFF))
        + QByteArray(1, char(index)) + QByteArray::fromHex("92") + value
        + QByteArray::fromHex("00000000 00002710 00000032") + QByteArray(1, char(60));
}

} // namespace PacketBytes
