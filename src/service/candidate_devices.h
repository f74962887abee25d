#pragma once

#include "models/persisted/device.h"

#include <QCoroTask>
#include <QFuture>
#include <QHash>
#include <QList>

#include <memory>

class StoreService;

// The catalog devices of each hardware type, the candidates of a newly heard unit. Read once
// per type and shared by every unit of that type until the catalog is replaced: fifty units
// heard in one discovery ask the database once per type instead of once each, and their
// candidate lists share one copy of the records instead of holding fifty.
class CandidateDevices
{
public:
    explicit CandidateDevices(StoreService &store);
    CandidateDevices(const CandidateDevices &) = delete;
    CandidateDevices &operator=(const CandidateDevices &) = delete;

    // In the order the determination scores them; a failed read is thrown to every unit that
    // waited for it, and the next unit reads again.
    QCoro::Task<QList<Device>> ofHardwareType(qint64 hardwareType);
    // The catalog has changed: every type is read anew from now on.
    void forget();

private:
    struct Reading
    {
        QFuture<QList<Device>> devices;
        quint64 id = 0;
    };
    // Shared with the reads under way, which may end after this object.
    struct Readings
    {
        QHash<qint64, Reading> byType;
        quint64 nextId = 1;
    };
    QFuture<QList<Device>> read(qint64 hardwareType);

    StoreService &_store;
    std::shared_ptr<Readings> _readings = std::make_shared<Readings>();
};
