/*
 * Turns a query row into a Setting and a Setting back into column values. The two directions are
 * not symmetric: reading also accepts setting_index, which comes from a joined list-version row,
 * while toMap leaves it out, so a round trip drops the index.
 */
#include "setting.h"

#include "row_reader.h"

Setting Setting::fromMap(const QVariantMap &row)
{
    const RowReader r(row, "Setting");
    Setting setting;
    setting.id = r.requiredInt("id");
    setting.name = r.requiredText("name");
    setting.readAccess = r.requiredText("read_access");
    setting.writeAccess = r.requiredText("write_access");
    setting.description = r.requiredLocalized("description");
    setting.term = r.requiredLocalized("term");
    setting.index = r.optionalInt("setting_index");
    setting.suffix = r.optionalText("suffix");
    setting.icon = r.optionalText("icon");
    return setting;
}

QVariantMap Setting::toMap() const
{
    return {
        {"id", id},
        {"name", name},
        {"read_access", readAccess},
        {"write_access", writeAccess},
        {"description", description.toJson()},
        {"term", term.toJson()},
        {"suffix", nullable(suffix)},
        {"icon", nullable(icon)},
    };
}
