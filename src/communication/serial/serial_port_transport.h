#pragma once

#include "byte_transport.h"

#include <QSerialPort>

// A serial port of this system, through QSerialPort.
class SerialPortTransport : public ByteTransport
{
    Q_OBJECT

public:
    explicit SerialPortTransport(QObject *parent = nullptr);
    ~SerialPortTransport() override;

    bool open(const QString &location) override;
    void close() override;
    bool isOpen() const override { return _port.isOpen(); }
    QCoro::Task<bool> write(QByteArray bytes) override;
    bool isPresent() const override;
    void setDataTerminalReady(bool on) override;
    QString errorString() const override { return _port.errorString(); }

private:
    void onPortError(QSerialPort::SerialPortError error);
    // What a failed open's error means for the user.
    PortOpenFailure failureOf(QSerialPort::SerialPortError error) const;
    // Whether the device under the open descriptor has hung up or failed.
    bool hasHungUp() const;
    // Whether the location still names the device that was opened, not a new one in its place.
    bool isOpenedDevice() const;

    QSerialPort _port;
    QString _location;
    // The device went away under the open port; told once, until the next open.
    bool _lost = false;
};
