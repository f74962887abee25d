#include "rf_service.h"

#include "utils/app_options.h"
#include "utils/detached_task.h"

RfService::RfService(std::unique_ptr<PortDirectory> directory, QObject *parent)
    : QObject(parent), _serialPort(std::make_unique<WindowsSerialPort>(*this, std::move(directory)))
{
}

RfService::~RfService() = default;

RfService &RfService::instance()
{
    // Lives until the process ends; the application destroys its link on the way out.
    static RfService *service = new RfService(PortDirectory::create(AppOptions::current().portPath));
    return *service;
}

QCoro::Task<bool> RfService::connect()
{
    const bool opened = co_await _serialPort->connect();
    if (!opened)
        co_return false;
    const bool selected = co_await _serialPort->selectRamsesProtocol();
    co_return selected;
}

QCoro::Task<bool> RfService::disconnect()
{
    co_return co_await _serialPort->disconnect();
}

void RfService::destroy()
{
    runDetached(disconnect());
    _serialPort->QObject::disconnect();
}

// The units' answers are taken up by the product list and polling, which build on this link.
void RfService::updateProductList(DeviceAddress address, int, int manufacturerSubId, int hardwareType, int,
                                  int listVersion, const QString &name, int rssi, std::optional<QDate>)
{
    _logger.fine(QStringLiteral("[%1] identification: hwType %2, lsVersion %3, sub-id %4, \"%5\", rssi %6")
                     .arg(address.identifier())
                     .arg(hardwareType)
                     .arg(listVersion)
                     .arg(manufacturerSubId)
                     .arg(name)
                     .arg(rssi));
}

void RfService::handler2400RnpActualDataTypes(const Ramses2RFPacket &) {}
void RfService::handler2401RnpActualDataValues(const Ramses2RFPacket &) {}
void RfService::handler2410RnpSettingMessage(const Ramses2RFPacket &) {}
void RfService::handler2411RnpSettingMessage(const Ramses2RFPacket &) {}
