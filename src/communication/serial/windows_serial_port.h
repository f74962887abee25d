#pragma once

#include "abstract_serial_port.h"
#include "port_directory.h"

#include <QSerialPort>
#include <QTimer>

#include <functional>
#include <memory>

// The dongle on a serial port of this system: finds it by hardware id (or takes the port given
// on the command line), reads its serial number, opens and resets it, writes frames and
// notices when it goes away.
class WindowsSerialPort : public AbstractSerialPort
{
    Q_OBJECT

public:
    using Clock = std::function<qint64()>; // milliseconds

    WindowsSerialPort(SerialParserOwner &owner, std::unique_ptr<PortDirectory> directory, QObject *parent = nullptr);
    ~WindowsSerialPort() override;

    const QString &portName() const { return _portName; }

    QCoro::Task<bool> connect() override;
    QCoro::Task<bool> disconnect() override;
    QCoro::Task<bool> sendRaw(QByteArray bytes) override;
    bool isDongleConnected() const;

    // For tests: the time source of the presence check.
    void setClock(Clock clock);

private:
    void findSerialNumber();
    bool openPort(const QString &location);
    void closePort();
    void scheduleDongleLost();

    std::unique_ptr<PortDirectory> _directory;
    QSerialPort _port;
    QString _portName;
    Clock _clock;
    qint64 _lastPresenceCheck;
    bool _lossScheduled = false;
    QTimer _presenceWatch;
};
