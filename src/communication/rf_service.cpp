#include "rf_service.h"

#include "message_class.h"
#include "serial/dongle_serial_port.h"
#include "serial/serial_port_transport.h"
#include "utils/detached_task.h"

#include <QCoroTimer>
#include <QPointer>
#include <QStringList>

#include <cmath>

namespace {

QString indexSet(const QList<int> &indices)
{
    QStringList parts;
    for (const int index : indices)
        parts << QString::number(index);
    return QStringLiteral("{") + parts.join(QStringLiteral(", ")) + QStringLiteral("}");
}

} // namespace

RfService::RfService(PortFactory makePort, PolledProducts &products, Determiner determine, QObject *parent)
    : QObject(parent)
    , _productService(products)
    , _clock([] { return QDateTime::currentDateTime(); })
    , _serialPort(makePort(*this))
    , _heard(*_serialPort, products, std::move(determine), [this] { return _clock(); })
    , _series(*_serialPort, [this] { return _clock(); })
{
    QObject::connect(&_heard, &HeardUnits::changed, this, &RfService::changed);

    // Both ticks run only while something is selected for them: an idle tool does not wake.
    QObject::connect(&_actualDataScheduler, &QTimer::timeout, this, [this] { runDetached(actualDataTick()); });
    QObject::connect(&_settingDataScheduler, &QTimer::timeout, this, [this] { runDetached(settingsTick()); });
    _actualDataScheduler.setInterval(_actualDataIntervalMs);
    _settingDataScheduler.setInterval(settingsPeriodFor(0));
    _productService.setSelectionListener([this] { schedulePollingUpdate(); });
    updatePolling();
}

RfService::~RfService()
{
    _productService.setSelectionListener({});
}

std::unique_ptr<AbstractSerialPort> RfService::systemPort(SerialParserOwner &owner,
                                                          std::unique_ptr<PortDirectory> directory)
{
    return std::make_unique<DongleSerialPort>(owner, std::move(directory), std::make_unique<SerialPortTransport>());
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
    const bool done = co_await _serialPort->disconnect();
    co_return done;
}

void RfService::destroy()
{
    runDetached(disconnect());
    _serialPort->QObject::disconnect();
    _actualDataScheduler.stop();
    _settingDataScheduler.stop();
}

// ---- product list ---------------------------------------------------------------------------

void RfService::updateProductList(DeviceAddress address, int, int manufacturerSubId, int hardwareType,
                                  int softwareVersion, int listVersion, const QString &name, int rssi,
                                  std::optional<QDate> date)
{
    runDetached(_heard.heard(address, manufacturerSubId, hardwareType, softwareVersion, listVersion, name, rssi, date));
}

// ---- requests -------------------------------------------------------------------------------

QCoro::Task<bool> RfService::createTaggedSettingReadRequest(DeviceAddress address, int index)
{
    Ramses2RFPacket packet = Ramses2RFPacket::createReadRequest(MessageClass::taggedSetting);
    packet.setAddressPhysical(_serialPort->ownAddress(), address);
    packet.addData(TaggedSettingCodec::encodeReadByIndex(index));
    const bool sent = co_await _serialPort->sendRamsesMessage(packet, QStringLiteral("SettingRead-T%1").arg(index));
    co_return sent;
}

QCoro::Task<bool> RfService::writeSettingValue(std::shared_ptr<ProductInfo> product, int index, double value)
{
    const std::optional<QByteArray> payload = product->settings().getMessageDataTagWithValue(index, value);
    if (!payload)
        co_return false;
    Ramses2RFPacket packet = Ramses2RFPacket::createWrite(MessageClass::taggedSetting);
    packet.setAddressPhysical(_serialPort->ownAddress(), product->address());
    packet.addData(*payload);
    const bool sent = co_await _serialPort->sendRamsesMessage(packet, QStringLiteral("SettingWriteD-T%1").arg(index));
    co_return sent;
}

