#pragma once

#include "widget_context.h"

#include <utility>

class SettingWrites;

// Writes a setting of a tile's product through SettingWrites, without awaiting it: the setting is
// pending until the unit reports it, and the table changes only with that report.
class TileSettingWriter
{
public:
    // The context is copied (its lists are shared), so the writer never outlives what it reads.
    TileSettingWriter(SettingWrites &writes, WidgetContext context) : _writes(writes), _context(std::move(context)) {}

    // False, and nothing written, when the product's table does not reach the index.
    bool write(int index, double value) const;

private:
    SettingWrites &_writes;
    WidgetContext _context;
};
