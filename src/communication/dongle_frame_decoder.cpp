#include "dongle_frame_decoder.h"

#include "dongle_frame.h"
#include "utils/logging.h"

namespace {
const Logger &logger()
{
    static const Logger instance(QStringLiteral("WindowsSerialPort"));
    return instance;
}
} // namespace

DongleFrameDecoder::DongleFrameDecoder(FrameHandler onFrame)
    : _onFrame(std::move(onFrame)), _buffer(DongleFrame::maxBodyLength, '\0')
{
}

void DongleFrameDecoder::reset()
{
    _escapePending = false;
    _inFrame = false;
    _position = 0;
}

void DongleFrameDecoder::storeByte(char byte)
{
    if (!_inFrame)
        return;
    if (_position >= _buffer.size()) {
        // Longer than any frame the dongle sends: we are out of step, drop it.
        _inFrame = false;
        return;
    }
    _buffer[_position++] = byte;
}

void DongleFrameDecoder::feed(QByteArrayView bytes)
{
    for (const char byte : bytes) {
        if (!_escapePending) {
            if (byte == DongleFrame::DLE)
                _escapePending = true;
            else
                storeByte(byte);
            continue;
        }

        _escapePending = false;
        switch (byte) {
        case DongleFrame::STX:
            _position = 0;
            _inFrame = true;
            break;
        case DongleFrame::ETX:
            if (_inFrame) {
                _inFrame = false;
                const QByteArray body = _buffer.first(_position);
                _position = 0;
                // The handler may feed the decoder again (it never does today), so the state
                // is settled before it runs.
                _onFrame(body);
            }
            break;
        case DongleFrame::DLE:
            storeByte(byte);
            break;
        case DongleFrame::SYN:
            logger().finest(QStringLiteral("ping"));
            break;
        default:
            _inFrame = false;
            break;
        }
    }
}
