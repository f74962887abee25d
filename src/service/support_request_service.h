#pragma once

#include "models/dto/support_request_data.h"
#include "utils/logging.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class ApiService;
class ProductInfo;

enum class SupportRequestStatus { initial, pending, open, closing, closed };

// Whether the engineer gets what the unit does now: `live` while values are read and taken by the
// backend; `notReaching` when no push has been taken for a while (a backend that does not
// answer); `paused` while the unit's values are not read (its dashboard covered), when nothing
// is sent, since it would only repeat old values as if they were new.
enum class SupportValueFlow { live, notReaching, paused };

// The backend calls of a support request (the seam the tests fill with a scripted backend).
class SupportRequestApi
{
public:
    virtual ~SupportRequestApi() = default;
    virtual QCoro::Task<SupportRequestData> open(QString rfAddress) = 0;
    virtual QCoro::Task<SupportRequestData> status(qint64 id) = 0;
    virtual QCoro::Task<SupportRequestData> close(qint64 id) = 0;
    virtual QCoro::Task<bool> send(qint64 id, UpdatesRequest request) = 0;
};

// The support-request calls of the backend client.
class ApiSupportRequests : public SupportRequestApi
{
public:
    explicit ApiSupportRequests(ApiService &api) : _api(api) {}
    QCoro::Task<SupportRequestData> open(QString rfAddress) override;
    QCoro::Task<SupportRequestData> status(qint64 id) override;
    QCoro::Task<SupportRequestData> close(qint64 id) override;
    QCoro::Task<bool> send(qint64 id, UpdatesRequest request) override;

private:
    ApiService &_api;
};

// A support engineer watching a unit: registers the request for the product selected on the
// dashboard, pushes that product's dashboard values every second, polls every two seconds
// whether an engineer has taken it, and closes it on request or when the backend has closed it.
class SupportRequestService : public QObject
{
    Q_OBJECT

public:
    static constexpr int statusIntervalMs = 2000;
    static constexpr int dataIntervalMs = 1000;
    static constexpr int closeDelayMs = 5000;
    static constexpr int notReachingMs = 5000;

    // How often it asks and sends, and how long a close waits: the values above, shorter in tests.
    struct Intervals
    {
        int statusMs = statusIntervalMs;
        int dataMs = dataIntervalMs;
        int closeDelayMs = SupportRequestService::closeDelayMs;
        // Without a push taken for this long, the values are not reaching the engineer.
        int notReachingMs = SupportRequestService::notReachingMs;
    };

    // Where the service finds what it sends.
    struct Sources
    {
        // The first product selected on an active channel, or none.
        std::function<std::shared_ptr<ProductInfo>()> selectedProduct;
        // The dongle's serial number text, "" without one.
        std::function<QString()> dongleSerial;
        // The values of the product's dashboard tiles that the user may read.
        std::function<QCoro::Task<QList<SupportSyncDataPoint>>(std::shared_ptr<ProductInfo>)> dataPoints;
        // Whether the product's values are being read now; none: always.
        std::function<bool(const ProductInfo &)> isLive;
    };

    SupportRequestService(SupportRequestApi &api, Sources sources, QObject *parent = nullptr);
    ~SupportRequestService() override;

    // At once: a running timer starts its new interval anew.
    void setIntervals(Intervals intervals);
    const Intervals &intervals() const { return _intervals; }

    SupportRequestStatus status() const { return _status; }
    std::optional<qint64> requestId() const { return _requestId; }
    bool isPolling() const { return _statusTimer.isActive(); }
    bool isPushing() const { return _dataTimer.isActive(); }
    bool isClosing() const { return _closeTimer.isActive(); }
    SupportValueFlow valueFlow() const { return _flow; }

    // True when a request is now pending.
    QCoro::Task<bool> startSupportRequest();
    // True when the backend accepted the close.
    QCoro::Task<bool> stopSupportRequest();
    // closed becomes initial; any other status stays.
    void reset();
    // Ends the timers, at exit.
    void dispose();

signals:
    void statusChanged(SupportRequestStatus status);
    // The request ended (or is closing) because a push failed; `reason` is the backend's or the
    // connection's own words.
    void failed(const QString &reason);
    void valueFlowChanged(SupportValueFlow flow);

private:
    QCoro::Task<> pushData();
    QCoro::Task<> pollStatus();
    void finish();
    void setStatus(SupportRequestStatus status);
    void setFlow(SupportValueFlow flow);
    // Starts the time in which a push must be taken anew (at the start, after a pause).
    void expectDelivery();

    Logger _logger{QStringLiteral("SupportRequestService")};
    SupportRequestApi &_api;
    Sources _sources;
    SupportRequestStatus _status = SupportRequestStatus::initial;
    std::optional<qint64> _requestId;
    std::optional<SupportRequestData> _requestData;
    std::shared_ptr<ProductInfo> _product;
    Intervals _intervals;
    QTimer _statusTimer;
    QTimer _dataTimer;
    QTimer _closeTimer;
    bool _endingAfterFailure = false;
    // A push is gathering the unit's values.
    bool _gathering = false;
    SupportValueFlow _flow = SupportValueFlow::live;
    // Since the last push the backend took, or since the wait for one began.
    QElapsedTimer _sinceDelivered;
};
