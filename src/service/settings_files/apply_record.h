#pragma once

#include "multi_unit_applier.h"

#include <QDateTime>
#include <QObject>

#include <optional>

// The outcome of the last run of a file applied to several units, kept beyond the screen that
// started it: a lost dongle takes every screen away, and what became of each unit must still be
// shown once the dongle is back.
class ApplyRecord : public QObject
{
    Q_OBJECT

public:
    struct Run
    {
        QString fileName;
        QDateTime endedAt;
        QList<UnitApplyResult> results;
        bool interrupted = false; // ended by the dongle's loss
    };

    using QObject::QObject;

    // Replaces the run kept before. An interrupted run waits to be shown.
    void keep(QString fileName, QList<UnitApplyResult> results);
    const std::optional<Run> &last() const { return _last; }
    // The interrupted run not shown yet, once: it counts as shown from then on.
    std::optional<Run> takeUnshownInterruption();
    // The screen that started the run showed its outcome itself.
    void markShown() { _unshown = false; }

signals:
    void kept(const ApplyRecord::Run &run);

private:
    std::optional<Run> _last;
    bool _unshown = false;
};
