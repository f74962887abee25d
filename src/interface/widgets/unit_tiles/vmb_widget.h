#pragma once

#include "models/unit_function_tags.h"
#include "unit_control_tile.h"

// The control tile of a VMB unit (hardware type 121): base ventilation on setting 0, the fan
// function on setting 82 and the comfort function on setting 83; one button of each may be
// marked at the same time.
class VmbWidget : public UnitControlTile
{
    Q_OBJECT

public:
    static constexpr int switchSetting = 0;
    static constexpr int fanSetting = 82;
    static constexpr int comfortSetting = 83;
    // Button ids: a setting-82 tag's number, a setting-83 tag's number plus this.
    static constexpr int comfortIds = 100;

    VmbWidget(TileWidgetArgs args, SettingWrites &writes, QWidget *parent = nullptr);

    FunctionTypeS82 activeFanFunction() const;
    FunctionTypeS83 activeComfortFunction() const;
    bool press(FunctionTypeS82 tag);
    bool press(FunctionTypeS83 tag);

private:
    std::optional<Choice> choiceOf(int id) const;
};
