#pragma once

#include "models/unit_function_tags.h"
#include "unit_control_tile.h"

// The control tile of a DWTW unit (hardware type 18): base ventilation on setting 6, the
// function (settings 4 and 5, shown by actual data 5) and the air-quality threshold (setting 29,
// shown by actual data 1).
class DWTWWidget : public UnitControlTile
{
    Q_OBJECT

public:
    static constexpr int switchSetting = 6;
    static constexpr int functionSourceSetting = 4;
    static constexpr int functionSetting = 5;
    static constexpr int airQualitySetting = 29;
    static constexpr int activeAirQualityData = 1;
    static constexpr int activeFunctionData = 5;
    // Button ids: a function tag's number, an air-quality tag's number plus this.
    static constexpr int airQualityIds = 100;

    DWTWWidget(TileWidgetArgs args, SettingWrites &writes, QWidget *parent = nullptr);

    FTag activeFunction() const;
    AQTag activeAirQuality() const;
    // What the buttons do: false when the unit's table lacks a setting written.
    bool pressFunction(FTag tag);
    bool pressAirQuality(AQTag tag);

private:
    std::optional<Choice> choiceOf(int id) const;
};
