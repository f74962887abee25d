#pragma once

#include "service/api_service.h"
#include "service/support_request_service.h"

#include <QCoroSignal>

// Holds the calls of a backend that does not answer until it is let go.
class StallGate : public QObject
{
    Q_OBJECT

signals:
    void released();
};

// A backend whose answers the test sets, and which counts what it was asked.
class ScriptedBackend : public SupportRequestApi
{
public:
    // stalled: the call waits until release() (or the backend's end) and then fails as timed out.
    enum class Answer { ok, closed, refused, lost, stalled };

    ~ScriptedBackend() override { release(); }

    // Lets the stalled calls end.
    void release() { emit _gate->released(); }

    Answer openAnswer = Answer::ok;
    bool assigned = false;
    bool closedOnPoll = false;
    Answer sendAnswer = Answer::ok;
    // Only ok and lost: a poll or a close that reaches the backend, or one that does not.
    Answer statusAnswer = Answer::ok;
    Answer closeAnswer = Answer::ok;
    int opens = 0;
    int polls = 0;
    int closes = 0;
    int sends = 0; // every push asked, also those that do not come back
    QList<UpdatesRequest> sent;

    QCoro::Task<SupportRequestData> open(QString) override
    {
        ++opens;
        if (openAnswer == Answer::refused)
            throw ApiResponseException(QStringLiteral("Forbidden"));
        co_return answer(openAnswer == Answer::closed);
    }
    QCoro::Task<SupportRequestData> status(qint64) override
    {
        ++polls;
        if (statusAnswer == Answer::lost)
            throw NetworkError(QStringLiteral("Connection refused"));
        co_return answer(closedOnPoll);
    }
    QCoro::Task<SupportRequestData> close(qint64) override
    {
        ++closes;
        if (closeAnswer == Answer::stalled) {
            QCoro::Task<> stalled = stall(_gate);
            co_await std::move(stalled);
        }
        if (closeAnswer == Answer::lost)
            throw NetworkError(QStringLiteral("Connection refused"));
        co_return answer(true);
    }
    QCoro::Task<bool> send(qint64, UpdatesRequest request) override
    {
        ++sends;
        if (sendAnswer == Answer::stalled) {
            QCoro::Task<> stalled = stall(_gate);
            co_await std::move(stalled);
        }
        if (sendAnswer == Answer::refused)
            throw ApiResponseException(QStringLiteral("Internal Server Error"));
        if (sendAnswer == Answer::lost)
            throw NetworkError(QStringLiteral("Connection refused"));
        sent.append(request);
        co_return sendAnswer == Answer::ok;
    }

private:
    // Touches nothing of the backend after the wait: it may be gone by then.
    static QCoro::Task<> stall(std::shared_ptr<StallGate> gate)
    {
        co_await qCoro(gate.get(), &StallGate::released);
        throw NetworkError(QStringLiteral("Timed out"));
    }

    std::shared_ptr<StallGate> _gate = std::make_shared<StallGate>();

    // Builds a new reply from the current assigned flag, with the same id throughout, so
    // successive replies read as one request.
    SupportRequestData answer(bool closed) const
    {
        SupportRequestData data;
        data.id = 7;
        data.closed = closed;
        data.assigned = assigned;
        return data;
    }
};
