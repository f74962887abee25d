#include "support_request_service.h"

#include "api_service.h"
#include "models/product_info.h"
#include "utils/detached_task.h"

#include <QPointer>
#include <QScopeGuard>

QCoro::Task<SupportRequestData> ApiSupportRequests::open(QString rfAddress)
{
    co_return co_await _api.makeSupportRequest(std::move(rfAddress));
}

QCoro::Task<SupportRequestData> ApiSupportRequests::status(qint64 id)
{
    co_return co_await _api.getSupportRequestStatus(id);
}

QCoro::Task<SupportRequestData> ApiSupportRequests::close(qint64 id)
{
    co_return co_await _api.closeSupportRequest(id);
}

QCoro::Task<bool> ApiSupportRequests::send(qint64 id, UpdatesRequest request)
{
    co_return co_await _api.sendSupportRequestData(id, std::move(request));
}

SupportRequestService::SupportRequestService(SupportRequestApi &api, Sources sources, QObject *parent)
    : QObject(parent), _api(api), _sources(std::move(sources))
{
    // Each tick is its own chain: a slow push or poll overlaps with the next one (but for the
    // gathering of the values, see pushData).
    _statusTimer.setInterval(_intervals.statusMs);
    connect(&_statusTimer, &QTimer::timeout, this, [this] { runDetached(pollStatus()); });
    _dataTimer.setInterval(_intervals.dataMs);
    connect(&_dataTimer, &QTimer::timeout, this, [this] { runDetached(pushData()); });
    _closeTimer.setSingleShot(true);
    _closeTimer.setInterval(_intervals.closeDelayMs);
    connect(&_closeTimer, &QTimer::timeout, this, &SupportRequestService::finish);
}

SupportRequestService::~SupportRequestService() = default;

void SupportRequestService::setIntervals(Intervals intervals)
{
    _intervals = intervals;
    _statusTimer.setInterval(intervals.statusMs);
    _dataTimer.setInterval(intervals.dataMs);
    _closeTimer.setInterval(intervals.closeDelayMs);
}

QCoro::Task<bool> SupportRequestService::startSupportRequest()
{
    if (_status == SupportRequestStatus::open) {
        _logger.warning(QStringLiteral("Cannot open new support request, one is already open [id: %1]")
                            .arg(_requestId.value_or(0)));
        co_return false;
    }
    std::shared_ptr<ProductInfo> product = _sources.selectedProduct ? _sources.selectedProduct() : nullptr;
    if (!product) {
        _logger.warning(QStringLiteral("Cannot start support request, no product selected"));
        co_return false;
    }
    _product = product;
    _logger.info(QStringLiteral("Starting support request for product: %1").arg(product->identifier().toUpper()));
    QPointer<SupportRequestService> self(this);
    SupportRequestData data;
    // Named before the await: GCC 12 evaluates a ?: inside a co_await expression wrongly.
    QString dongleSerial = _sources.dongleSerial ? _sources.dongleSerial() : QString();
    try {
        data = co_await _api.open(std::move(dongleSerial));
    } catch (const ApiResponseException &error) {
        if (self)
            _logger.severe(QStringLiteral("Failed to start support request: %1").arg(error.message()));
        co_return false;
    }
    if (!self || data.closed)
        co_return false;
    _requestId = data.id;
    _requestData = data;
    setFlow(SupportValueFlow::live);
    expectDelivery();
    setStatus(SupportRequestStatus::pending);
    _statusTimer.start();
    _dataTimer.start();
    co_return true;
}

QCoro::Task<bool> SupportRequestService::stopSupportRequest()
{
    if (_status == SupportRequestStatus::closed || !_requestId) {
        _logger.warning(QStringLiteral("Cannot close support request, none is open"));
        co_return false;
    }
    QPointer<SupportRequestService> self(this);
    // Once the close is on its way, no more values go out: the backend would take them for a
    // request that has ended. Pushes start again if the close is not taken.
    const bool wasPushing = _dataTimer.isActive();
    _dataTimer.stop();
    try {
        co_await _api.close(*_requestId);
    } catch (const std::exception &error) {
        // An unreachable backend as well as a refusing one: the caller learns it from the answer.
        if (!self)
            co_return false;
        _logger.severe(QStringLiteral("Failed to close support request: %1").arg(QString::fromUtf8(error.what())));
        if (wasPushing && _requestId && _status != SupportRequestStatus::closing && !_endingAfterFailure)
            _dataTimer.start();
        co_return false;
    }
    if (!self)
        co_return false;
    setStatus(SupportRequestStatus::closing);
    // A repeated stop starts the wait anew; the earlier one does not fire on its own.
    _closeTimer.start();
    co_return true;
}

void SupportRequestService::reset()
{
    if (_status == SupportRequestStatus::closed)
        setStatus(SupportRequestStatus::initial);
}

