#pragma once

#include "communication/capture/packet_tap.h"
#include "communication/connection_state.h"
#include "communication/dongle_frame_decoder.h"
#include "communication/ramses2.h"
#include "communication/rf_command_queue.h"
#include "communication/serial_parser.h"
#include "models/device_address.h"
#include "utils/logging.h"
#include "utils/radio_pace.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

// The link to the dongle without the operating system's part: connection state, framing of
// commands, the frame decoder, the parser of received frames, the command queue and the
// dongle-level operations built on them.
class AbstractSerialPort : public QObject, public SerialParserPort, public RadioPacketSender
{
    Q_OBJECT

public:
    static constexpr qint64 defaultOwnAddress = 0x140000;
    // The discovery broadcast goes out at higher power so units at the edge of range hear it;
    // everything else at the normal power.
    static constexpr int discoveryOutputPower = 8;
    static constexpr int normalOutputPower = 2;

    AbstractSerialPort(SerialParserOwner &owner, QObject *parent = nullptr);
    ~AbstractSerialPort() override;

    SerialConnectionState state() const { return _state; }
    void setConnectionstate(SerialConnectionState state);
    // Why the last attempt to open the dongle's port failed: none after one that opened, or
    // when no dongle was found to open. Set before the state change that ends the attempt.
    PortOpenFailure openFailure() const { return _openFailure; }

    // How fast radio time runs on this link: every part that waits on the radio takes its waits
    // from here. Set before those parts are made; the product keeps real time.
    RadioPace pace() const { return _pace; }
    void setPace(RadioPace pace) { _pace = pace; }

    DeviceAddress ownAddress() const override { return _ownAddress; }
    const std::optional<QString> &serialNumber() const { return _serialNumber; }
    SerialParser &parser() { return _parser; }
    RfCommandQueue &commandQueue();
    // Every radio packet sent and heard passes here.
    PacketTap &packetTap() { return _tap; }
    void packetHeard(int rssi, QByteArrayView packet, bool duplicate) override;

    // Frames one command (stuffing, length) and writes it with sendRaw.
    QCoro::Task<bool> sendCommand(quint8 command, QByteArray data = {});
    QCoro::Task<bool> sendConnect();
    QCoro::Task<bool> sendDisconnect();
    QCoro::Task<bool> selectRamsesProtocol();
    QCoro::Task<bool> setOutputPower(int power, bool flag);
    QCoro::Task<bool> sendRfMessage(qint64 time, Ramses2RFPacket packet) override;
    // Queues the packet and waits for its transmission; false when it was not sent, also when
    // `stillWanted` (asked just before sending) said no.
    QCoro::Task<bool> sendRamsesMessage(Ramses2RFPacket packet, QString description,
                                        std::function<bool()> stillWanted = {});
    QCoro::Task<> sendAvailabilityCheck(DeviceAddress address);
    QCoro::Task<> sendDiscoveryMessage();

    // Feeds bytes read from the port to the frame decoder.
    void handleReceivedData(QByteArrayView bytes);

    // Takes the dongle's serial number, and with it its radio address, from the name of its
    // device key ("HCCP_USBRF_" and six hex digits).
    void setSerialNo(const QString &keyName);

    virtual QCoro::Task<bool> connect() = 0;
    // Stops the command queue.
    virtual QCoro::Task<bool> disconnect();

signals:
    // After every change of the connection state.
    void stateChanged(SerialConnectionState state);
    // The dongle's port has gone away (unplugged); the application returns to its start.
    void dongleLost();

protected:
    // Forgets a half-received frame, for a freshly opened port.
    void resetDecoder() { _decoder.reset(); }
    void setOpenFailure(PortOpenFailure failure) { _openFailure = failure; }

private:
    Logger _logger{QStringLiteral("WindowsSerialPort")};
    SerialConnectionState _state = SerialConnectionState::closed;
    PortOpenFailure _openFailure = PortOpenFailure::none;
    RadioPace _pace;
    DeviceAddress _ownAddress{defaultOwnAddress};
    std::optional<QString> _serialNumber;
    PacketTap _tap;
    SerialParser _parser;
    DongleFrameDecoder _decoder;
    std::unique_ptr<RfCommandQueue> _commandQueue;
};
