/*
 * Runs the dongle's link over a QSerialPort from search to close. connect() picks a port from the
 * directory, opens it, pulses DTR, starts the command queue and sends the connect command; the
 * state becomes open only if that succeeds. Received bytes go to handleReceivedData(), and frames
 * leave through sendRaw(). A missing device is noticed by the port's error signal, by a timer and
 * by a check before sending, which report through scheduleDongleLost().
 */
#include "windows_serial_port.h"

#include <QCoroTimer>
#include <QDateTime>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

namespace {

const Logger &logger()
{
    static const Logger instance(QStringLiteral("WindowsSerialPort"));
    return instance;
}

} // namespace

WindowsSerialPort::WindowsSerialPort(SerialParserOwner &owner, std::unique_ptr<PortDirectory> directory,
                                     QObject *parent)
    : AbstractSerialPort(owner, parent)
    , _directory(std::move(directory))
    , _clock([] { return QDateTime::currentMSecsSinceEpoch(); })
    , _lastPresenceCheck(_clock())
{
    QObject::connect(&_port, &QSerialPort::readyRead, this, [this] { handleReceivedData(_port.readAll()); });
    QObject::connect(&_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        if (error == QSerialPort::NoError || state() != SerialConnectionState::open)
            return;
        // A pulled device shows as a resource error, or as a failing read of a port that is
        // no longer listed. Stop reading the dead port at once.
        if (error == QSerialPort::ResourceError || !isDongleConnected()) {
            // Logged first, because closePort() clears the error text. The state is left at open,
            // which scheduleDongleLost() needs to accept the loss.
            logger().warning(QStringLiteral("Serial port %1 is gone: %2").arg(_portName, _port.errorString()));
            closePort();
            scheduleDongleLost();
        }
    });
    // Notice a pulled dongle while nothing is being sent, too.
    _presenceWatch.setInterval(1000);
    QObject::connect(&_presenceWatch, &QTimer::timeout, this, [this] {
        if (state() == SerialConnectionState::open && !isDongleConnected())
            scheduleDongleLost();
    });
    QObject::connect(this, &AbstractSerialPort::stateChanged, this, [this](SerialConnectionState newState) {
        if (newState == SerialConnectionState::open)
            _presenceWatch.start();
        else
            _presenceWatch.stop();
    });
}

WindowsSerialPort::~WindowsSerialPort() = default;

void WindowsSerialPort::setClock(Clock clock)
{
    _clock = std::move(clock);
    // Restarted from the new clock, since a difference between two time sources would mean
    // nothing.
    _lastPresenceCheck = _clock();
}

bool WindowsSerialPort::isDongleConnected() const
{
    return !_portName.isEmpty() && _directory->isPresent(_portName);
}

void WindowsSerialPort::scheduleDongleLost()
{
    // Only a working link can be lost; the way down (closing) and a closed port are not news.
    if (_lossScheduled || state() != SerialConnectionState::open)
        return;
    // Reports made before the next turn of the event loop collapse into one signal. Deferring it
    // also lets the caller, such as sendRaw(), finish before a slot reacts.
    _lossScheduled = true;
    QTimer::singleShot(0, this, [this] {
        _lossScheduled = false;
        emit dongleLost();
    });
}

void WindowsSerialPort::findSerialNumber()
{
    // Anchored only at the start: HCCP_USBRF_12ABCD passes, as does a longer name, and the whole
    // name is stored. Without a match the serial number is left as it was.
    static const QRegularExpression dongleKey(QStringLiteral("^HCCP_USBRF_[0-9A-Fa-f]{6}"));
    // Every matching key is looked at; the last one wins.
    for (const QString &name : _directory->serialKeyNames(_portName)) {
        if (dongleKey.match(name).hasMatch())
            setSerialNo(name);
    }
}

bool WindowsSerialPort::openPort(const QString &location)
{
    if (_port.isOpen())
        return true;
    _port.setPortName(location);
    _port.setBaudRate(QSerialPort::Baud115200);
    _port.setDataBits(QSerialPort::Data8);
    _port.setParity(QSerialPort::NoParity);
    _port.setStopBits(QSerialPort::OneStop);
    _port.setFlowControl(QSerialPort::NoFlowControl);
    if (!_port.open(QIODevice::ReadWrite)) {
        logger().warning(QStringLiteral("Cannot open %1: %2").arg(location, _port.errorString()));
        _port.clearError();
        return false;
    }
    // Bytes left over from before the opening must not be taken for part of the first frame.
    _port.clear();
    resetDecoder();
    return true;
}