void SupportRequestService::dispose()
{
    _statusTimer.stop();
    _dataTimer.stop();
    _closeTimer.stop();
}

void SupportRequestService::expectDelivery()
{
    _sinceDelivered.start();
}

void SupportRequestService::setFlow(SupportValueFlow flow)
{
    if (_flow == flow)
        return;
    _flow = flow;
    emit valueFlowChanged(flow);
}

QCoro::Task<> SupportRequestService::pushData()
{
    if (!_product || !_requestId)
        co_return;
    if (_sources.isLive && !_sources.isLive(*_product)) {
        setFlow(SupportValueFlow::paused);
        co_return;
    }
    if (_flow == SupportValueFlow::paused) {
        setFlow(SupportValueFlow::live);
        expectDelivery();
    } else if (_sinceDelivered.hasExpired(_intervals.notReachingMs)) {
        setFlow(SupportValueFlow::notReaching);
    }
    QPointer<SupportRequestService> self(this);
    const std::shared_ptr<ProductInfo> product = _product;
    const qint64 id = *_requestId;
    UpdatesRequest update;
    update.rfAddress = _sources.dongleSerial ? _sources.dongleSerial() : QString();
    update.deviceId = product->hardwareType();
    update.listVersionId = product->listVersion();
    QString failure;
    QString reason;
    try {
        if (_sources.dataPoints) {
            // One push gathers at a time: gathering reads the store, whose one thread a busy
            // machine keeps slow; ticks that queued their reads behind it would make each later
            // push later still, without end. A tick meanwhile has nothing newer to send.
            if (_gathering)
                co_return;
            _gathering = true;
            const auto gathered = qScopeGuard([self] {
                if (self)
                    self->_gathering = false;
            });
            update.data = co_await _sources.dataPoints(product);
        }
        // The request may have ended while the values were gathered: nothing more goes out.
        if (!self || !_requestId || !_dataTimer.isActive())
            co_return;
        const bool sent = co_await _api.send(id, std::move(update));
        if (!self)
            co_return;
        if (sent) {
            _logger.info(QStringLiteral("Support request data sent"));
            expectDelivery();
            if (_flow == SupportValueFlow::notReaching)
                setFlow(SupportValueFlow::live);
            co_return;
        }
        _logger.warning(QStringLiteral("Failed to send support request data"));
        reason = QStringLiteral("the backend did not take the values");
    } catch (const ApiResponseException &error) {
        failure = QStringLiteral("Failed to send support request data: %1").arg(error.message());
        reason = error.message();
    } catch (const std::exception &error) {
        failure = QStringLiteral("Unexpected exception: %1").arg(QString::fromLocal8Bit(error.what()));
        reason = QString::fromLocal8Bit(error.what());
    }
    if (!self)
        co_return;
    if (!failure.isEmpty())
        _logger.severe(failure);
    // A close already sent stands: pushes that keep failing while it closes must not start its
    // wait anew every second, or the request would never finish.
    if (_status == SupportRequestStatus::closing || !_requestId || _endingAfterFailure)
        co_return;
    // Pushes still under way fail the same way meanwhile; one close is enough.
    _endingAfterFailure = true;
    const bool closing = co_await stopSupportRequest();
    if (!self)
        co_return;
    _endingAfterFailure = false;
    // A backend that cannot even take the close (unreachable, refusing) is not asked again every
    // second: the request ends here, and the engineer's side ends it on its own.
    if (!closing && _requestId)
        finish();
    emit failed(reason);
}

QCoro::Task<> SupportRequestService::pollStatus()
{
    if (!_requestId)
        co_return;
    QPointer<SupportRequestService> self(this);
    SupportRequestData data;
    try {
        data = co_await _api.status(*_requestId);
    } catch (const std::exception &error) {
        // The pushes find the same fault within a second and end the request.
        if (self)
            _logger.severe(QStringLiteral("Failed get updated support request: %1").arg(QString::fromUtf8(error.what())));
        co_return;
    }
    if (!self || !_requestId)
        co_return;
    if (data.closed) {
        finish();
        co_return;
    }
    // While it closes, an answer to a poll sent before the close says nothing new: the request
    // stays closing until it has closed.
    if (_requestData && _requestData->assigned != data.assigned && _status != SupportRequestStatus::closing)
        setStatus(data.assigned ? SupportRequestStatus::open : SupportRequestStatus::pending);
    _requestData = data;
}

void SupportRequestService::finish()
{
    _closeTimer.stop();
    _requestId.reset();
    _requestData.reset();
    _statusTimer.stop();
    _dataTimer.stop();
    setStatus(SupportRequestStatus::closed);
}

void SupportRequestService::setStatus(SupportRequestStatus status)
{
    if (_status == status)
        return;
    _status = status;
    emit statusChanged(status);
}
