#pragma once

#include <QString>

#include <optional>

// The functions and modes the control tiles of the ventilation units switch between, with the
// codes the units use for them. Every list ends with `none`: no button, never written.

// The function of a DWTW unit (written to setting 5, reported as actual data 5).
enum class FTag { automatic, pause, boost, max_boost, night, manual, none };
namespace FTags {
// "0" to "5" in the order above; any other text, or none, gives none.
FTag fromString(const std::optional<QString> &text);
int code(FTag tag); // -1 for none
} // namespace FTags

// The air-quality threshold of a DWTW unit (reported as actual data 1 in ppm).
enum class AQTag { ppm400, ppm600, ppm800, ppm1000, ppm1200, none };
namespace AQTags {
// "400", "600", "800", "1000" or "1200"; any other text, or none, gives none.
AQTag fromString(const std::optional<QString> &text);
// The value of setting 29: the code falls as the threshold rises (400 ppm is 4, 1200 ppm is 0).
int code(AQTag tag); // -1 for none
} // namespace AQTags

// Setting 82 of a VMB unit.
enum class FunctionTypeS82 { automatic, speed1, speed2, speed3, speed4, speed5, off, none };
// Setting 83 of a VMB unit; `none` has the code 0 and so reads back as itself.
enum class FunctionTypeS83 { pause, comfort, heat, maxSpeed, none };
// Setting 150 of a VMD unit.
enum class RemoteModeMainRoomMode { automatic, pause, speed1, speed2, speed3, speed4, speed5, service, repeat, off, none };

namespace UnitModes {
std::optional<int> code(FunctionTypeS82 tag);
int code(FunctionTypeS83 tag);
std::optional<int> code(RemoteModeMainRoomMode mode);
// The tag whose code the setting value is; none for no value or a value matching no code.
FunctionTypeS82 s82FromDouble(std::optional<double> value);
FunctionTypeS83 s83FromDouble(std::optional<double> value);
RemoteModeMainRoomMode mainRoomModeFromDouble(std::optional<double> value);
} // namespace UnitModes
