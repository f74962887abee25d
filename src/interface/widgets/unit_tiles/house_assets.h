#pragma once

#include "interface/theme/app_themes.h"

#include <QColor>
#include <QString>

// The pictures of the unit tiles, from the application's resources.
namespace HouseAssets {
inline QString path(const char *name)
{
    return QStringLiteral(":/assets/") + QLatin1String(name);
}
inline const char *const dwtwHouse = "dwtw/house-wide-open.svg";
inline const char *const roomTemperature = "dwtw/room_temperature.svg";
inline const char *const flowOut = "dwtw/flow_arrow_out.svg";
inline const char *const flowIn = "dwtw/flow_arrow_in.svg";
inline const char *const inletFan = "dwtw/inlet_fan.svg";
inline const char *const co2 = "dwtw/co2_level.svg";
inline const char *const humidity = "dwtw/relative_humidity.svg";
inline const char *const vmcHouse = "vmc/house-wide.svg";
inline const char *const presence = "vmc/ir_detection.svg";
inline const char *const background = "vmc/24_7.svg";
inline const char *const night = "vmc/night.svg";
inline const char *const remoteSwitch = "vmc/4_state_switch.svg";
// The houses are drawn lighter than the icons so that the values over them stay easy to read.
inline QColor houseColour()
{
    QColor colour = Themes::activeIconColor();
    colour.setAlphaF(0.45);
    return colour;
}
} // namespace HouseAssets
