#include "serial_port_transport.h"

#include "utils/first_outcome.h"

#include <QFileInfo>
#include <QPointer>
#include <QSerialPortInfo>
#include <QTimer>

#include <chrono>
#include <memory>

namespace {

// How often a write that waits for the device looks whether the port is still open.
constexpr std::chrono::milliseconds drainPoll{250};

} // namespace

SerialPortTransport::SerialPortTransport(QObject *parent) : ByteTransport(parent)
{
    QObject::connect(&_port, &QSerialPort::readyRead, this, [this] { emit bytesReceived(_port.readAll()); });
    QObject::connect(&_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        if (error == QSerialPort::NoError)
            return;
        emit errorOccurred(error == QSerialPort::ResourceError ? Error::resourceLost : Error::other);
    });
}

SerialPortTransport::~SerialPortTransport() = default;

bool SerialPortTransport::open(const QString &location)
{
    if (_port.isOpen())
        return true;
    _location = location;
    _port.setPortName(location);
    _port.setBaudRate(QSerialPort::Baud115200);
    _port.setDataBits(QSerialPort::Data8);
    _port.setParity(QSerialPort::NoParity);
    _port.setStopBits(QSerialPort::OneStop);
    _port.setFlowControl(QSerialPort::NoFlowControl);
    if (!_port.open(QIODevice::ReadWrite))
        return false;
    _port.clear();
    return true;
}

void SerialPortTransport::close()
{
    if (_port.isOpen())
        _port.close();
    _port.clearError();
}

QCoro::Task<bool> SerialPortTransport::write(QByteArray bytes)
{
    QPointer<SerialPortTransport> self(this);
    if (!_port.isOpen() || _port.write(bytes) != bytes.size())
        co_return false;
    // QSerialPort writes from its buffer on later turns; the bytes count as taken once that
    // buffer has drained.
    while (self && _port.isOpen() && _port.bytesToWrite() > 0) {
        auto drained = std::make_shared<FirstOutcome>();
        QObject::connect(&_port, &QSerialPort::bytesWritten, drained.get(), [raw = drained.get()] { raw->finish(true); });
        QTimer::singleShot(drainPoll, drained.get(), [raw = drained.get()] { raw->finish(false); });
        co_await drained->wait();
    }
    co_return self && _port.isOpen();
}

bool SerialPortTransport::isPresent() const
{
#ifdef Q_OS_WIN
    // A COM port has no node in the file system; the system's port list knows it.
    return !QSerialPortInfo(_port.portName()).isNull();
#else
    return !_location.isEmpty() && QFileInfo::exists(_location);
#endif
}

void SerialPortTransport::setDataTerminalReady(bool on)
{
    if (!_port.setDataTerminalReady(on))
        _port.clearError();
}
