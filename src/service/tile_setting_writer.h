#pragma once

#include "widget_context.h"

class RfService;

// Writes a setting of a tile's product: the value is set in the product's setting table at once
// (the tile reads its look from there) and the unit's write goes out without being awaited.
class TileSettingWriter
{
public:
    TileSettingWriter(RfService &rf, const WidgetContext &context) : _rf(rf), _context(context) {}

    // False, and nothing written, when the product's table does not reach the index.
    bool write(int index, double value) const;

private:
    RfService &_rf;
    const WidgetContext &_context;
};
