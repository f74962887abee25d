#pragma once

#include <QString>

class SettingWrites;
class WidgetService;

// Tells the widget service how each kind of tile and the device tile are drawn. assetsDir: the
// folder of the catalog's downloaded icons and pictures.
void installTileWidgetKinds(WidgetService &widgets, SettingWrites &writes, const QString &assetsDir);
