#pragma once

#include "service/tile_widget_args.h"

#include <QWidget>

class BasicTileWidget;
class FittedLabel;
class TextSizeGroup;

// The tile of a VMC unit (hardware type 29): no controls, a house with three live values and a
// panel of six demand values, redrawn with every actual-data poll.
class VMCWidget : public QWidget, public Contextable
{
    Q_OBJECT

public:
    explicit VMCWidget(TileWidgetArgs args, QWidget *parent = nullptr);

    const WidgetContext &widgetContext() const override { return _args.widgetContext; }
    BasicTileWidget *frame() const { return _frame; }
    // The value labels: the house's three columns, then the six demand entries.
    QList<FittedLabel *> valueLabels() const { return _values; }

    // Shared by every VMC tile of the application: house values and demand values.
    static TextSizeGroup &houseSizes();
    static TextSizeGroup &demandSizes();

private:
    void redraw();

    TileWidgetArgs _args;
    BasicTileWidget *_frame = nullptr;
    QList<FittedLabel *> _values; // in the order of the data shown
};
