#pragma once

#include "models/unit_function_tags.h"
#include "unit_control_tile.h"

// The control tile of a VMD unit (hardware type 131): base ventilation on setting 0 and the
// main room's mode on setting 150.
class VmdWidget : public UnitControlTile
{
    Q_OBJECT

public:
    static constexpr int switchSetting = 0;
    static constexpr int modeSetting = 150;

    VmdWidget(TileWidgetArgs args, SettingWrites &writes, QWidget *parent = nullptr);

    RemoteModeMainRoomMode activeMode() const;
    bool press(RemoteModeMainRoomMode mode);

private:
    std::optional<Choice> choiceOf(int id) const;
};
