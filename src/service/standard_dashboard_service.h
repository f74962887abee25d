#pragma once

#include "models/group_identifier.h"

#include <QHash>
#include <QStringList>

#include <optional>

// The default tiles of each kind of device, fixed in the program: what a dashboard shows when
// nothing is stored for the device and its catalog entry brings no tiles of its own.
class StandardDashboardService
{
public:
    StandardDashboardService();

    // The tile identifiers (normal form, in layout order) of that kind of device; none when the
    // table has no entry. The order of the type settings does not matter.
    std::optional<QStringList> getDefaultTiles(const GroupIdentifier &group) const;

private:
    QHash<GroupIdentifier, QStringList> _tiles;
};
