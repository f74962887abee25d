#pragma once

#include "communication/connection_state.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QString>

// A device that moves bytes both ways, without knowing what they mean: the serial port of the
// dongle in the tool, an in-memory stand-in in tests. The dongle protocol sits on top of it.
class ByteTransport : public QObject
{
    Q_OBJECT

public:
    enum class Error {
        // The device went away under the open port (pulled, hung up).
        resourceLost,
        // Anything else the device reported; the port may still work.
        other,
    };
    Q_ENUM(Error)

    using QObject::QObject;

    // Opens the device at location for reading and writing (115200 baud, 8N1, no flow control).
    virtual bool open(const QString &location) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Completes true once the device has taken all the bytes; false when it refused them or the
    // port closed first. It may never complete while a device stalls: callers bound the wait.
    virtual QCoro::Task<bool> write(QByteArray bytes) = 0;
    // Whether the opened device is still there, asked of that one device only.
    virtual bool isPresent() const = 0;
    // The reset line. A device without one (a pseudo-terminal) ignores it.
    virtual void setDataTerminalReady(bool on) = 0;
    virtual QString errorString() const = 0;
    // Why the last open failed; none after one that succeeded, or when the device gave no
    // reason of those kinds.
    PortOpenFailure openFailure() const { return _openFailure; }

signals:
    void bytesReceived(const QByteArray &bytes);
    void errorOccurred(ByteTransport::Error error);

protected:
    void setOpenFailure(PortOpenFailure failure) { _openFailure = failure; }

private:
    PortOpenFailure _openFailure = PortOpenFailure::none;
};
