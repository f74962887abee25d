#pragma once

#include "setting_writes.h"
#include "widget_context.h"

#include <QString>

#include <utility>

// Writes a setting of a tile's product without awaiting it. A catalog setting of the tile goes
// as a UnitSetting, refused before sending when the user may not write it or the value is off the
// unit's range or step; a unit tile's own switch or mode goes as it is. Either is pending until
// the unit reports it, and the table changes only with that report.
class TileSettingWriter
{
public:
    // The context is copied (its lists are shared), so the writer never outlives what it reads.
    // access: the user's level the tile was made for.
    TileSettingWriter(SettingWrites &writes, WidgetContext context, QString access)
        : _writes(writes), _context(std::move(context)), _access(std::move(access))
    {
    }

    // False, and nothing written, when the product's table does not reach the index. `naming`:
    // the tile's own words for the setting and its values (the catalog's when none).
    bool write(int index, double value, SettingWrites::Naming naming = {}) const;

private:
    SettingWrites &_writes;
    WidgetContext _context;
    QString _access;
};
