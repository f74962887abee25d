#pragma once

#include "abstract_serial_port.h"
#include "byte_transport.h"
#include "port_directory.h"

#include <QTimer>

#include <functional>
#include <memory>

// The dongle on a serial port of this system: finds it by hardware id (or takes the port given
// on the command line), reads its serial number, opens and resets it, writes frames through its
// transport and notices when it goes away.
class DongleSerialPort : public AbstractSerialPort
{
    Q_OBJECT

public:
    using Clock = std::function<qint64()>; // milliseconds

    // How long a frame may wait for the device to take it before the write counts as failed.
    static constexpr int defaultWriteTimeoutMs = 2000;
    // While open and idle, how often the device's presence is checked.
    static constexpr int presenceWatchMs = 1000;
    // A write looks at the device's presence when the last look is more than this old.
    static constexpr int presenceCheckOnSendMs = 2000;
    // The DTR pulse that resets the dongle, and the dongle's start-up time after it.
    static constexpr int resetPulseMs = 50;
    static constexpr int resetSettleMs = 1000;
    // What the dongle gets after the disconnect command before the port closes.
    static constexpr int disconnectSettleMs = 1000;

    DongleSerialPort(SerialParserOwner &owner, std::unique_ptr<PortDirectory> directory,
                     std::unique_ptr<ByteTransport> transport, QObject *parent = nullptr);
    ~DongleSerialPort() override;

    const QString &portName() const { return _portName; }

    QCoro::Task<bool> connect() override;
    QCoro::Task<bool> disconnect() override;
    QCoro::Task<bool> sendRaw(QByteArray bytes) override;
    bool isDongleConnected() const;

    // For tests: the time source of the presence check, shorter waits.
    void setClock(Clock clock);
    void setWriteTimeoutMs(int ms) { _writeTimeoutMs = ms; }
    void setResetSettleMs(int ms) { _resetSettleMs = ms; }

private:
    void findSerialNumber();
    bool openPort(const QString &location);
    void closePort();
    void scheduleDongleLost();
    void onTransportError(ByteTransport::Error error);

    std::unique_ptr<PortDirectory> _directory;
    std::unique_ptr<ByteTransport> _transport;
    QString _portName;
    Clock _clock;
    qint64 _lastPresenceCheck;
    int _writeTimeoutMs = defaultWriteTimeoutMs;
    int _resetSettleMs = resetSettleMs;
    bool _lossScheduled = false;
    QTimer _presenceWatch;
};
