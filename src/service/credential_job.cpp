#include "credential_job.h"

#include <QCoroTimer>
#include <QTimer>
#include <qt6keychain/keychain.h>

QCoro::Task<bool> runCredentialJob(QKeychain::Job *job, std::chrono::milliseconds limit)
{
    job->setAutoDelete(false);
    // One timer wakes the wait either way: at the limit, or at once when the job answers. It
    // lives in this frame, so the connection ends with the wait and a late answer touches nothing.
    QTimer wake;
    wake.setSingleShot(true);
    bool answered = false;
    QObject::connect(job, &QKeychain::Job::finished, &wake, [&answered, &wake] {
        answered = true;
        wake.start(0);
    });
    job->start();
    wake.start(limit);
    co_await qCoro(wake).waitForTimeout();
    if (answered)
        job->deleteLater();
    else
        job->setAutoDelete(true);
    co_return answered;
}
