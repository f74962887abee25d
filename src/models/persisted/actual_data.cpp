/*
 * Maps actual-data definitions to and from database rows, reading through RowReader, which throws
 * when a column does not fit.
 */
#include "actual_data.h"

#include "row_reader.h"

ActualData ActualData::fromMap(const QVariantMap &row)
{
    const RowReader r(row, "ActualData");
    ActualData item;
    item.id = r.requiredInt("id");
    item.name = r.requiredText("name");
    item.readAccess = r.requiredText("read_access");
    item.description = r.optionalLocalized("description");
    item.term = r.requiredLocalized("term");
    // A query without the join has no such column, which reads as null and leaves index empty.
    item.index = r.optionalInt("actual_data_index");
    item.suffix = r.optionalText("suffix");
    item.icon = r.optionalText("icon");
    return item;
}

QVariantMap ActualData::toMap() const
{
    // The index is left out because the link row stores it. An empty description is written as
    // "{}", not NULL, and reads back as empty.
    return {
        {"id", id},
        {"name", name},
        {"read_access", readAccess},
        {"description", description.toJson()},
        {"term", term.toJson()},
        {"suffix", nullable(suffix)},
        {"icon", nullable(icon)},
    };
}