QCoro::Task<bool> RfService::identifyProduct(std::shared_ptr<ProductInfo> product)
{
    Ramses2RFPacket packet = Ramses2RFPacket::createWrite(MessageClass::identify);
    packet.setAddressPhysical(_serialPort->ownAddress(), product->address());
    packet.addData(IdentifyCodec::encodeWrite());
    const bool sent = co_await _serialPort->sendRamsesMessage(packet, QStringLiteral("PageRequest"));
    co_return sent;
}

void RfService::create2400ActualDataTypesReadRequest(DeviceAddress sender, DeviceAddress address, bool restart)
{
    _series.requestTypes(sender, address, restart);
}

void RfService::create2401ActualDataValuesReadRequest(DeviceAddress sender, DeviceAddress address,
                                                      const QByteArray &types, bool restart)
{
    _series.requestValues(sender, address, types, restart);
}

// ---- polling --------------------------------------------------------------------------------

int RfService::settingsPeriodFor(int settingCount)
{
    return std::max(settingPollMs * settingCount + settingsBaseMs, settingsMinimumMs);
}

QCoro::Task<> RfService::requestSetting(std::shared_ptr<ProductInfo> product, QList<int> indices)
{
    QPointer<RfService> self(this);
    _logger.fine(QStringLiteral("[%1] Requesting settings %2").arg(product->identifier(), indexSet(indices)));
    for (const int index : indices) {
        QString failure;
        try {
            co_await createTaggedSettingReadRequest(product->address(), index);
        } catch (const std::exception &error) {
            failure = QString::fromUtf8(error.what());
        }
        // The service may have ended while the request waited (the port's end is the error then).
        if (!self)
            co_return;
        if (!failure.isEmpty())
            _logger.severe(failure);
    }
}

QCoro::Task<> RfService::settingsTick()
{
    if (!_productService.hasActiveSettingsSelectedProducts())
        co_return;
    QPointer<RfService> self(this);
    for (const auto &[product, indices] : _productService.getActiveSelectedProductsWithSettings()) {
        co_await requestSetting(product, indices);
        if (!self)
            co_return;
    }
}

void RfService::rescheduleSettingsTick()
{
    int count = 0;
    for (const auto &entry : _productService.getActiveSelectedProductsWithSettings())
        count += static_cast<int>(entry.second.size());
    _settingDataScheduler.setInterval(settingsPeriodFor(count));
    if (_settingsPaused || count == 0)
        _settingDataScheduler.stop();
    else
        _settingDataScheduler.start();
}

void RfService::startSettings()
{
    _settingsPaused = false;
    if (_settingDataScheduler.isActive())
        return;
    runDetached(settingsTick());
    QTimer::singleShot(settingsRescheduleMs, this, [this] { rescheduleSettingsTick(); });
}

void RfService::stopSettings()
{
    _settingsPaused = true;
    _settingDataScheduler.stop();
}

void RfService::updateActualDataInterval(int ms)
{
    _actualDataIntervalMs = ms;
    _actualDataPaused = false;
    _actualDataScheduler.setInterval(ms);
    if (_productService.hasActiveActualDataSelectedProducts())
        _actualDataScheduler.start();
}

void RfService::stopActualData()
{
    _actualDataPaused = true;
    _actualDataScheduler.stop();
}

void RfService::schedulePollingUpdate()
{
    // Once per turn, after the selection has settled (a page selects in several steps).
    if (_pollingUpdatePending)
        return;
    _pollingUpdatePending = true;
    QTimer::singleShot(0, this, [this] {
        _pollingUpdatePending = false;
        updatePolling();
    });
}

void RfService::updatePolling()
{
    // What becomes selected is polled at once; what is left runs on its timer until deselected.
    if (_settingsPaused || !_productService.hasActiveSettingsSelectedProducts()) {
        _settingDataScheduler.stop();
    } else if (!_settingDataScheduler.isActive()) {
        runDetached(settingsTick());
        rescheduleSettingsTick();
    }
    if (_actualDataPaused || !_productService.hasActiveActualDataSelectedProducts()) {
        _actualDataScheduler.stop();
    } else if (!_actualDataScheduler.isActive()) {
        runDetached(actualDataTick());
        _actualDataScheduler.start();
    }
}

