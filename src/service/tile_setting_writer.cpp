#include "tile_setting_writer.h"

#include "communication/rf_service.h"
#include "models/settings.h"
#include "utils/detached_task.h"

bool TileSettingWriter::write(int index, double value) const
{
    const std::shared_ptr<SettingValue> entry = _context.getSettingValueWithIndex(index);
    if (!entry)
        return false;
    entry->value = value;
    runDetached(_rf.createSettingWriteRequest(_context.product(), index));
    return true;
}
