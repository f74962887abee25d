/*
 * Supplies the default dashboard tiles for a group of units from a fixed table. The constructor
 * expands every row once: the shorthand is split, each entry becomes the text of a widget
 * identifier, and the list is stored under the parsed group. Lookups afterwards only read that
 * map.
 */
#include "standard_dashboard_service.h"

#include "models/widget_identifier.h"

namespace {

// The combined tiles of the four unit types, by the names the table below uses.
const QHash<QString, WidgetIdentifier> &combinedTiles()
{
    // The first list of each tile holds setting indexes, the second data value indexes, in the
    // same order of arguments as for the single tiles below.
    static const QHash<QString, WidgetIdentifier> tiles{
        {QStringLiteral("C18"), WidgetIdentifier({4, 5, 6, 29}, {0, 1, 2, 3, 4, 5, 6, 7})},
        {QStringLiteral("C29"), WidgetIdentifier({}, {1, 3, 6, 8, 9, 10, 11, 12, 13})},
        {QStringLiteral("C121"), WidgetIdentifier({0, 82, 83}, {3, 7, 8, 9, 10})},
        {QStringLiteral("C131"), WidgetIdentifier({0, 150}, {2, 3, 11, 12, 15, 17})},
    };
    return tiles;
}

// Group identifier text -> tiles: Cnn a combined tile, sN the tile of setting N, dN the tile of
// data value N, in layout order.
const QList<std::pair<const char *, const char *>> table{
    {"t:18:s:41,0", "C18 s10 s22 s41 d11 d12 d13 d15 d31"},
    {"t:18:s:41,1", "C18 s10 s22 s41 d11 d12 d13 d15 d31"},
    {"t:18:s:41,2", "C18 s10 s22 s41 s90 s112 d11 d12 d13 d15 d31 d30 d39 d40"},
    {"t:18:s:41,3", "C18 s10 s22 s41 d11 d12 d13 d15 d31 d33 d39 d40"},
    {"t:18:s:41,1,132,1", "C18 s10 s22 s41 s133 d11 d12 d13 d15 d31"},
    {"t:18:s:41,2,132,1", "C18 s10 s22 s41 s90 s112 s133 d11 d12 d13 d15 d31 d30 d39 d40"},
    {"t:18:s:41,3,132,1", "C18 s10 s22 s41 s133 d11 d12 d13 d15 d31 d33 d39 d40"},
    {"t:131:s:20,0", "C131 s0 d0 d1 d2 d3 d12 d15 d17 d23 d36"},
    {"t:131:s:20,1", "C131 s0 d0 d1 d2 d3 d12 d15 d17 d23 d36 d8 d14 d32 d33 d34 d35 d41"},
    {"t:131:s:20,2", "C131 s0 d0 d1 d2 d3 d12 d15 d17 d23 d36 d18 d19 d20"},
    {"t:131:s:20,3", "C131 s0 d0 d1 d2 d3 d12 d15 d17 d23 d36"},
    {"t:131:s:20,0,156,1", "C131 s0 d0 d1 d2 d3 d12 d15 d17 d23 d36"},
    {"t:131:s:20,1,156,1", "C131 s0 d0 d1 d2 d3 d12 d15 d17 d23 d36 d8 d14 d32 d33 d34 d35 d41"},
    {"t:131:s:20,2,156,1", "C131 s0 d0 d1 d2 d3 d12 d15 d17 d23 d36"},
    {"t:131:s:20,3,156,1", "C131 s0 d0 d1 d2 d3 d12 d15 d17 d23 d36"},
    {"t:29:s:0,58", "C29 s30 s31 s32 d2 d14 d15 d16"},
    {"t:29:s:0,16", "C29 s30 s31 s32 d2 d14 d15 d16"},
    {"t:29:s:0,9", "C29 s30 s31 s32 d2 d14 d15 d16"},
    {"t:29:s:0,50", "C29 s30 s31 s32 d2 d14 d15 d16"},
    {"t:120", "s0 s9 s10 s13 s82 s83 d0 d1 d2 d3 d6 d8 d9 d10 d16 d18"},
    {"t:121", "C121 s0 s9 s10 s13 s82 s83 d0 d1 d2 d3 d6 d8 d9 d10 d16 d18 d4 d7 d11 d17"},
    {"t:33", "d0 d1 d2 d3"},
};

QString tileText(const QString &entry)
{
    // The whole entry is the key here, letter included. A name missing from the combined tiles
    // raises no error but yields the text of a default identifier, so both tables have to agree.
    if (entry.startsWith(QLatin1Char('C')))
        return combinedTiles().value(entry).toString();
    // "s112" gives 112. Text that is no number gives 0, and whatever starts with neither C nor s
    // is taken as a data value.
    const int index = entry.mid(1).toInt();
    if (entry.startsWith(QLatin1Char('s')))
        return WidgetIdentifier({index}, {}).toString();
    return WidgetIdentifier({}, {index}).toString();
}

} // namespace

StandardDashboardService::StandardDashboardService()
{
    for (const auto &[group, tiles] : table) {
        QStringList list;
        // Entries must be separated by exactly one space: a double space would produce an empty
        // entry, which tileText() turns into the tile of data value 0.
        for (const QString &entry : QString::fromLatin1(tiles).split(QLatin1Char(' ')))
            list.append(tileText(entry));
        // The parsed group is dereferenced without a check, so each group text in the table must
        // be one that fromString() accepts.
        _tiles.insert(*GroupIdentifier::fromString(QString::fromLatin1(group)), list);
    }
}

std::optional<QStringList> StandardDashboardService::getDefaultTiles(const GroupIdentifier &group) const
{
    const auto it = _tiles.constFind(group);
    // A group without a row of its own gets none rather than an empty list, so the caller can tell
    // the two apart.
    if (it == _tiles.constEnd())
        return std::nullopt;
    return *it;
}
