#pragma once

#include "controls_widget.h"
#include "house_widget.h"
#include "interface/partials/text_size_group.h"
#include "service/tile_setting_writer.h"
#include "service/tile_widget_args.h"

#include <QSet>
#include <QWidget>

class BaseVentilationSwitch;
class BasicTileWidget;
class FittedLabel;
class SettingWrites;

// What the control tiles with buttons share (DWTW, VMB, VMD): the frame titled "Ventilation",
// at the left the base ventilation switch with its label over the house picture, at the right
// the button panel. The house and the panel are redrawn with every actual-data poll and after
// every press, the switch whenever its setting changes.
class UnitControlTile : public QWidget, public Contextable
{
    Q_OBJECT

public:
    const WidgetContext &widgetContext() const override { return _args.widgetContext; }

    BasicTileWidget *frame() const { return _frame; }
    BaseVentilationSwitch *baseSwitch() const { return _switch; }
    FittedLabel *switchLabel() const { return _switchLabel; }
    ControlsWidget *controls() const { return _controls; }
    HouseWidget *house() const { return _house; }

    // Redraws the house and the panel from the product's values.
    void redraw();

protected:
    UnitControlTile(TileWidgetArgs args, SettingWrites &writes, QWidget *parent);

    // Puts the parts in; to be called once by the constructor of the tile. The panel's options
    // get the tile's size groups; `watchedSettings` are the settings its active marks read.
    void build(int switchSetting, HouseWidget::Options house, ControlsWidget::Options controls,
               const QSet<int> &watchedSettings);
    TileSettingWriter writer() const { return TileSettingWriter(_writes, _args.widgetContext, _args.access); }
    // The value of a setting as shown when the product's table reaches it (0 before its answer):
    // the value of a write the unit has not reported yet, else the unit's.
    std::optional<double> settingValue(int index) const;

    // One group for the switch label and the panel titles, one for the house values, one for the
    // button labels.
    TextSizeGroup _labelSizes;
    TextSizeGroup _valueSizes;
    TextSizeGroup _buttonSizes;

private:
    void refreshSwitch();

    TileWidgetArgs _args;
    SettingWrites &_writes;
    int _switchSetting = 0;
    BasicTileWidget *_frame = nullptr;
    BaseVentilationSwitch *_switch = nullptr;
    FittedLabel *_switchLabel = nullptr;
    HouseWidget *_house = nullptr;
    ControlsWidget *_controls = nullptr;
};

// The frame title of every unit tile, in the user's language.
QString ventilationTitle();