void WindowsSerialPort::closePort()
{
    if (_port.isOpen())
        _port.close();
    _port.clearError();
}

QCoro::Task<bool> WindowsSerialPort::connect()
{
    // The object may be destroyed during any of the three waits below, so this pointer is tested
    // after each before a member is touched.
    QPointer<WindowsSerialPort> self(this);
    setConnectionstate(SerialConnectionState::opening);

    const QList<SerialPortEntry> ports = _directory->listPorts();
    // A name from a failed attempt is kept, so a retry goes for the same port until disconnect()
    // clears it. An explicit path is found here too, as it is listed with the dongle's id.
    if (_portName.isEmpty()) {
        for (const SerialPortEntry &entry : ports) {
            if (entry.hardwareId == PortDirectory::dongleHardwareId) {
                _portName = entry.portName;
                break;
            }
        }
    }
    // Looked up in the fresh list, since a remembered port may be gone; the location then stays
    // empty and the attempt fails.
    QString location;
    for (const SerialPortEntry &entry : ports) {
        if (entry.portName == _portName)
            location = entry.systemLocation;
    }
    if (_portName.isEmpty() || location.isEmpty()) {
        setConnectionstate(SerialConnectionState::closed);
        co_return false;
    }

    findSerialNumber();
    if (!openPort(location)) {
        setConnectionstate(SerialConnectionState::closed);
        co_return false;
    }

    // Reset the dongle with a DTR pulse. A pseudo-terminal has no DTR line; that is fine.
    if (!_port.setDataTerminalReady(true))
        _port.clearError();
    co_await QCoro::sleepFor(std::chrono::milliseconds(50));
    if (!self)
        co_return false;
    if (!_port.setDataTerminalReady(false))
        _port.clearError();

    // Start-up time of the dongle after the reset; the queue and the connect command have to wait
    // for it.
    co_await QCoro::sleepFor(std::chrono::seconds(1));
    if (!self)
        co_return false;
    commandQueue().start();

    const bool sent = co_await sendConnect();
    if (!self)
        co_return false;
    if (sent) {
        setConnectionstate(SerialConnectionState::open);
        co_return true;
    }
    closePort();
    setConnectionstate(SerialConnectionState::closed);
    co_return false;
}

QCoro::Task<bool> WindowsSerialPort::disconnect()
{
    QPointer<WindowsSerialPort> self(this);
    co_await AbstractSerialPort::disconnect();
    setConnectionstate(SerialConnectionState::closing);
    // The port must still be open for this command, as sendRaw() refuses a closed one, and the
    // second that follows gives buffered bytes time to leave. The result is not looked at, so
    // closing goes on even if the dongle no longer takes commands.
    co_await sendDisconnect();
    co_await QCoro::sleepFor(std::chrono::seconds(1));
    if (!self)
        co_return false;
    _portName.clear();
    closePort();
    setConnectionstate(SerialConnectionState::closed);
    co_return true;
}

QCoro::Task<bool> WindowsSerialPort::sendRaw(QByteArray bytes)
{
    QPointer<WindowsSerialPort> self(this);
    const qint64 now = _clock();
    // Whole seconds are compared: 1999 ms gives 1 and skips the check, 2000 ms gives 2 and makes
    // it.
    if ((now - _lastPresenceCheck) / 1000 > 1) {
        _lastPresenceCheck = now;
        if (!isDongleConnected()) {
            scheduleDongleLost();
            co_return false;
        }
    }
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (!self || !_port.isOpen())
        co_return false;
    const qint64 written = _port.write(bytes);
    if (written != bytes.size()) {
        logger().severe(QStringLiteral("Exception during send: %1").arg(_port.errorString()));
        co_return false;
    }
    // True means that QSerialPort accepted all the bytes into its buffer, not that the device has
    // taken them.
    co_return true;
}
