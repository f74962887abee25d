/*
 * Maps list versions to and from database rows, storing the finalized flag as 1 or 0.
 */
#include "list_version.h"

#include "row_reader.h"

ListVersion ListVersion::fromMap(const QVariantMap &row)
{
    const RowReader r(row, "ListVersion");
    ListVersion listVersion;
    listVersion.id = r.requiredInt("id");
    listVersion.version = r.requiredInt("version");
    // Only exactly 1 counts as finalized. Any other integer reads as false, and a null throws.
    listVersion.finalized = r.requiredInt("finalized") == 1;
    listVersion.controlBoardId = r.requiredInt("control_board_id");
    return listVersion;
}

QVariantMap ListVersion::toMap() const
{
    return {{"id", id}, {"version", version}, {"finalized", finalized ? 1 : 0}, {"control_board_id", controlBoardId}};
}
