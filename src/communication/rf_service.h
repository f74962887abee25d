#pragma once

#include "serial/windows_serial_port.h"
#include "serial_parser.h"
#include "utils/logging.h"

#include <QCoroTask>
#include <QObject>

#include <memory>

// The one way to the units: owns the link to the dongle and receives what the units answer.
class RfService : public QObject, public SerialParserOwner
{
    Q_OBJECT

public:
    // Port directory: where the dongle is searched (the system's, or the --port device).
    explicit RfService(std::unique_ptr<PortDirectory> directory, QObject *parent = nullptr);
    ~RfService() override;

    // Created on first use, on the port directory the command line asks for.
    static RfService &instance();

    WindowsSerialPort &serialPort() { return *_serialPort; }

    // Finds and opens the dongle, then switches it to the RAMSES protocol.
    QCoro::Task<bool> connect();
    QCoro::Task<bool> disconnect();
    // At shutdown: lets go of the dongle without waiting.
    void destroy();

    void updateProductList(DeviceAddress address, int value, int manufacturerSubId, int hardwareType,
                           int softwareVersion, int listVersion, const QString &name, int rssi,
                           std::optional<QDate> date) override;
    void handler2400RnpActualDataTypes(const Ramses2RFPacket &packet) override;
    void handler2401RnpActualDataValues(const Ramses2RFPacket &packet) override;
    void handler2410RnpSettingMessage(const Ramses2RFPacket &packet) override;
    void handler2411RnpSettingMessage(const Ramses2RFPacket &packet) override;

signals:
    void changed();

private:
    Logger _logger{QStringLiteral("RfService")};
    std::unique_ptr<WindowsSerialPort> _serialPort;
};
