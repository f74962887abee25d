/*
 * Keeps just the latest run, with a flag that lets an interrupted one be taken a single time.
 */
#include "apply_record.h"

void ApplyRecord::keep(QString fileName, QList<UnitApplyResult> results)
{
    Run run;
    run.fileName = std::move(fileName);
    run.endedAt = QDateTime::currentDateTime();
    // Must come before the results are moved into the run.
    run.interrupted = UnitApplyResult::endedByDongleLoss(results);
    run.results = std::move(results);
    _last = run;
    _unshown = run.interrupted;
    emit kept(run);
}

std::optional<ApplyRecord::Run> ApplyRecord::takeUnshownInterruption()
{
    if (!_unshown || !_last)
        return std::nullopt;
    _unshown = false;
    return _last;
}
