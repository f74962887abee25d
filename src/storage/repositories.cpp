/*
 * Builds the SQL and the bound values for the lookups of each repository and leaves running them
 * to the helpers inherited from AbstractRepository. Catalog lookups start from a hardware type and
 * a list version, or directly from a list version id, and join through the link tables to reach
 * settings and actual data. Lookups that need local variables are coroutines, so those variables
 * live until the awaited result is there; the others hand on the task of the helper.
 */
#include "repositories.h"

namespace {

// The version number is unique only within one control board, so the hardware type is needed to
// pick the list.
const QString listVersionByHardwareTypeSql =
    QStringLiteral("SELECT lv.* from list_version lv JOIN control_board cb on cb.id = lv.control_board_id "
                   "WHERE cb.hardware_type = ? AND lv.version = ?");
const QString connectedDeviceByIdentifierSql =
    QStringLiteral("SELECT cd.* from connected_device cd WHERE cd.identifier = ?");
const QString connectedDevicesByIdentifiersSql =
    QStringLiteral("SELECT cd.* from connected_device cd WHERE cd.identifier in (%1)");
// %1 is the access column and %2 the placeholder list. With read_access and two levels the test
// becomes "s.read_access in (?, ?)". The values must be bound in the order hardware type, version,
// levels. The index and tag come from the link table because they belong to the setting within one
// list version.
const QString settingsByAccessSql = QStringLiteral("SELECT s.*, slv.setting_index, slv.setting_tag from control_board cb "
                                                   "JOIN list_version lv on lv.control_board_id = cb.id "
                                                   "JOIN setting_list_version slv on slv.list_version_id = lv.id "
                                                   "JOIN setting s on s.id = slv.setting_id "
                                                   "WHERE cb.hardware_type = ? AND lv.version = ? AND s.%1 in (%2) "
                                                   "ORDER BY slv.setting_index");
// Here %1 is the placeholder list, as actual_data has no write_access column to choose from.
const QString actualDataByAccessSql = QStringLiteral("SELECT a.*, alv.actual_data_index from control_board cb "
                                                     "JOIN list_version lv on lv.control_board_id = cb.id "
                                                     "JOIN actual_data_list_version alv on alv.list_version_id = lv.id "
                                                     "JOIN actual_data a on a.id = alv.actual_data_id "
                                                     "WHERE cb.hardware_type = ? AND lv.version = ? "
                                                     "AND a.read_access in (%1) ORDER BY alv.actual_data_index");

// Appends the levels behind the fixed arguments, matching the "in (...)" test that follows the
// other two placeholders. Hardware type 7, version 12 and levels BASIC, ADVANCED give 7, 12,
// BASIC, ADVANCED.
QVariantList withLevels(QVariantList arguments, const QStringList &levels)
{
    for (const QString &level : levels)
        arguments.append(level);
    return arguments;
}

} // namespace

// SQLite sorts NULL first, so devices without an article number setting index lead the list. The
// id settles ties and keeps the order stable between calls.
QCoro::Task<QList<Device>> DeviceRepository::findByHardwareType(qint64 hardwareType)
{
    return query(QStringLiteral("SELECT d.* from control_board cb JOIN device d on d.control_board_id = cb.id "
                                            "WHERE cb.hardware_type = ? "
                                            "ORDER BY article_number_setting_index, type_setting_index1, "
                                            "type_setting_index2, id"),
                             {hardwareType});
}

// DISTINCT returns a picture shared by several devices once.
QCoro::Task<QStringList> DeviceRepository::findAllImageNames()
{
    return distinctNames(QStringLiteral("SELECT DISTINCT image FROM device WHERE image IS NOT NULL"));
}

QCoro::Task<std::optional<ListVersion>> ListVersionRepository::findByHardwareTypeAndListVersion(qint64 hardwareType,
                                                                                                 qint64 listVersion)
{
    // Arguments are built before co_await: GCC 12 cannot keep an initializer list across it.
    const QVariantList arguments{hardwareType, listVersion};
    const QList<ListVersion> found = co_await query(listVersionByHardwareTypeSql, arguments);
    // An unknown hardware type or version is an ordinary result, not an error.
    if (found.isEmpty())
        co_return std::nullopt;
    co_return found.constFirst();
}

// Shared by the readable and writable lookups, which differ only in the column. A column name
// cannot be bound, so accessColumn becomes part of the SQL text and must be a fixed name from the
// code, never input. With no levels the test is "in ()", which SQLite accepts and which matches
// nothing, so the result is empty.
QCoro::Task<QList<Setting>> SettingRepository::findByAccessColumn(const char *accessColumn, qint64 hardwareType,
                                                                  qint64 listVersion, QStringList levels)
{
    // Both markers are filled by one arg call, so text put in for %1 is not searched for %2.
    const QString sql =
        settingsByAccessSql.arg(QLatin1StringView(accessColumn), SqlStatements::placeholders(levels.size()));
    const QVariantList arguments = withLevels({hardwareType, listVersion}, levels);
    co_return co_await query(sql, arguments);
}

