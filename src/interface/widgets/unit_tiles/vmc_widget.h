#pragma once

#include "service/tile_widget_args.h"

#include <QWidget>

#include <memory>

class BasicTileWidget;
class FittedLabel;
class TextSizeGroup;

// The text sizes the VMC tiles of one dashboard share: house values and demand values, each
// drawn at the size that fits every tile.
struct VmcTextSizes
{
    std::shared_ptr<TextSizeGroup> house = makeGroup();
    std::shared_ptr<TextSizeGroup> demand = makeGroup();

    static std::shared_ptr<TextSizeGroup> makeGroup();
};

// The tile of a VMC unit (hardware type 29): no controls, a house with three live values and a
// panel of six demand values, redrawn with every actual-data poll.
class VMCWidget : public QWidget, public Contextable
{
    Q_OBJECT

public:
    explicit VMCWidget(TileWidgetArgs args, VmcTextSizes sizes = {}, QWidget *parent = nullptr);

    const WidgetContext &widgetContext() const override { return _args.widgetContext; }
    BasicTileWidget *frame() const { return _frame; }
    // The value labels: the house's three columns, then the six demand entries.
    QList<FittedLabel *> valueLabels() const { return _values; }

private:
    void redraw();

    TileWidgetArgs _args;
    VmcTextSizes _sizes; // the labels' groups live as long as the tile
    BasicTileWidget *_frame = nullptr;
    QList<FittedLabel *> _values; // in the order of the data shown
};
