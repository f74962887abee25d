#pragma once

#include "communication/rf_service.h"
#include "communication/serial/dongle_serial_port.h"
#include "support/fake_transport.h"

// A port directory that lists nothing: the link to no dongle at all.
class EmptyPortDirectory : public PortDirectory
{
public:
    QList<SerialPortEntry> listPorts() const override { return {}; }
    QStringList serialKeyNames(const QString &) const override { return {}; }
};

// The link of services that need no dongle: nothing to find, an in-memory transport; its runs
// last as long as the pace makes them.
inline RfService::PortFactory noDongle(RadioPace pace = {})
{
    return [pace](SerialParserOwner &owner) {
        auto port = std::make_unique<DongleSerialPort>(
            owner, std::make_unique<EmptyPortDirectory>(), std::make_unique<FakeTransport>());
        port->setPace(pace);
        return port;
    };
}