QCoro::Task<QList<Setting>> SettingRepository::findByHardwareTypeAndListVersion(qint64 hardwareType,
                                                                                qint64 listVersion, QStringList levels)
{
    return findByAccessColumn("read_access", hardwareType, listVersion, std::move(levels));
}

QCoro::Task<QList<Setting>> SettingRepository::findWritableByHardwareTypeAndListVersion(qint64 hardwareType,
                                                                                        qint64 listVersion,
                                                                                        QStringList levels)
{
    return findByAccessColumn("write_access", hardwareType, listVersion, std::move(levels));
}

// Applies no access filter: settings of every level are returned, by ascending index.
QCoro::Task<QList<Setting>> SettingRepository::findByListVersionId(qint64 listVersionId)
{
    return query(QStringLiteral("SELECT s.*, slv.setting_index, slv.setting_tag from setting_list_version slv "
                                            "JOIN setting s on s.id = slv.setting_id WHERE slv.list_version_id = ? "
                                            "ORDER BY setting_index"),
                             {listVersionId});
}

QCoro::Task<QStringList> SettingRepository::findAllIconNames()
{
    return distinctNames(
        QStringLiteral("SELECT DISTINCT icon FROM setting WHERE icon IS NOT NULL AND icon <> ''"));
}

// Works like the settings lookup, with read_access written into the SQL. The number of
// placeholders and of appended levels both come from the same list, so they agree.
QCoro::Task<QList<ActualData>> ActualDataRepository::findByHardwareTypeAndListVersion(qint64 hardwareType,
                                                                                      qint64 listVersion,
                                                                                      QStringList levels)
{
    const QString sql = actualDataByAccessSql.arg(SqlStatements::placeholders(levels.size()));
    const QVariantList arguments = withLevels({hardwareType, listVersion}, levels);
    co_return co_await query(sql, arguments);
}

QCoro::Task<QList<ActualData>> ActualDataRepository::findByListVersionId(qint64 listVersionId)
{
    return query(QStringLiteral("SELECT a.*, alv.actual_data_index from actual_data_list_version alv "
                                            "JOIN actual_data a on a.id = alv.actual_data_id "
                                            "WHERE alv.list_version_id = ? ORDER BY actual_data_index"),
                             {listVersionId});
}

QCoro::Task<QStringList> ActualDataRepository::findAllIconNames()
{
    return distinctNames(
        QStringLiteral("SELECT DISTINCT icon FROM actual_data WHERE icon IS NOT NULL AND icon <> ''"));
}

QCoro::Task<QList<ConnectedDevice>> ConnectedDeviceRepository::fetchAll()
{
    return queryRowByRow(QStringLiteral("SELECT cd.* from connected_device cd ORDER BY added_at"), {});
}

// The table does not force identifiers to be unique; should several rows match, the first one
// returned is taken.
QCoro::Task<std::optional<ConnectedDevice>> ConnectedDeviceRepository::fetchWithIdentifier(QString identifier)
{
    const QVariantList arguments{identifier};
    const QList<ConnectedDevice> found = co_await queryRowByRow(connectedDeviceByIdentifierSql, arguments);
    if (found.isEmpty())
        co_return std::nullopt;
    co_return found.constFirst();
}

QCoro::Task<QList<ConnectedDevice>> ConnectedDeviceRepository::fetchWithIdentifiers(QStringList identifiers)
{
    // With nothing to look for, the database is not asked at all.
    if (identifiers.isEmpty())
        co_return QList<ConnectedDevice>();
    QVariantList arguments;
    for (const QString &identifier : identifiers)
        arguments.append(identifier);
    // The result follows no set order and leaves out unknown identifiers, so callers must match
    // records by their identifier and not by position. An identifier given twice still returns its
    // row once.
    co_return co_await queryRowByRow(connectedDevicesByIdentifiersSql.arg(SqlStatements::placeholders(identifiers.size())),
                             arguments);
}

// fetchAll returns the oldest first and insert replaces an existing key, so of two records with
// the same identifier the one added last remains.
QCoro::Task<QHash<QString, ConnectedDevice>> ConnectedDeviceRepository::fetchAllAsMap()
{
    QHash<QString, ConnectedDevice> byIdentifier;
    for (const ConnectedDevice &device : co_await fetchAll())
        byIdentifier.insert(device.identifier, device);
    co_return byIdentifier;
}
