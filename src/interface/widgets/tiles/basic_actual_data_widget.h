#pragma once

#include "basic_item_tile.h"

class FittedLabel;

// A tile with one actual-data value of a unit, redrawn whenever the unit's values change.
class BasicActualDataWidget : public BasicItemTile
{
    Q_OBJECT

public:
    BasicActualDataWidget(TileWidgetArgs args, QString assetsDir, QWidget *parent = nullptr);

    // The formatted value with its suffix, " - " while the unit has not reported it.
    QString valueText() const override;

private:
    void refresh();

    FittedLabel *_value;
};
