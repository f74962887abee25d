#include "candidate_devices.h"

#include "storage/repositories.h"
#include "utils/detached_task.h"

#include <QCoroFuture>
#include <QPromise>

#include <exception>
#include <memory>

CandidateDevices::CandidateDevices(StoreService &store) : _store(store)
{
}

QCoro::Task<QList<Device>> CandidateDevices::ofHardwareType(qint64 hardwareType)
{
    const auto known = _readings->byType.constFind(hardwareType);
    // A copy: the table may change (or go) while this unit waits.
    QFuture<QList<Device>> devices = known != _readings->byType.constEnd() ? known->devices : read(hardwareType);
    co_return co_await devices;
}

void CandidateDevices::forget()
{
    _readings->byType.clear();
}

QFuture<QList<Device>> CandidateDevices::read(qint64 hardwareType)
{
    auto promise = std::make_shared<QPromise<QList<Device>>>();
    const Reading reading {promise->future(), _readings->nextId++};
    promise->start();
    // Known before the read starts: one that fails at once must still be forgotten.
    _readings->byType.insert(hardwareType, reading);
    runDetached(
        [](StoreService &store, std::weak_ptr<Readings> readings, std::shared_ptr<QPromise<QList<Device>>> promise,
            qint64 hardwareType, quint64 id) -> QCoro::Task<> {
            try {
                DeviceRepository repository(store);
                QList<Device> devices = co_await repository.findByHardwareType(hardwareType);
                promise->addResult(std::move(devices));
            } catch (...) {
                promise->setException(std::current_exception());
                // Not kept: the next unit of this type tries the database again.
                if (const std::shared_ptr<Readings> still = readings.lock()) {
                    const auto known = still->byType.constFind(hardwareType);
                    if (known != still->byType.constEnd() && known->id == id)
                        still->byType.erase(known);
                }
            }
            promise->finish();
        }(_store, _readings, promise, hardwareType, reading.id));
    return reading.devices;
}
