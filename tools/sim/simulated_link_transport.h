#pragma once

#include "communication/rf_service.h"
#include "communication/serial/byte_transport.h"
#include "communication/serial/port_directory.h"

#include <QPointer>

class VirtualDongle;

// The tool's end of a virtual dongle in the same process: bytes go straight to the dongle and
// back, with no pseudo-terminal between, so a whole-application test runs wherever Qt does.
// Delivery is queued both ways, as a port's reads and writes are.
class SimulatedLinkTransport : public ByteTransport
{
    Q_OBJECT

public:
    explicit SimulatedLinkTransport(VirtualDongle &dongle, QObject *parent = nullptr);

    // A port factory for AppServices: the dongle under its simulated port name, as the system's
    // directory would list a plugged-in dongle.
    static RfService::PortFactory portFactory(VirtualDongle &dongle);

    bool open(const QString &location) override;
    void close() override;
    bool isOpen() const override { return _open; }
    QCoro::Task<bool> write(QByteArray bytes) override;
    bool isPresent() const override;
    void setDataTerminalReady(bool) override { }
    QString errorString() const override { return _error; }

private:
    QPointer<VirtualDongle> _dongle;
    bool _open = false;
    // The plug-in this port was opened on: after an unplug the dongle may be back, but this
    // open port is not.
    int _plugging = 0;
    QString _error;
    QMetaObject::Connection _bytes;
    QMetaObject::Connection _unplugged;
};

// Lists the in-process dongle while it is plugged in, with the dongle's hardware id.
class SimulatedPortDirectory : public PortDirectory
{
public:
    explicit SimulatedPortDirectory(VirtualDongle &dongle);

    QList<SerialPortEntry> listPorts() const override;
    QStringList serialKeyNames(const QString &) const override { return {}; }

private:
    QPointer<VirtualDongle> _dongle;
};
