#pragma once

#include <QCoroTask>

#include <chrono>

namespace QKeychain {
class Job;
}

// Starts a credential-store job and waits for its answer, at most limit, without blocking the
// event loop. True when the job answered: its results can be read, and it is released later.
// False when it did not answer in time: it is left to delete itself whenever it ends, since the
// store still holds it and would touch it when it does.
//
// The job is kept alive until the caller has resumed. A job that deletes itself on finishing
// can be deleted before a queued resumption reaches its waiter (a deferred delete handled
// first), and that waiter then waits for ever.
QCoro::Task<bool> runCredentialJob(QKeychain::Job *job, std::chrono::milliseconds limit);
