#pragma once

#include "interface/widgets/unit_tiles/vmc_widget.h"

#include <QString>

class SettingWrites;
struct Tile;

// Draws the tiles of a dashboard: the widget of each kind of tile and of the device tile. The
// VMC tiles it makes share their text sizes.
class TileWidgetMaker
{
public:
    // assetsDir: the folder of the catalog's downloaded icons and pictures.
    TileWidgetMaker(SettingWrites &writes, QString assetsDir) : _writes(&writes), _assetsDir(std::move(assetsDir)) {}

    // A new widget for the tile; none for a tile without content of ours.
    QWidget *make(const Tile &tile) const;

private:
    SettingWrites *_writes;
    QString _assetsDir;
    VmcTextSizes _vmcSizes;
};
