/*
 * Maps a row that places a setting in a list version to a SettingListVersion and back. Unlike with
 * Setting, the index is required here and is written back; the tag alone may be null.
 */
#include "setting_list_version.h"

#include "row_reader.h"

SettingListVersion SettingListVersion::fromMap(const QVariantMap &row)
{
    const RowReader r(row, "SettingListVersion");
    SettingListVersion link;
    link.id = r.requiredInt("id");
    link.settingId = r.requiredInt("setting_id");
    link.listVersionId = r.requiredInt("list_version_id");
    link.settingIndex = r.requiredInt("setting_index");
    link.settingTag = r.optionalText("setting_tag");
    return link;
}

QVariantMap SettingListVersion::toMap() const
{
    return {{"id", id},
            {"setting_id", settingId},
            {"list_version_id", listVersionId},
            {"setting_index", settingIndex},
            {"setting_tag", nullable(settingTag)}};
}
