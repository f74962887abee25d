#pragma once

#include <QByteArray>
#include <QObject>

// A radio packet as it went over the dongle, for watching and capturing the traffic.
struct RadioPacketRecord
{
    enum class Direction { received, sent };

    qint64 timeUs = 0; // microseconds since the epoch
    Direction direction = Direction::received;
    int rssi = 0; // as the dongle gives it (negative); 0 for a packet sent
    QByteArray bytes; // the packet as on the air, checksum included
    bool duplicate = false; // a repeat the tool dropped
};

// The one place every radio packet passes, sent or received (repeats and damaged packets
// too). It only hands them on: whoever listens decodes them, so the link pays nothing more
// than a signal.
class PacketTap : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void sent(QByteArray bytes);
    void received(int rssi, QByteArray bytes, bool duplicate);

    static qint64 nowUs();

signals:
    void packet(const RadioPacketRecord &record);
};
