/*
 * Declares typed access to the tables of the local database, one class for each, on top of
 * AbstractRepository, which receives the store and the table name. Classes with lookups of their
 * own return QCoro tasks, so callers await the rows instead of blocking. The catalog lookups go
 * from a hardware type and list version to the settings and actual data a unit offers, while
 * ConnectedDeviceRepository serves the records of units by identifier. String lists are taken by
 * value, so a coroutine owns its copy while it is suspended.
 */
#pragma once

#include "abstract_repository.h"
#include "models/persisted/actual_data.h"
#include "models/persisted/actual_data_list_version.h"
#include "models/persisted/connected_device.h"
#include "models/persisted/control_board.h"
#include "models/persisted/device.h"
#include "models/persisted/list_version.h"
#include "models/persisted/setting.h"
#include "models/persisted/setting_list_version.h"

#include <QHash>
#include <QStringList>

// One repository per table. Access-level lists are the words a user may see (NONE, BASIC,
// ADVANCED, ADMIN), each bound to its own placeholder.

class ControlBoardRepository : public AbstractRepository<ControlBoardRepository, ControlBoard>
{
public:
    // The name must match the table in DatabaseSchema exactly; the same holds for the constructors
    // below.
    explicit ControlBoardRepository(StoreService &store) : AbstractRepository(store, QStringLiteral("control_board")) {}
};

class DeviceRepository : public AbstractRepository<DeviceRepository, Device>
{
public:
    explicit DeviceRepository(StoreService &store) : AbstractRepository(store, QStringLiteral("device")) {}

    // The catalog devices of one hardware type, in the order the determination scores them.
    QCoro::Task<QList<Device>> findByHardwareType(qint64 hardwareType);
    // Each picture name once, without devices that have none.
    QCoro::Task<QStringList> findAllImageNames();
};

class ListVersionRepository : public AbstractRepository<ListVersionRepository, ListVersion>
{
public:
    explicit ListVersionRepository(StoreService &store) : AbstractRepository(store, QStringLiteral("list_version")) {}

    // Empty when the hardware type has no such list version.
    QCoro::Task<std::optional<ListVersion>> findByHardwareTypeAndListVersion(qint64 hardwareType, qint64 listVersion);
};

class SettingRepository : public AbstractRepository<SettingRepository, Setting>
{
public:
    explicit SettingRepository(StoreService &store) : AbstractRepository(store, QStringLiteral("setting")) {}

    // Readable settings of a unit's list version, by ascending index.
    QCoro::Task<QList<Setting>> findByHardwareTypeAndListVersion(qint64 hardwareType, qint64 listVersion,
                                                                  QStringList levels);
    // Writable settings of a unit's list version, by ascending index.
    QCoro::Task<QList<Setting>> findWritableByHardwareTypeAndListVersion(qint64 hardwareType, qint64 listVersion,
                                                                          QStringList levels);
    // Settings of all access levels by ascending index, for callers that already hold the id of
    // the list version.
    QCoro::Task<QList<Setting>> findByListVersionId(qint64 listVersionId);
    // Each icon name once; NULL and empty names are left out.
    QCoro::Task<QStringList> findAllIconNames();

private:
    // accessColumn goes into the SQL text unbound, so only the constants read_access and
    // write_access are passed.
    QCoro::Task<QList<Setting>> findByAccessColumn(const char *accessColumn, qint64 hardwareType, qint64 listVersion,
                                                   QStringList levels);
};

class ActualDataRepository : public AbstractRepository<ActualDataRepository, ActualData>
{
public:
    explicit ActualDataRepository(StoreService &store) : AbstractRepository(store, QStringLiteral("actual_data")) {}

    // Readable actual data of a unit's list version, by ascending index.
    QCoro::Task<QList<ActualData>> findByHardwareTypeAndListVersion(qint64 hardwareType, qint64 listVersion,
                                                                     QStringList levels);
    // Unfiltered by access level, by ascending index.
    QCoro::Task<QList<ActualData>> findByListVersionId(qint64 listVersionId);
    QCoro::Task<QStringList> findAllIconNames();
};

// Rows that place a setting in a list version. SettingRepository reads this table through its own
// joins, so it needs no lookup here.
class SettingListVersionRepository : public AbstractRepository<SettingListVersionRepository, SettingListVersion>
{
public:
    explicit SettingListVersionRepository(StoreService &store)
        : AbstractRepository(store, QStringLiteral("setting_list_version"))
    {
    }
};

// The counterpart for actual data, likewise joined directly by ActualDataRepository.
class ActualDataListVersionRepository
    : public AbstractRepository<ActualDataListVersionRepository, ActualDataListVersion>
{
public:
    explicit ActualDataListVersionRepository(StoreService &store)
        : AbstractRepository(store, QStringLiteral("actual_data_list_version"))
    {
    }
};

class ConnectedDeviceRepository : public AbstractRepository<ConnectedDeviceRepository, ConnectedDevice>
{
public:
    explicit ConnectedDeviceRepository(StoreService &store)
        : AbstractRepository(store, QStringLiteral("connected_device"))
    {
    }

    // Oldest first.
    QCoro::Task<QList<ConnectedDevice>> fetchAll();
    // Empty when no record has this identifier.
    QCoro::Task<std::optional<ConnectedDevice>> fetchWithIdentifier(QString identifier);
    // Records in no set order; unknown identifiers are skipped, and an empty list returns at once
    // without a query.
    QCoro::Task<QList<ConnectedDevice>> fetchWithIdentifiers(QStringList identifiers);
    // Every record by identifier.
    QCoro::Task<QHash<QString, ConnectedDevice>> fetchAllAsMap();
};
