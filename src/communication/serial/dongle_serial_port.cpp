#include "dongle_serial_port.h"

#include "utils/detached_task.h"
#include "utils/first_outcome.h"

#include <QCoroTimer>
#include <QDateTime>
#include <QPointer>
#include <QRegularExpression>

#include <optional>

namespace {

const Logger &logger()
{
    // The name log readers know the port's lines by.
    static const Logger instance(QStringLiteral("WindowsSerialPort"));
    return instance;
}

QCoro::Task<> deliverWrite(QCoro::Task<bool> write, std::shared_ptr<FirstOutcome> pending)
{
    const bool written = co_await std::move(write);
    pending->finish(written);
}

} // namespace

DongleSerialPort::DongleSerialPort(SerialParserOwner &owner, std::unique_ptr<PortDirectory> directory,
                                   std::unique_ptr<ByteTransport> transport, QObject *parent)
    : AbstractSerialPort(owner, parent)
    , _directory(std::move(directory))
    , _transport(std::move(transport))
    , _clock([] { return QDateTime::currentMSecsSinceEpoch(); })
    , _lastPresenceCheck(_clock())
{
    QObject::connect(_transport.get(), &ByteTransport::bytesReceived, this,
                     [this](const QByteArray &bytes) { handleReceivedData(bytes); });
    QObject::connect(_transport.get(), &ByteTransport::errorOccurred, this,
                     [this](ByteTransport::Error error) { onTransportError(error); });
    // Notice a pulled dongle while nothing is being sent, too.
    _presenceWatch.setInterval(presenceWatchMs);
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

DongleSerialPort::~DongleSerialPort() = default;

void DongleSerialPort::setClock(Clock clock)
{
    _clock = std::move(clock);
    _lastPresenceCheck = _clock();
}

bool DongleSerialPort::isDongleConnected() const
{
    return !_portName.isEmpty() && _transport->isPresent();
}

void DongleSerialPort::onTransportError(ByteTransport::Error error)
{
    if (state() != SerialConnectionState::open)
        return;
    // A pulled device shows as a resource error, or as a failing read of a port that is no
    // longer there. Stop reading the dead port at once.
    if (error == ByteTransport::Error::resourceLost || !isDongleConnected()) {
        logger().warning(QStringLiteral("Serial port %1 is gone: %2").arg(_portName, _transport->errorString()));
        closePort();
        scheduleDongleLost();
    }
}

void DongleSerialPort::scheduleDongleLost()
{
    // Only a working link can be lost; the way down (closing) and a closed port are not news.
    if (_lossScheduled || state() != SerialConnectionState::open)
        return;
    _lossScheduled = true;
    QTimer::singleShot(0, this, [this] {
        _lossScheduled = false;
        emit dongleLost();
    });
}

void DongleSerialPort::findSerialNumber()
{
    static const QRegularExpression dongleKey(QStringLiteral("^HCCP_USBRF_[0-9A-Fa-f]{6}"));
    // Every matching key is looked at; the last one wins.
    for (const QString &name : _directory->serialKeyNames(_portName)) {
        if (dongleKey.match(name).hasMatch())
            setSerialNo(name);
    }
}

bool DongleSerialPort::openPort(const QString &location)
{
    if (_transport->isOpen())
        return true;
    if (!_transport->open(location)) {
        const PortOpenFailure failure = _transport->openFailure();
        const PortOpenFailure reason = failure == PortOpenFailure::none ? PortOpenFailure::other : failure;
        // Once per reason, not at every retry of the connector.
        if (reason != openFailure())
            logger().warning(QStringLiteral("Cannot open %1: %2").arg(location, _transport->errorString()));
        setOpenFailure(reason);
        _transport->close();
        return false;
    }
    setOpenFailure(PortOpenFailure::none);
    resetDecoder();
    return true;
}

void DongleSerialPort::closePort()
{
    _transport->close();
}

QCoro::Task<bool> DongleSerialPort::connect()
{
    QPointer<DongleSerialPort> self(this);
    setConnectionstate(SerialConnectionState::opening);

    const QList<SerialPortEntry> ports = _directory->listPorts();
    if (_portName.isEmpty()) {
        for (const SerialPortEntry &entry : ports) {
            if (entry.hardwareId == PortDirectory::dongleHardwareId) {
                _portName = entry.portName;
                break;
            }
        }
    }
    QString location;
    for (const SerialPortEntry &entry : ports) {
        if (entry.portName == _portName)
            location = entry.systemLocation;
    }
    if (_portName.isEmpty() || location.isEmpty()) {
        setOpenFailure(PortOpenFailure::none);
        setConnectionstate(SerialConnectionState::closed);
        co_return false;
    }

    findSerialNumber();
    if (!openPort(location)) {
        setConnectionstate(SerialConnectionState::closed);
        co_return false;
    }

    // Reset the dongle with a DTR pulse. A pseudo-terminal has no DTR line; that is fine.
    _transport->setDataTerminalReady(true);
    co_await QCoro::sleepFor(pace().duration(resetPulseMs));
    if (!self)
        co_return false;
    _transport->setDataTerminalReady(false);

    co_await QCoro::sleepFor(pace().duration(_resetSettleMs));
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

QCoro::Task<bool> DongleSerialPort::disconnect()
{
    QPointer<DongleSerialPort> self(this);
    // Taken now: the port may be gone (the application ending) by the time the dongle has
    // been told.
    const std::chrono::milliseconds settle = pace().duration(disconnectSettleMs);
    co_await AbstractSerialPort::disconnect();
    if (!self)
        co_return false;
    setConnectionstate(SerialConnectionState::closing);
    co_await sendDisconnect();
    co_await QCoro::sleepFor(settle);
    if (!self)
        co_return false;
    _portName.clear();
    closePort();
    setConnectionstate(SerialConnectionState::closed);
    co_return true;
}

QCoro::Task<bool> DongleSerialPort::sendRaw(QByteArray bytes)
{
    QPointer<DongleSerialPort> self(this);
    const qint64 now = _clock();
    if (now - _lastPresenceCheck >= presenceCheckOnSendMs) {
        _lastPresenceCheck = now;
        if (!isDongleConnected()) {
            scheduleDongleLost();
            co_return false;
        }
    }
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (!self || !_transport->isOpen())
        co_return false;

    // A device that stops taking bytes must not hold up every later frame.
    auto pending = std::make_shared<FirstOutcome>();
    pending->finishAfter(std::chrono::milliseconds(_writeTimeoutMs), false);
    runDetached(deliverWrite(_transport->write(bytes), pending));
    const bool written = co_await pending->wait();
    // The port may have ended meanwhile (the services shut down): nothing of it is left to use.
    if (!self)
        co_return false;
    if (!written) {
        QString reason = QStringLiteral("port closed");
        if (pending->timedOut())
            reason = QStringLiteral("the device took no bytes for %1 ms").arg(_writeTimeoutMs);
        else if (_transport->isOpen())
            reason = _transport->errorString();
        logger().severe(QStringLiteral("Exception during send: %1").arg(reason));
        co_return false;
    }
    co_return true;
}

