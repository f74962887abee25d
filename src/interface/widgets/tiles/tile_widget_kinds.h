#pragma once

#include <QString>

class RfService;
class WidgetService;

// Tells the widget service how each kind of tile and the device tile are drawn. assetsDir: the
// folder of the catalog's downloaded icons and pictures.
void installTileWidgetKinds(WidgetService &widgets, RfService &rf, const QString &assetsDir);
