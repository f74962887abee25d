#pragma once

#include "communication/dongle_frame_decoder.h"
#include "communication/serial/abstract_serial_port.h"
#include "support/fake_serial_link.h"

#include <QByteArrayList>
#include <QElapsedTimer>
#include <QList>

#include <functional>

// A serial port that writes nowhere: it records every frame with the time it was written and
// answers with a chosen result.
class RecordingSerialPort : public AbstractSerialPort
{
public:
    RecordingSerialPort() : RecordingSerialPort(_owner) {}
    explicit RecordingSerialPort(SerialParserOwner &owner) : AbstractSerialPort(owner) { _clock.start(); }

    // The packet inside a recorded "transmit radio packet" frame.
    static Ramses2RFPacket sentPacket(const QByteArray &frame)
    {
        QByteArray body;
        DongleFrameDecoder decoder([&body](QByteArrayView b) { body = b.toByteArray(); });
        decoder.feed(frame);
        return Ramses2RFPacket(0, body.sliced(7)); // length, command and the 4-byte time field
    }
    QList<Ramses2RFPacket> sentPackets() const
    {
        QList<Ramses2RFPacket> packets;
        for (const QByteArray &frame : frames) {
            if (frame.size() > 4 && frame[4] == 0x14)
                packets.append(sentPacket(frame));
        }
        return packets;
    }

    QByteArrayList frames;
    QList<qint64> sentAtMs;
    bool writeResult = true;
    // Called with every radio packet written, so a test can answer as a unit would.
    std::function<void(const Ramses2RFPacket &)> onPacket;

    QCoro::Task<bool> sendRaw(QByteArray bytes) override
    {
        frames.append(bytes);
        sentAtMs.append(_clock.elapsed());
        if (onPacket && bytes.size() > 4 && bytes[4] == 0x14)
            onPacket(sentPacket(bytes));
        co_return writeResult;
    }
    QCoro::Task<bool> connect() override { co_return true; }

private:
    FakeSerialLink _owner;
    QElapsedTimer _clock;
};
