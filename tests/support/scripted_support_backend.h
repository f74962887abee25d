/*
 * Each call reads the public switches at that moment, so a test can change the outcome between
 * calls. Failures are thrown inside the coroutines and therefore surface where the task is
 * awaited, not at the call itself.
 */
#pragma once

#include "service/api_service.h"
#include "service/support_request_service.h"

// A backend whose answers the test sets, and which counts what it was asked.
class ScriptedBackend : public SupportRequestApi
{
public:
    enum class Answer { ok, closed, refused, lost };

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
    QList<UpdatesRequest> sent;

    QCoro::Task<SupportRequestData> open(QString) override
    {
        // Counted before the outcome is chosen, so refused attempts are included; status() and
        // close() count the same way.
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
        if (closeAnswer == Answer::lost)
            throw NetworkError(QStringLiteral("Connection refused"));
        // Reports closed for this reply only: a later status() still follows closedOnPoll.
        co_return answer(true);
    }
    QCoro::Task<bool> send(qint64, UpdatesRequest request) override
    {
        if (sendAnswer == Answer::refused)
            throw ApiResponseException(QStringLiteral("Internal Server Error"));
        if (sendAnswer == Answer::lost)
            throw NetworkError(QStringLiteral("Connection refused"));
        // Reached only when nothing was thrown, so refused and lost updates are absent. With
        // closed, the request is recorded although the result is false.
        sent.append(request);
        co_return sendAnswer == Answer::ok;
    }

private:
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
