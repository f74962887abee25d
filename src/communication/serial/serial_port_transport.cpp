#include "serial_port_transport.h"

#include "utils/first_outcome.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSerialPortInfo>
#include <QTimer>

#include <chrono>
#include <memory>

#ifndef Q_OS_WIN
#include <cerrno>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// How often a write that waits for the device looks whether the port is still open.
constexpr std::chrono::milliseconds drainPoll{250};

} // namespace

SerialPortTransport::SerialPortTransport(QObject *parent) : ByteTransport(parent)
{
    QObject::connect(&_port, &QSerialPort::readyRead, this, [this] { emit bytesReceived(_port.readAll()); });
    QObject::connect(&_port, &QSerialPort::errorOccurred, this, &SerialPortTransport::onPortError);
}

void SerialPortTransport::onPortError(QSerialPort::SerialPortError error)
{
    if (error == QSerialPort::NoError || _lost)
        return;
    // A hung-up descriptor keeps waking the reader and reads nothing (end of file), which
    // QSerialPort reports as a plain read error thousands of times a second. It is a device
    // that went away, like a resource error.
    if (error == QSerialPort::ResourceError || hasHungUp() || !isOpenedDevice()) {
        _lost = true;
        // Closed and told on the next turn: closing inside the port's own read notification
        // would delete the notifier that is calling.
        QTimer::singleShot(0, this, [this] {
            _port.close();
            emit errorOccurred(Error::resourceLost);
        });
        return;
    }
    emit errorOccurred(Error::other);
}

bool SerialPortTransport::hasHungUp() const
{
#ifdef Q_OS_WIN
    return false;
#else
    const int descriptor = _port.handle();
    if (descriptor < 0)
        return false;
    pollfd watched{descriptor, POLLIN, 0};
    if (::poll(&watched, 1, 0) < 0)
        return false;
    return (watched.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
#endif
}

bool SerialPortTransport::isOpenedDevice() const
{
#ifdef Q_OS_WIN
    return true;
#else
    const int descriptor = _port.handle();
    if (descriptor < 0)
        return true;
    struct stat opened{};
    struct stat atLocation{};
    if (::fstat(descriptor, &opened) != 0)
        return false;
    if (::stat(QFile::encodeName(_location).constData(), &atLocation) != 0)
        return false;
    // A replugged device gets a new node (and a pseudo-terminal a new number) at the same path.
    return opened.st_dev == atLocation.st_dev && opened.st_ino == atLocation.st_ino
           && opened.st_rdev == atLocation.st_rdev;
#endif
}

SerialPortTransport::~SerialPortTransport() = default;

PortOpenFailure SerialPortTransport::failureOf(QSerialPort::SerialPortError error) const
{
    if (error != QSerialPort::PermissionError)
        return PortOpenFailure::other;
#ifdef Q_OS_WIN
    // A COM port opens once: refused means another program holds it.
    return PortOpenFailure::inUse;
#else
    // Refused for this user (the device node's group and mode), or locked or held exclusively
    // by another program although this user may open it.
    if (::access(QFile::encodeName(_location).constData(), R_OK | W_OK) != 0 && errno == EACCES)
        return PortOpenFailure::accessDenied;
    return PortOpenFailure::inUse;
#endif
}

bool SerialPortTransport::open(const QString &location)
{
    if (_port.isOpen())
        return true;
    _location = location;
    _lost = false;
    _port.setPortName(location);
    _port.setBaudRate(QSerialPort::Baud115200);
    _port.setDataBits(QSerialPort::Data8);
    _port.setParity(QSerialPort::NoParity);
    _port.setStopBits(QSerialPort::OneStop);
    _port.setFlowControl(QSerialPort::NoFlowControl);
    if (!_port.open(QIODevice::ReadWrite)) {
        setOpenFailure(failureOf(_port.error()));
        return false;
    }
    setOpenFailure(PortOpenFailure::none);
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
    // Handed to the device at once, not on a later turn of the event loop: the last command
    // before the exit (the disconnect) must leave even though no later turn comes.
    _port.flush();
    // QSerialPort writes from its buffer on later turns; the bytes count as taken once that
    // buffer has drained.
    while (self && _port.isOpen() && _port.bytesToWrite() > 0) {
        auto drained = std::make_shared<FirstOutcome>();
        QObject::connect(&_port, &QSerialPort::bytesWritten, drained.get(), [raw = drained.get()] { raw->finish(true); });
        drained->finishAfter(drainPoll, false);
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
    if (_lost || _location.isEmpty() || !QFileInfo::exists(_location))
        return false;
    return !_port.isOpen() || (isOpenedDevice() && !hasHungUp());
#endif
}

void SerialPortTransport::setDataTerminalReady(bool on)
{
    if (!_port.setDataTerminalReady(on))
        _port.clearError();
}
