#pragma once

#include "widget_context.h"

#include <utility>

class RfService;

// Writes a setting of a tile's product: the value is set in the product's setting table at once
// (the tile reads its look from there) and the unit's write goes out without being awaited.
class TileSettingWriter
{
public:
    // The context is copied (its lists are shared), so the writer never outlives what it reads.
    TileSettingWriter(RfService &rf, WidgetContext context) : _rf(rf), _context(std::move(context)) {}

    // False, and nothing written, when the product's table does not reach the index.
    bool write(int index, double value) const;

private:
    RfService &_rf;
    WidgetContext _context;
};
