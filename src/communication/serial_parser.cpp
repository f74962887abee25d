/*
 * Takes one dongle frame at a time and turns it into version fields, log lines or calls to the
 * owner. handle() checks the length and lets the connection state decide what is accepted. A radio
 * packet is acknowledged through the port, compared with the last sequence number and, if new,
 * passed to dispatch(), which sorts it by message class. Identification answers are decoded here
 * before they reach the owner's product list, while data and setting packets are handed over as
 * they are.
 */
#include "serial_parser.h"

#include "dongle_frame.h"
#include "message_class.h"
#include "ramses2.h"
#include "utils/detached_task.h"

namespace {

constexpr qsizetype headerLength = 3; // length low, length high, command

// A byte of the frame body; bytes past the received ones read as 0, as they would from the
// dongle's fixed, zeroed receive buffer.
int bodyByte(QByteArrayView body, qsizetype i)
{
    // The cast keeps bytes from 0x80 up positive: 0xFF reads as 255, not -1.
    return i < body.size() ? static_cast<quint8>(body[i]) : 0;
}

int dataByte(QByteArrayView body, qsizetype i)
{
    return bodyByte(body, headerLength + i);
}

int dataLength(QByteArrayView body)
{
    // Low byte first: 05 01 gives 5 + 256 = 261.
    return bodyByte(body, 0) | bodyByte(body, 1) << 8;
}

} // namespace

const QByteArray SerialParser::acknowledgement = QByteArray::fromHex("10020000941003");

SerialParser::SerialParser(SerialParserPort &port, SerialParserOwner &owner) : _port(port), _owner(owner) {}

void SerialParser::handle(SerialConnectionState state, QByteArrayView body)
{
    if (_logger.isLoggable(LogLevels::Finest))
        _logger.finest(QStringLiteral("<<<< ") + hexBytes(body));

    // The length field counts only the data, so a field of 12 needs a body of 15 bytes. A body
    // that passes has at least the three header bytes, so the command byte read next was really
    // received.
    if (body.size() < 2 || dataLength(body) + headerLength != body.size()) {
        _logger.warning(QStringLiteral("Message with wrong length received: ") + hexBytes(body));
        return;
    }

    const int command = bodyByte(body, 2);
    switch (state) {
    case SerialConnectionState::closed:
    case SerialConnectionState::closing:
        return;
    case SerialConnectionState::opening:
        _logger.info(QStringLiteral("connected!"));
        // While opening, the connect answer is the only frame whose content is used; a radio
        // packet is dropped without an acknowledgement.
        if (command == (DongleFrame::Command::answerFlag | DongleFrame::Command::connect))
            readVersionAndSerial(body);
        return;
    case SerialConnectionState::open:
        break;
    }

    const int code = command & ~DongleFrame::Command::answerFlag;
    if (command & DongleFrame::Command::answerFlag) {
        if (code == DongleFrame::Command::connect)
            readVersionAndSerial(body);
        else if (code == DongleFrame::Command::selectProtocol)
            _logger.info(QStringLiteral("Switched protocol!"));
    } else if (code == DongleFrame::Command::radioPacket) {
        handleRadioPacket(body);
    }
}

void SerialParser::readVersionAndSerial(QByteArrayView body)
{
    const int length = dataLength(body);
    _softwareVersion = dataByte(body, 0);
    // Short answers are tolerated: a missing first data byte reads as 0, a missing third one gives
    // -1.
    _version = length >= 3 ? dataByte(body, 2) : -1;
    if (length >= 7) {
        _logger.info(QStringLiteral("Serial: [%1, %2, %3]")
                         .arg(dataByte(body, 5))
                         .arg(dataByte(body, 4))
                         .arg(dataByte(body, 3)));
    }
    _logger.info(QStringLiteral("Version: %1").arg(_version));
    _logger.info(QStringLiteral("SW Version: %1").arg(_softwareVersion));
}

