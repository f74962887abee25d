#pragma once

#include "service/tile_widget_args.h"

#include <QWidget>

// Stands where the control tile of a ventilation unit goes, naming the unit type whose controls
// will be shown there, until that tile exists.
class UnitTilePlaceholder : public QWidget, public Contextable
{
    Q_OBJECT

public:
    UnitTilePlaceholder(TileWidgetArgs args, QString unitType, QWidget *parent = nullptr);

    const WidgetContext &widgetContext() const override { return _args.widgetContext; }

private:
    TileWidgetArgs _args;
};
