#include "catalog_check.h"

#include <QHash>
#include <QSet>

namespace CatalogCheck {

namespace {

// The first id that two records of a table share.
template<typename Record>
std::optional<QString> repeatedId(const QList<Record> &records, const QString &table)
{
    QSet<qint64> seen;
    for (const Record &record : records) {
        if (seen.contains(record.id))
            return QStringLiteral("The catalog repeats %1 id %2").arg(table).arg(record.id);
        seen.insert(record.id);
    }
    return std::nullopt;
}

template<typename Record>
QSet<qint64> idsOf(const QList<Record> &records)
{
    QSet<qint64> ids;
    for (const Record &record : records)
        ids.insert(record.id);
    return ids;
}

// The first pair of (first, second) that two records share, and the first record whose parts
// name rows that are not in the catalog.
template<typename Record, typename First, typename Second>
std::optional<QString> pairsAndReferences(const QList<Record> &records, const QString &table, First first,
                                          const QString &firstName, const QSet<qint64> &firstIds, Second second,
                                          const QString &secondName, const QSet<qint64> &secondIds)
{
    QHash<QPair<qint64, qint64>, qint64> seen;
    for (const Record &record : records) {
        const QPair<qint64, qint64> key(first(record), second(record));
        if (const auto earlier = seen.constFind(key); earlier != seen.cend()) {
            return QStringLiteral("The catalog repeats %1 %2 %3 with %4 %5 (ids %6 and %7)")
                .arg(table, firstName)
                .arg(key.first)
                .arg(secondName)
                .arg(key.second)
                .arg(*earlier)
                .arg(record.id);
        }
        seen.insert(key, record.id);
        if (!firstIds.contains(key.first))
            return QStringLiteral("The catalog's %1 %2 names %3 %4, which is not in the catalog")
                .arg(table)
                .arg(record.id)
                .arg(firstName)
                .arg(key.first);
        if (!secondIds.contains(key.second))
            return QStringLiteral("The catalog's %1 %2 names %3 %4, which is not in the catalog")
                .arg(table)
                .arg(record.id)
                .arg(secondName)
                .arg(key.second);
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> problemIn(const SynchronizationData &data)
{
    for (const std::optional<QString> &problem :
         {repeatedId(data.controlBoards, QStringLiteral("control board")), repeatedId(data.devices, QStringLiteral("device")),
          repeatedId(data.listVersions, QStringLiteral("list version")), repeatedId(data.settings, QStringLiteral("setting")),
          repeatedId(data.actualData, QStringLiteral("actual data")),
          repeatedId(data.listVersionSettings, QStringLiteral("setting list entry")),
          repeatedId(data.listVersionActualData, QStringLiteral("actual data list entry"))}) {
        if (problem)
            return problem;
    }

    const QSet<qint64> boards = idsOf(data.controlBoards);
    for (const DeviceData &device : data.devices) {
        if (!boards.contains(device.controlBoard))
            return QStringLiteral("The catalog's device %1 names control board %2, which is not in the catalog")
                .arg(device.id)
                .arg(device.controlBoard);
    }
    // A list version is known by its number on its control board; every board is in the catalog.
    const QSet<qint64> anyNumber = [&data] {
        QSet<qint64> numbers;
        for (const ListVersionData &version : data.listVersions)
            numbers.insert(version.version);
        return numbers;
    }();
    if (auto problem = pairsAndReferences(
            data.listVersions, QStringLiteral("list version"), [](const ListVersionData &v) { return v.version; },
            QStringLiteral("number"), anyNumber, [](const ListVersionData &v) { return v.controlBoard; },
            QStringLiteral("control board"), boards))
        return problem;

    const QSet<qint64> versions = idsOf(data.listVersions);
    if (auto problem = pairsAndReferences(
            data.listVersionSettings, QStringLiteral("setting list entry"),
            [](const SettingListVersionData &e) { return e.setting; }, QStringLiteral("setting"), idsOf(data.settings),
            [](const SettingListVersionData &e) { return e.listVersion; }, QStringLiteral("list version"), versions))
        return problem;
    return pairsAndReferences(
        data.listVersionActualData, QStringLiteral("actual data list entry"),
        [](const ActualDataListVersionData &e) { return e.actualData; }, QStringLiteral("actual data"),
        idsOf(data.actualData), [](const ActualDataListVersionData &e) { return e.listVersion; },
        QStringLiteral("list version"), versions);
}

} // namespace CatalogCheck
