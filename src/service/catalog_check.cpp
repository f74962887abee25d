/*
 * Checks a catalog in memory, without touching the database, and words the first problem it meets.
 * Small templates each scan one table for one kind of fault and return at the first hit, and
 * problemIn runs them in two rounds. Repeated ids are looked for first; the second round then
 * checks the references and the unique pairs, using sets of the ids. The templates take the fields
 * to compare as functions, so one scan serves tables with different record types.
 */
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

// The first pair of (first, second) that two records share.
template<typename Record, typename First, typename Second>
std::optional<QString> repeatedPair(const QList<Record> &records, const QString &table, First first,
    const QString &firstName, Second second, const QString &secondName)
{
    // Maps each pair to the id of the record that had it first, so that the message can name both
    // records.
    QHash<QPair<qint64, qint64>, qint64> seen;
    for (const Record &record : records) {
        const QPair<qint64, qint64> key(first(record), second(record));
        if (const auto earlier = seen.constFind(key); earlier != seen.cend()) {
            // Two list versions 12 and 15 that both have number 3 on board 7 give "The catalog
            // repeats list version number 3 with control board 7 (ids 12 and 15)".
            return QStringLiteral("The catalog repeats %1 %2 %3 with %4 %5 (ids %6 and %7)")
                .arg(table, firstName)
                .arg(key.first)
                .arg(secondName)
                .arg(key.second)
                .arg(*earlier)
                .arg(record.id);
        }
        seen.insert(key, record.id);
    }
    return std::nullopt;
}

// The first record that names a row (through reference) that is not in the catalog.
template<typename Record, typename Reference>
std::optional<QString> missingRow(const QList<Record> &records, const QString &table, Reference reference,
    const QString &referenceName, const QSet<qint64> &ids)
{
    // An empty table passes, but a single record fails when ids is empty, since its reference then
    // has no row to match. A device 5 on an absent board 9 gives "The catalog's device 5 names
    // control board 9, which is not in the catalog".
    for (const Record &record : records) {
        if (!ids.contains(reference(record)))
            return QStringLiteral("The catalog's %1 %2 names %3 %4, which is not in the catalog")
                .arg(table)
                .arg(record.id)
                .arg(referenceName)
                .arg(reference(record));
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> problemIn(const SynchronizationData &data)
{
    // The braced list is built in full before the loop starts, so every table is scanned even when
    // the first one has a problem. The order of the list decides which problem is reported.
    for (const std::optional<QString> &problem : {repeatedId(data.controlBoards, QStringLiteral("control board")),
             repeatedId(data.devices, QStringLiteral("device")),
             repeatedId(data.listVersions, QStringLiteral("list version")),
             repeatedId(data.settings, QStringLiteral("setting")),
             repeatedId(data.actualData, QStringLiteral("actual data")),
             repeatedId(data.listVersionSettings, QStringLiteral("setting list entry")),
             repeatedId(data.listVersionActualData, QStringLiteral("actual data list entry"))}) {
        if (problem)
            return problem;
    }

    // These sets are built after the id round has passed, so each id in them stands for exactly
    // one record and a reference found there is unambiguous.
    const QSet<qint64> boards = idsOf(data.controlBoards);
    const QSet<qint64> versions = idsOf(data.listVersions);
    const QString board = QStringLiteral("control board");
    const QString version = QStringLiteral("list version");
    const QString settingEntry = QStringLiteral("setting list entry");
    const QString actualDataEntry = QStringLiteral("actual data list entry");
    // Generic, because devices and list versions both carry a control board; versionOf serves both
    // entry tables in the same way.
    const auto boardOf = [](const auto &record) { return record.controlBoard; };
    const auto versionOf = [](const auto &record) { return record.listVersion; };
    const auto settingOf = [](const SettingListVersionData &entry) { return entry.setting; };
    const auto actualDataOf = [](const ActualDataListVersionData &entry) { return entry.actualData; };
    // A pair is unique as a whole: number 3 may occur on boards 7 and 8, and one setting may be in
    // many list versions, but not twice in the same one.
    for (const std::optional<QString> &problem :
        {missingRow(data.devices, QStringLiteral("device"), boardOf, board, boards),
            repeatedPair(
                data.listVersions, version, [](const ListVersionData &v) { return v.version; },
                QStringLiteral("number"), boardOf, board),
            missingRow(data.listVersions, version, boardOf, board, boards),
            repeatedPair(
                data.listVersionSettings, settingEntry, settingOf, QStringLiteral("setting"), versionOf, version),
            missingRow(
                data.listVersionSettings, settingEntry, settingOf, QStringLiteral("setting"), idsOf(data.settings)),
            missingRow(data.listVersionSettings, settingEntry, versionOf, version, versions),
            repeatedPair(data.listVersionActualData, actualDataEntry, actualDataOf, QStringLiteral("actual data"),
                versionOf, version),
            missingRow(data.listVersionActualData, actualDataEntry, actualDataOf, QStringLiteral("actual data"),
                idsOf(data.actualData)),
            missingRow(data.listVersionActualData, actualDataEntry, versionOf, version, versions)}) {
        if (problem)
            return problem;
    }
    return std::nullopt;
}

} // namespace CatalogCheck
