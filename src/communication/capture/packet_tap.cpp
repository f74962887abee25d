/*
 * Stamps a packet with the system clock's time and emits it as a record, or returns early while
 * nothing is connected to the signal. Sent packets get strength 0 and are not marked as
 * duplicates.
 */
#include "packet_tap.h"

#include <QMetaMethod>

#include <chrono>

qint64 PacketTap::nowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void PacketTap::sent(QByteArray bytes)
{
    if (!isSignalConnected(QMetaMethod::fromSignal(&PacketTap::packet)))
        return;
    emit packet({nowUs(), RadioPacketRecord::Direction::sent, 0, std::move(bytes), false});
}

void PacketTap::received(int rssi, QByteArray bytes, bool duplicate)
{
    if (!isSignalConnected(QMetaMethod::fromSignal(&PacketTap::packet)))
        return;
    emit packet({nowUs(), RadioPacketRecord::Direction::received, rssi, std::move(bytes), duplicate});
}
