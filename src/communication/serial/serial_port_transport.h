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
    QSerialPort _port;
    QString _location;
};