bool RfService::isPolling() const
{
    return _settingDataScheduler.isActive() || _actualDataScheduler.isActive();
}

QCoro::Task<> RfService::actualDataTick()
{
    if (!_productService.hasActiveActualDataSelectedProducts())
        co_return;
    QPointer<RfService> self(this);
    const QList<std::shared_ptr<ProductInfo>> products = _productService.getActiveSelectedProductsWithActualData();
    const int step = static_cast<int>(std::lround(double(_actualDataIntervalMs) / products.size())) - actualDataSpareMs;
    for (const std::shared_ptr<ProductInfo> &product : products) {
        runDetached(requestActualData(product));
        if (step > 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(step));
        if (!self)
            co_return;
    }
}

QCoro::Task<> RfService::requestActualData(std::shared_ptr<ProductInfo> product)
{
    QPointer<RfService> self(this);
    _logger.fine(QStringLiteral("[%1] Requesting actualData").arg(product->identifier()));
    if (product->dataLog().types().isEmpty()) {
        create2400ActualDataTypesReadRequest(_serialPort->ownAddress(), product->address(), true);
        co_await QCoro::sleepFor(std::chrono::milliseconds(typesAnswerWaitMs));
        if (!self)
            co_return;
    }
    if (!product->dataLog().types().isEmpty())
        create2401ActualDataValuesReadRequest(_serialPort->ownAddress(), product->address(), product->dataLog().types(),
                                              true);
}

// ---- answers --------------------------------------------------------------------------------

std::shared_ptr<ProductInfo> RfService::answeringProduct(const Ramses2RFPacket &packet, bool seriesAnswer) const
{
    if (!packet.address0)
        return nullptr;
    const std::shared_ptr<ProductInfo> product = _heard.product(*packet.address0);
    if (!product || !_productService.isActiveProduct(*product))
        return nullptr;
    if (seriesAnswer) {
        if (packet.serviceType() != Ramses2RFPacket::response || packet.data.isEmpty()
            || packet.address1 != _serialPort->ownAddress())
            return nullptr;
    } else if (packet.serviceType() != Ramses2RFPacket::response
               && packet.serviceType() != Ramses2RFPacket::information) {
        return nullptr;
    }
    return product;
}

void RfService::handler2400RnpActualDataTypes(const Ramses2RFPacket &packet)
{
    if (const std::shared_ptr<ProductInfo> product = answeringProduct(packet, true))
        _series.typesAnswered(*product, packet);
}

void RfService::handler2401RnpActualDataValues(const Ramses2RFPacket &packet)
{
    if (const std::shared_ptr<ProductInfo> product = answeringProduct(packet, true))
        _series.valuesAnswered(*product, packet);
}

void RfService::handler2410RnpSettingMessage(const Ramses2RFPacket &packet)
{
    const std::shared_ptr<ProductInfo> product = answeringProduct(packet, false);
    const std::optional<SettingReport> report = product ? SettingListCodec::decodeAnswer(packet.data) : std::nullopt;
    if (!report)
        return;
    product->settings().update(*report);
    _lastSettingIndex = report->index;
    _logger.fine(QStringLiteral("Setting[%1] %2").arg(_lastSettingIndex).arg(product->getFormattedSetting(_lastSettingIndex)));
}

void RfService::handler2411RnpSettingMessage(const Ramses2RFPacket &packet)
{
    const std::shared_ptr<ProductInfo> product = answeringProduct(packet, false);
    const std::optional<SettingReport> report = product ? TaggedSettingCodec::decodeAnswer(packet.data) : std::nullopt;
    if (!report)
        return;
    product->settings().update(*report);
    _lastSettingIndex = report->index;
    _logger.fine(QStringLiteral("Setting[%1] %2").arg(_lastSettingIndex).arg(product->getFormattedSetting(_lastSettingIndex)));
}
