#pragma once

#include <QMap>

#include <optional>

// How the live values of a simulated unit follow the settings it runs with: the values that
// report a chosen function or threshold, and the air flows, which follow the function and the
// base ventilation.
namespace UnitBehaviour {

// The value a setting decides for this actual-data index; none for a freely varying one.
std::optional<double> decidedValue(int hardwareType, int index, const QMap<int, double> &applied);
// Whether the index is an air flow or fan output.
bool isFlow(int hardwareType, int index);
// The share of its normal flow the unit runs at (0 when off).
double flowFactor(int hardwareType, const QMap<int, double> &applied);

} // namespace UnitBehaviour
