#include "rf_service.h"

#include "message_class.h"
#include "serial/dongle_serial_port.h"
#include "serial/serial_port_transport.h"
#include "utils/conversion.h"
#include "utils/detached_task.h"

#include <QCoroTimer>
#include <QPointer>
#include <QStringList>

#include <cmath>

namespace {

const QString typesDescription = QStringLiteral("ActualDataTypesRead");
const QString valuesDescription = QStringLiteral("ActualDataValuesRead");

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
    , _determine(std::move(determine))
    , _clock([] { return QDateTime::currentDateTime(); })
    , _serialPort(makePort(*this))
{
    _discoveryTimer.setInterval(discoveryPeriodMs);
    QObject::connect(&_discoveryTimer, &QTimer::timeout, this,
                     [this] { runDetached(_serialPort->sendDiscoveryMessage()); });
    _discoveryEndTimer.setSingleShot(true);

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

QList<std::shared_ptr<ProductInfo>> RfService::products() const
{
    QList<std::shared_ptr<ProductInfo>> list;
    for (const DeviceAddress &address : _order)
        list.append(_products.value(address));
    return list;
}

void RfService::resetProductList()
{
    _products.clear();
    _order.clear();
    emit changed();
}

// ---- product list ---------------------------------------------------------------------------

void RfService::updateProductList(DeviceAddress address, int, int manufacturerSubId, int hardwareType,
                                  int softwareVersion, int listVersion, const QString &name, int rssi,
                                  std::optional<QDate> date)
{
    runDetached(
        updateProductListAsync(address, manufacturerSubId, hardwareType, softwareVersion, listVersion, name, rssi, date));
}

QCoro::Task<> RfService::updateProductListAsync(DeviceAddress address, int manufacturerSubId, int hardwareType,
                                                int softwareVersion, int listVersion, QString name, int rssi,
                                                std::optional<QDate> date)
{
    QPointer<RfService> self(this);
    if (const std::shared_ptr<ProductInfo> known = _products.value(address)) {
        known->updateIdentification(manufacturerSubId, hardwareType, softwareVersion, listVersion, rssi);
        const auto seen = _lastSeen.constFind(address);
        if (seen != _lastSeen.constEnd() && *seen >= _clock().addSecs(-reannounceAfterSecs))
            co_return;
    } else {
        auto product = std::make_shared<ProductInfo>(address, manufacturerSubId, hardwareType, softwareVersion,
                                                     listVersion, LocalizedString::fromString(name), rssi, date);
        if (_determine) {
            QCoro::Task<> determining = _determine(product);
            co_await std::move(determining);
        }
        if (!self)
            co_return;
        // The first stored product wins over one that was determined at the same time.
        if (!_products.contains(address)) {
            _products.insert(address, product);
            _order.append(address);
        }
    }
    _lastSeen.insert(address, _clock());
    emit changed();
}

// ---- discovery ------------------------------------------------------------------------------

bool RfService::startDeviceDiscovery(std::function<void()> onDone)
{
    if (_discoveryTimer.isActive())
        return false;
    _discovering = true;
    _discoveryTimer.start();
    _discoveryEndTimer.disconnect();
    QObject::connect(&_discoveryEndTimer, &QTimer::timeout, this, [this, onDone] { endRun(onDone); });
    _discoveryEndTimer.start(discoveryRunMs);
    return true;
}

bool RfService::sendAvailabilityCheck(QList<DeviceAddress> addresses, std::function<void()> onDone)
{
    if (_discoveryEndTimer.isActive())
        return false;
    _discovering = true;
    for (const DeviceAddress &address : addresses)
        runDetached(_serialPort->sendAvailabilityCheck(address));
    _discoveryEndTimer.disconnect();
    QObject::connect(&_discoveryEndTimer, &QTimer::timeout, this, [this, onDone] { endRun(onDone); });
    _discoveryEndTimer.start(availabilityRunMs);
    return true;
}

void RfService::endRun(std::function<void()> onDone)
{
    cleanOldProducts();
    stopDeviceDiscovery();
    emit changed();
    if (onDone)
        QTimer::singleShot(runEndNoticeMs, this, onDone);
}

void RfService::stopDeviceDiscovery()
{
    _discovering = false;
    _discoveryTimer.stop();
    _discoveryEndTimer.stop();
    _discoveryEndTimer.disconnect();
}

void RfService::cleanOldProducts()
{
    if (!_discovering)
        return;
    const QDateTime limit = _clock().addSecs(-forgetAfterSecs);
    for (auto it = _order.begin(); it != _order.end();) {
        const auto seen = _lastSeen.constFind(*it);
        const std::shared_ptr<ProductInfo> product = _products.value(*it);
        if (seen != _lastSeen.constEnd() && *seen < limit && !_productService.isActiveProduct(*product)) {
            _products.remove(*it);
            it = _order.erase(it);
        } else {
            ++it;
        }
    }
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

bool RfService::restartSeries(ReadSeries &series) const
{
    if (series.running && series.request != ReadSeries::Request::none) {
        const qint64 age = series.since.msecsTo(_clock());
        const int limit =
            series.request == ReadSeries::Request::queued ? seriesQueueTimeoutMs : seriesAnswerTimeoutMs;
        if (age >= 0 && age < limit)
            return false;
    }
    const quint64 number = series.requestNumber;
    series = ReadSeries();
    series.requestNumber = number;
    series.running = true;
    return true;
}

void RfService::sendSeriesRequest(ReadSeries &series, bool types, DeviceAddress address, Ramses2RFPacket packet,
                                  QString description)
{
    series.request = ReadSeries::Request::queued;
    series.since = _clock();
    runDetached(awaitSeriesRequest(types, address, ++series.requestNumber, std::move(packet), std::move(description)));
}

QCoro::Task<> RfService::awaitSeriesRequest(bool types, DeviceAddress address, quint64 number,
                                            Ramses2RFPacket packet, QString description)
{
    QPointer<RfService> self(this);
    const bool sent = co_await _serialPort->sendRamsesMessage(std::move(packet), std::move(description));
    if (!self)
        co_return;
    QHash<DeviceAddress, ReadSeries> &all = types ? _typesSeries : _valuesSeries;
    const auto found = all.find(address);
    // Answered already, or a later request of the series took its place.
    if (found == all.end() || found->requestNumber != number || found->request != ReadSeries::Request::queued)
        co_return;
    found->request = sent ? ReadSeries::Request::sent : ReadSeries::Request::none;
    found->since = _clock();
}

void RfService::create2400ActualDataTypesReadRequest(DeviceAddress sender, DeviceAddress address, bool restart)
{
    ReadSeries &series = _typesSeries[address];
    if (restart && !restartSeries(series))
        return;
    // Offsets travel as one byte: a longer list ends with what arrived so far.
    if (!series.running || series.offset > 0xFF)
        return;
    Ramses2RFPacket packet = Ramses2RFPacket::createReadRequest(MessageClass::actualDataTypes);
    packet.setAddressPhysical(sender, address);
    packet.addData(ActualDataCodec::encodeRequest({series.offset, maxSeriesBytes}));
    series.offset += maxSeriesBytes;
    sendSeriesRequest(series, true, address, std::move(packet), typesDescription);
}

void RfService::create2401ActualDataValuesReadRequest(DeviceAddress sender, DeviceAddress address,
                                                      const QByteArray &types, bool restart)
{
    ReadSeries &series = _valuesSeries[address];
    if (restart && !restartSeries(series))
        return;
    if (!series.running || series.offset >= types.size() || series.offset > 0xFF)
        return;
    // The longest run of values from the offset that fits 48 bytes.
    int count = 0;
    int bytes = 0;
    while (series.offset + count < types.size() && count < 0xFF) {
        const int width = ConversionTool::packedWidth(static_cast<quint8>(types[series.offset + count]));
        if (bytes + width > maxSeriesBytes)
            break;
        bytes += width;
        ++count;
    }
    Ramses2RFPacket packet = Ramses2RFPacket::createReadRequest(MessageClass::actualDataValues);
    packet.setAddressPhysical(sender, address);
    packet.addData(ActualDataCodec::encodeRequest({series.offset, count}));
    series.offset += count;
    sendSeriesRequest(series, false, address, std::move(packet), valuesDescription);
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
    const std::shared_ptr<ProductInfo> product = _products.value(*packet.address0);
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

RfService::ReadSeries *RfService::seriesAnswered(QHash<DeviceAddress, ReadSeries> &all, const ProductInfo &product,
                                                 const Ramses2RFPacket &packet)
{
    // An answer outside a series (a repeat after its end) has nothing to add to.
    const auto found = all.find(product.address());
    if (found == all.end() || !found->running)
        return nullptr;
    const std::optional<QByteArray> content = ActualDataCodec::decodeAnswer(packet.data);
    if (!content)
        return nullptr;
    found->request = ReadSeries::Request::none;
    found->buffer.append(*content);
    return &*found;
}

void RfService::handler2400RnpActualDataTypes(const Ramses2RFPacket &packet)
{
    const std::shared_ptr<ProductInfo> product = answeringProduct(packet, true);
    ReadSeries *series = product ? seriesAnswered(_typesSeries, *product, packet) : nullptr;
    if (!series)
        return;
    if (packet.data.size() >= maxSeriesBytes + 1 && series->offset <= 0xFF) {
        create2400ActualDataTypesReadRequest(_serialPort->ownAddress(), product->address(), false);
    } else {
        series->running = false;
        product->dataLog().updateTypes(series->buffer);
    }
}

void RfService::handler2401RnpActualDataValues(const Ramses2RFPacket &packet)
{
    const std::shared_ptr<ProductInfo> product = answeringProduct(packet, true);
    ReadSeries *series = product ? seriesAnswered(_valuesSeries, *product, packet) : nullptr;
    if (!series)
        return;
    const QByteArray &types = product->dataLog().types();
    if (series->offset < types.size() && series->offset <= 0xFF) {
        create2401ActualDataValuesReadRequest(_serialPort->ownAddress(), product->address(), types, false);
    } else {
        series->running = false;
        product->dataLog().updateValueData(series->buffer);
    }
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
