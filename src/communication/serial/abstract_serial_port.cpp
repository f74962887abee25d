#include "abstract_serial_port.h"

#include "communication/dongle_frame.h"
#include "communication/message_class.h"

#include <QPointer>
#include <QtEndian>

AbstractSerialPort::AbstractSerialPort(SerialParserOwner &owner, QObject *parent)
    : QObject(parent)
    , _parser(*this, owner)
    , _decoder([this](QByteArrayView body) { _parser.handle(_state, body); })
{
}

AbstractSerialPort::~AbstractSerialPort() = default;

void AbstractSerialPort::setConnectionstate(SerialConnectionState state)
{
    // Stored before the signal, so a slot that asks state() sees the new value. Setting the same
    // state again still emits.
    _state = state;
    emit stateChanged(state);
}

RfCommandQueue &AbstractSerialPort::commandQueue()
{
    // Made on first use with a copy of the pace, so a later setPace() does not reach the queue.
    if (!_commandQueue)
        _commandQueue = std::make_unique<RfCommandQueue>(*this, _pace);
    return *_commandQueue;
}

QCoro::Task<bool> AbstractSerialPort::sendCommand(quint8 command, QByteArray data)
{
    const std::optional<QByteArray> frame = DongleFrame::encode(command, data);
    if (!frame) {
        _logger.warning(QStringLiteral("Command 0x%1 with %2 data bytes is longer than a frame can carry")
                            .arg(command, 2, 16, QLatin1Char('0'))
                            .arg(data.size()));
        co_return false;
    }
    if (_logger.isLoggable(LogLevels::Finest))
        _logger.finest(QStringLiteral(">>>> ") + hexBytes(*frame));
    co_return co_await sendRaw(*frame);
}

QCoro::Task<bool> AbstractSerialPort::sendConnect()
{
    return sendCommand(DongleFrame::Command::connect);
}

QCoro::Task<bool> AbstractSerialPort::sendDisconnect()
{
    return sendCommand(DongleFrame::Command::disconnect);
}

QCoro::Task<bool> AbstractSerialPort::selectRamsesProtocol()
{
    return sendCommand(DongleFrame::Command::selectProtocol, QByteArray(1, '\x01'));
}

QCoro::Task<bool> AbstractSerialPort::setOutputPower(int power, bool flag)
{
    QByteArray data;
    // Only the low byte of the power is sent: 8 with false gives 08 00, 2 with true gives 02 01.
    data.append(static_cast<char>(power & 0xFF));
    data.append(flag ? '\x01' : '\x00');
    return sendCommand(DongleFrame::Command::setOutputPower, data);
}

QCoro::Task<bool> AbstractSerialPort::sendRfMessage(qint64 time, Ramses2RFPacket packet)
{
    QByteArray data(4, '\0');
    // The low 32 bits go out lowest byte first: 0x12345678 becomes 78 56 34 12.
    if (time >= 0)
        qToLittleEndian<quint32>(quint32(time & 0xFFFFFFFF), data.data());
    const QByteArray bytes = packet.getPacket();
    data.append(bytes);
    // Recorded before the write, so the tap also shows a packet whose write then fails.
    _tap.sent(bytes);
    co_return co_await sendCommand(DongleFrame::Command::radioPacket, data);
}

void AbstractSerialPort::packetHeard(int rssi, QByteArrayView packet, bool duplicate)
{
    _tap.received(rssi, packet.toByteArray(), duplicate);
}

QCoro::Task<bool> AbstractSerialPort::sendRamsesMessage(Ramses2RFPacket packet, QString description,
                                                        std::function<bool()> stillWanted)
{
    auto command = std::make_shared<SendRamses2PacketCommand>(std::move(packet), std::move(description));
    command->stillWanted = std::move(stillWanted);
    // A stopped queue makes this throw CommandQueueStopped rather than return false.
    co_return co_await commandQueue().addAndWait(command);
}

QCoro::Task<> AbstractSerialPort::sendAvailabilityCheck(DeviceAddress address)
{
    _logger.finest(QStringLiteral("Availability message to %1").arg(address.lowerHex()));
    Ramses2RFPacket packet = Ramses2RFPacket::createReadRequest(MessageClass::identification);
    packet.setAddressPhysical(_ownAddress, address);
    packet.addData(IdentificationCodec::availabilityRequest());
    try {
        co_await sendRamsesMessage(packet, QStringLiteral("Availability check"));
    } catch (const CommandQueueStopped &) {
        // Paused or ending: the run ends without this unit's answer, as the queue has said.
    }
}

QCoro::Task<> AbstractSerialPort::sendDiscoveryMessage()
{
    _logger.finest(QStringLiteral("Discovery message to %1").arg(DeviceAddress::broadCast().lowerHex()));
    Ramses2RFPacket packet = Ramses2RFPacket::createInfoReport();
    packet.setAddressPhysical(_ownAddress, DeviceAddress::broadCast());
    packet.addData(IdentificationCodec::discoveryBroadcast());
    QPointer<AbstractSerialPort> self(this);
    try {
        co_await setOutputPower(discoveryOutputPower, false);
        if (!self)
            co_return;
        co_await sendRamsesMessage(packet, QStringLiteral("Discovery"));
        if (!self)
            co_return;
        co_await setOutputPower(normalOutputPower, true);
    } catch (const CommandQueueStopped &) {
        // Paused or ending: this round of the search is left out, as the queue has said.
    }
}

void AbstractSerialPort::handleReceivedData(QByteArrayView bytes)
{
    _decoder.feed(bytes);
}

void AbstractSerialPort::setSerialNo(const QString &keyName)
{
    static const QString prefix = QStringLiteral("HCCP_USBRF_");
    if (keyName.startsWith(prefix)) {
        // The prefix and the first two hex digits are dropped: six digits leave four.
        _serialNumber = keyName.mid(13);
        bool ok = false;
        // "HCCP_USBRF_12ABCD" leaves "ABCD", which gives the address 0x14ABCD.
        const qint64 address = QString(QStringLiteral("14") + *_serialNumber).toLongLong(&ok, 16);
        // Radio addresses have 24 bits. Eight digits after the prefix would leave six and give
        // 0x14 plus three more bytes, so the default address is used instead.
        if (ok && address <= 0xFFFFFF) {
            _ownAddress = DeviceAddress(address);
        } else {
            _logger.warning(QStringLiteral("Error parsing serial number: %1 is not a radio address")
                                .arg(QStringLiteral("14") + *_serialNumber));
            _ownAddress = DeviceAddress(defaultOwnAddress);
        }
    }
    _logger.info(QStringLiteral("serial %1").arg(_serialNumber.value_or(QString())));
}

QCoro::Task<bool> AbstractSerialPort::disconnect()
{
    // Stopped first, so no new command is accepted on the way down. DongleSerialPort ignores the
    // false returned here and sends its disconnect frame directly, which needs no running queue.
    commandQueue().stop();
    co_return false;
}
