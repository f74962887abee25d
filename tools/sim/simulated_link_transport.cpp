/*
 * Joins the tool's serial port code to a virtual dongle in the same process. The factory builds a
 * port from a directory that lists the dongle and a transport that carries the bytes; both watch
 * the dongle through guarded pointers and treat a deleted one as unplugged.
 */
#include "simulated_link_transport.h"

#include "communication/serial/dongle_serial_port.h"
#include "virtual_dongle.h"

#include <QTimer>

SimulatedLinkTransport::SimulatedLinkTransport(VirtualDongle &dongle, QObject *parent)
    : ByteTransport(parent)
    , _dongle(&dongle)
{
}

RfService::PortFactory SimulatedLinkTransport::portFactory(VirtualDongle &dongle)
{
    return
        [dongle = QPointer<VirtualDongle>(&dongle)](SerialParserOwner &owner) -> std::unique_ptr<AbstractSerialPort> {
            if (!dongle)
                return {};
            auto port = std::make_unique<DongleSerialPort>(owner, std::make_unique<SimulatedPortDirectory>(*dongle),
                std::make_unique<SimulatedLinkTransport>(*dongle));
            // The tool's radio keeps the simulated units' pace.
            port->setPace(dongle->pace());
            return port;
        };
}

bool SimulatedLinkTransport::open(const QString &location)
{
    if (!_dongle || !_dongle->isPlugged() || location != _dongle->devicePath()) {
        _error = QStringLiteral("No such device");
        return false;
    }
    // Drops the connections of an earlier open; otherwise a second open would deliver every byte
    // twice.
    close();
    _open = true;
    _plugging = _dongle->pluggings();
    _error.clear();
    _bytes = connect(_dongle, &VirtualDongle::bytesToTool, this, &ByteTransport::bytesReceived, Qt::QueuedConnection);
    _unplugged = connect(
        _dongle, &VirtualDongle::unplugged, this,
        [this] {
            // A queued call can still arrive after close() has disconnected it, and a closed port
            // must not report a loss.
            if (_open)
                emit errorOccurred(Error::resourceLost);
        },
        Qt::QueuedConnection);
    return true;
}

void SimulatedLinkTransport::close()
{
    disconnect(_bytes);
    disconnect(_unplugged);
    _open = false;
}

bool SimulatedLinkTransport::isPresent() const
{
    // The count tells plug-ins apart: a port opened at count 1 stays absent once the dongle is
    // back at count 2.
    return _open && _dongle && _dongle->isPlugged() && _dongle->pluggings() == _plugging;
}

QCoro::Task<bool> SimulatedLinkTransport::write(QByteArray bytes)
{
    if (!isPresent())
        co_return false;
    // True means handed to the event loop, not yet received by the dongle.
    QTimer::singleShot(0, _dongle, [dongle = _dongle, bytes = std::move(bytes)] {
        if (dongle)
            dongle->receiveFromTool(bytes);
    });
    co_return true;
}

SimulatedPortDirectory::SimulatedPortDirectory(VirtualDongle &dongle) : _dongle(&dongle)
{
}

QList<SerialPortEntry> SimulatedPortDirectory::listPorts() const
{
    if (!_dongle || !_dongle->isPlugged())
        return {};
    return {SerialPortEntry {_dongle->devicePath(), _dongle->devicePath(), dongleHardwareId}};
}
