/*
 * Maps the rows that link an actual-data item to a list version. All four columns are required in
 * reading, so a link with a null id or index throws instead of falling back to 0.
 */
#include "actual_data_list_version.h"

#include "row_reader.h"

ActualDataListVersion ActualDataListVersion::fromMap(const QVariantMap &row)
{
    const RowReader r(row, "ActualDataListVersion");
    ActualDataListVersion link;
    link.id = r.requiredInt("id");
    link.actualDataId = r.requiredInt("actual_data_id");
    link.listVersionId = r.requiredInt("list_version_id");
    link.actualDataIndex = r.requiredInt("actual_data_index");
    return link;
}

QVariantMap ActualDataListVersion::toMap() const
{
    return {{"id", id},
            {"actual_data_id", actualDataId},
            {"list_version_id", listVersionId},
            {"actual_data_index", actualDataIndex}};
}
