#include "polling_scheduler.h"

#include "actual_data_series.h"
#include "message_class.h"
#include "polled_products.h"
#include "serial/abstract_serial_port.h"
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

PollingScheduler::PollingScheduler(AbstractSerialPort &port, PolledProducts &selection, ActualDataSeries &series,
                                   QObject *parent)
    : QObject(parent), _port(port), _selection(selection), _series(series)
{
    connect(&_actualDataTimer, &QTimer::timeout, this, [this] { runDetached(actualDataTick()); });
    connect(&_settingsTimer, &QTimer::timeout, this, [this] { runDetached(settingsTick()); });
    _actualDataTimer.setInterval(_actualDataIntervalMs);
    _settingsTimer.setInterval(settingsPeriodFor(0));
    _selection.setSelectionListener([this] { scheduleUpdate(); });
    update();
}

PollingScheduler::~PollingScheduler()
{
    _selection.setSelectionListener({});
}

void PollingScheduler::stopAll()
{
    _actualDataTimer.stop();
    _settingsTimer.stop();
}

QCoro::Task<bool> PollingScheduler::readSetting(DeviceAddress address, int index)
{
    Ramses2RFPacket packet = Ramses2RFPacket::createReadRequest(MessageClass::taggedSetting);
    packet.setAddressPhysical(_port.ownAddress(), address);
    packet.addData(TaggedSettingCodec::encodeReadByIndex(index));
    const bool sent = co_await _port.sendRamsesMessage(packet, QStringLiteral("SettingRead-T%1").arg(index));
    co_return sent;
}

int PollingScheduler::settingsPeriodFor(int settingCount)
{
    return std::max(settingPollMs * settingCount + settingsBaseMs, settingsMinimumMs);
}

QCoro::Task<> PollingScheduler::requestSetting(std::shared_ptr<ProductInfo> product, QList<int> indices)
{
    QPointer<PollingScheduler> self(this);
    _logger.fine(QStringLiteral("[%1] Requesting settings %2").arg(product->identifier(), indexSet(indices)));
    for (const int index : indices) {
        QString failure;
        try {
            co_await readSetting(product->address(), index);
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

QCoro::Task<> PollingScheduler::settingsTick()
{
    if (!_selection.hasActiveSettingsSelectedProducts())
        co_return;
    QPointer<PollingScheduler> self(this);
    for (const auto &[product, indices] : _selection.getActiveSelectedProductsWithSettings()) {
        co_await requestSetting(product, indices);
        if (!self)
            co_return;
    }
}

void PollingScheduler::rescheduleSettingsTick()
{
    int count = 0;
    for (const auto &entry : _selection.getActiveSelectedProductsWithSettings())
        count += static_cast<int>(entry.second.size());
    _settingsTimer.setInterval(settingsPeriodFor(count));
    if (_settingsPaused || count == 0)
        _settingsTimer.stop();
    else
        _settingsTimer.start();
}

void PollingScheduler::startSettings()
{
    _settingsPaused = false;
    if (_settingsTimer.isActive())
        return;
    runDetached(settingsTick());
    QTimer::singleShot(settingsRescheduleMs, this, [this] { rescheduleSettingsTick(); });
}

void PollingScheduler::stopSettings()
{
    _settingsPaused = true;
    _settingsTimer.stop();
}

void PollingScheduler::updateActualDataInterval(int ms)
{
    _actualDataIntervalMs = ms;
    _actualDataPaused = false;
    _actualDataTimer.setInterval(ms);
    if (_selection.hasActiveActualDataSelectedProducts())
        _actualDataTimer.start();
}

void PollingScheduler::stopActualData()
{
    _actualDataPaused = true;
    _actualDataTimer.stop();
}

void PollingScheduler::scheduleUpdate()
{
    // Once per turn, after the selection has settled (a page selects in several steps).
    if (_updatePending)
        return;
    _updatePending = true;
    QTimer::singleShot(0, this, [this] {
        _updatePending = false;
        update();
    });
}

void PollingScheduler::update()
{
    // What becomes selected is polled at once; what is left runs on its timer until deselected.
    if (_settingsPaused || !_selection.hasActiveSettingsSelectedProducts()) {
        _settingsTimer.stop();
    } else if (!_settingsTimer.isActive()) {
        runDetached(settingsTick());
        rescheduleSettingsTick();
    }
    if (_actualDataPaused || !_selection.hasActiveActualDataSelectedProducts()) {
        _actualDataTimer.stop();
    } else if (!_actualDataTimer.isActive()) {
        runDetached(actualDataTick());
        _actualDataTimer.start();
    }
}

QCoro::Task<> PollingScheduler::actualDataTick()
{
    if (!_selection.hasActiveActualDataSelectedProducts())
        co_return;
    QPointer<PollingScheduler> self(this);
    const QList<std::shared_ptr<ProductInfo>> products = _selection.getActiveSelectedProductsWithActualData();
    const int step = static_cast<int>(std::lround(double(_actualDataIntervalMs) / products.size())) - actualDataSpareMs;
    for (const std::shared_ptr<ProductInfo> &product : products) {
        runDetached(requestActualData(product));
        if (step > 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(step));
        if (!self)
            co_return;
    }
}

QCoro::Task<> PollingScheduler::requestActualData(std::shared_ptr<ProductInfo> product)
{
    QPointer<PollingScheduler> self(this);
    _logger.fine(QStringLiteral("[%1] Requesting actualData").arg(product->identifier()));
    if (product->dataLog().types().isEmpty()) {
        _series.requestTypes(_port.ownAddress(), product->address(), true);
        co_await QCoro::sleepFor(std::chrono::milliseconds(typesAnswerWaitMs));
        if (!self)
            co_return;
    }
    if (!product->dataLog().types().isEmpty())
        _series.requestValues(_port.ownAddress(), product->address(), product->dataLog().types(),
                                              true);
}
