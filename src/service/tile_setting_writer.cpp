#include "tile_setting_writer.h"

#include "models/settings.h"
#include "setting_writes.h"
#include "utils/detached_task.h"

bool TileSettingWriter::write(int index, double value) const
{
    const std::shared_ptr<SettingValue> entry = _context.getSettingValueWithIndex(index);
    if (!entry)
        return false;
    runDetached(_writes.write(_context.product(), index, value));
    return true;
}
