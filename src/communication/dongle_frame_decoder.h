#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

// Cuts frame bodies (length, command, data; unstuffed) out of the bytes the dongle sends.
// Its state lives across calls, so a frame may arrive split over any number of reads.
class DongleFrameDecoder
{
public:
    using FrameHandler = std::function<void(QByteArrayView body)>;

    explicit DongleFrameDecoder(FrameHandler onFrame);

    void feed(QByteArrayView bytes);

    // Forgets a frame in progress, for a freshly opened port.
    void reset();

private:
    void storeByte(char byte);

    FrameHandler _onFrame;
    QByteArray _buffer;
    qsizetype _position = 0;
    bool _escapePending = false;
    bool _inFrame = false;
};
