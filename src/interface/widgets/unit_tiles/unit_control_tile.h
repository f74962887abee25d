#pragma once

#include "controls_widget.h"
#include "house_widget.h"
#include "interface/partials/text_size_group.h"
#include "service/tile_setting_writer.h"
#include "service/tile_widget_args.h"

#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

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

    // What a button of the panel writes: this value to this setting.
    struct Choice
    {
        int setting = 0;
        double value = 0;
    };
    using ChoiceOf = std::function<std::optional<Choice>(int id)>;

    // Puts the parts in; to be called once by the constructor of the tile. The panel's options
    // get the tile's size groups; `watchedSettings` are the settings its active marks read;
    // `choiceOf` tells what a button writes, for its pending and refused marks.
    void build(int switchSetting, HouseWidget::Options house, ControlsWidget::Options controls,
               const QSet<int> &watchedSettings, ChoiceOf choiceOf);
    // Writes what a button of the panel stands for, named for the user by its column and label;
    // false when the unit's table does not reach the setting yet.
    bool writeChoice(int id, Choice choice);
    TileSettingWriter writer() const { return TileSettingWriter(_writes, _args.widgetContext, _args.access); }
    // A write of this value to the setting waits for the unit.
    bool isWaiting(const Choice &choice) const;
    // Why the unit did not take this value for the setting, while that stands; "" otherwise.
    QString refusalOf(const Choice &choice) const;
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
    // The button's choice waits for the unit: its write, or after the write the unit's report
    // that it runs it.
    bool isPendingChoice(int id) const;
    // After an actual-data report: a choice written is shown by the unit now, or not after two
    // reports (it runs something else), or was refused.
    void followAwaited();

    TileWidgetArgs _args;
    SettingWrites &_writes;
    int _switchSetting = 0;
    ChoiceOf _choiceOf;
    std::function<bool(int id)> _isActive;
    // The last choice pressed, until the unit shows it (or plainly does not).
    struct Awaited
    {
        int id = 0;
        Choice choice;
        int reportsLeft = 2;
    };
    std::optional<Awaited> _awaited;
    BasicTileWidget *_frame = nullptr;
    BaseVentilationSwitch *_switch = nullptr;
    FittedLabel *_switchLabel = nullptr;
    HouseWidget *_house = nullptr;
    ControlsWidget *_controls = nullptr;
};

// The frame title of every unit tile, in the user's language.
QString ventilationTitle();