void SerialParser::handleRadioPacket(QByteArrayView body)
{
    // Acknowledge at once, repeats included, so the dongle stops resending.
    runDetached(_port.sendRaw(acknowledgement));

    const int length = dataLength(body);
    // The data holds the signal byte, four sequence bytes and then the packet, which therefore
    // starts at body offset 8. With five data bytes or fewer the view is empty instead of running
    // past the end. Sequence bytes 34 12 00 80 give 0x1234, or 4660.
    const QByteArrayView packetBytes = length > 5 ? body.sliced(headerLength + 5) : QByteArrayView();
    // Bit 31 of the sequence is a flag of the dongle's, not part of the count.
    const qint64 sequence = static_cast<qint64>(dataByte(body, 1)) | static_cast<qint64>(dataByte(body, 2)) << 8
                            | static_cast<qint64>(dataByte(body, 3)) << 16
                            | static_cast<qint64>(dataByte(body, 4) & 0x7F) << 24;

    // The byte holds the magnitude: 70 becomes -70.
    const int rssi = -dataByte(body, 0);
    // A repeat is still reported, marked by the last argument, but not dispatched. Only the
    // previous sequence is compared, so 7, 7, 8, 7 dispatches three packets.
    _port.packetHeard(rssi, packetBytes, sequence == _lastProtocolSequence);
    if (sequence != _lastProtocolSequence) {
        if (_logger.isLoggable(LogLevels::Finest)) {
            _logger.finest(QStringLiteral("Protocol data received: %1, %2, %3")
                               .arg(rssi)
                               .arg(sequence)
                               .arg(hexBytes(packetBytes)));
        }
        dispatch(Ramses2RFPacket(rssi, packetBytes));
    }
    _lastProtocolSequence = sequence;
}

void SerialParser::dispatch(const Ramses2RFPacket &packet)
{
    if (!packet.address0 && !packet.address2)
        return;
    if (packet.ramses3())
        return;
    if (packet.serviceType() != Ramses2RFPacket::information && packet.serviceType() != Ramses2RFPacket::response)
        return;

    _logger.fine(QStringLiteral("Ramses2 messageClass: 0x%1").arg(packet.messageClass, 0, 16));

    switch (packet.messageClass) {
    case MessageClass::identification:
        handleProductIdentification(packet);
        break;
    case MessageClass::actualDataTypes:
        _owner.handler2400RnpActualDataTypes(packet);
        break;
    case MessageClass::actualDataValues:
        _owner.handler2401RnpActualDataValues(packet);
        break;
    case MessageClass::setting:
        _owner.handler2410RnpSettingMessage(packet);
        break;
    case MessageClass::taggedSetting:
        _owner.handler2411RnpSettingMessage(packet);
        break;
    // Setpoints and room temperatures are only logged; a value that does not decode is skipped.
    case MessageClass::setpoint:
        if (const std::optional<int> value = TwoByteReportCodec::decode(packet.data))
            _logger.fine(QStringLiteral("setp %1").arg(*value));
        break;
    case MessageClass::roomTemperature:
        if (const std::optional<int> value = TwoByteReportCodec::decode(packet.data))
            _logger.fine(QStringLiteral("roomTemp %1").arg(*value));
        break;
    default:
        break;
    }
}

void SerialParser::handleProductIdentification(const Ramses2RFPacket &packet)
{
    const std::optional<IdentificationCodec::Identification> identification =
        IdentificationCodec::decodeAnswer(packet.data);
    if (!identification)
        return;
    // As long as the own address is not the broadcast one, this amounts to a test for the
    // broadcast address. An answer sent to another single device, or one without address1, still
    // goes on.
    if (packet.address1 && *packet.address1 != _port.ownAddress() && *packet.address1 == DeviceAddress::broadCast()) {
        // Another tool's discovery broadcast, not a unit answering.
        _logger.warning(QStringLiteral("Destination unknown: %1").arg(packet.address1->identifier()));
        return;
    }
    // dispatch() also lets through packets that have only address2, and the product list needs
    // address0.
    if (!packet.address0)
        return;
    _owner.updateProductList(*packet.address0, identification->productValue, identification->manufacturerSubId,
                             identification->hardwareType, identification->softwareVersion,
                             identification->listVersion, identification->name, packet.rssiLevel.value_or(0),
                             identification->date);
}
