#include "tile_setting_writer.h"

#include "models/settings.h"
#include "unit_session.h"
#include "utils/detached_task.h"

#include <algorithm>

bool TileSettingWriter::write(int index, double value, SettingWrites::Naming naming) const
{
    const std::shared_ptr<SettingValue> entry = _context.getSettingValueWithIndex(index);
    const QList<Setting> &catalog = _context.settings();
    const auto setting = std::find_if(catalog.begin(), catalog.end(),
                                      [index](const Setting &s) { return s.index && int(*s.index) == index; });
    if (!entry)
        return false;
    // The unit tiles' own switches and modes are not catalog items: nothing to check them against.
    if (setting == catalog.end())
        runDetached(_writes.write(_context.product(), index, value, true, std::move(naming)));
    else
        runDetached(UnitSetting(*setting, _context.product(), _access, _writes).write(value, std::move(naming)));
    return true;
}
