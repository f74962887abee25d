#include "unit_behaviour.h"

#include <QList>

namespace UnitBehaviour {

std::optional<double> decidedValue(int hardwareType, int index, const QMap<int, double> &applied)
{
    if (hardwareType != 18)
        return std::nullopt;
    // DWTW: data 5 reports the function (setting 5), data 1 the air-quality threshold in ppm of
    // setting 29, whose code falls as the threshold rises.
    if (index == 5)
        return applied.value(5);
    if (index == 1)
        return QList<double>{1200, 1000, 800, 600, 400}.value(int(applied.value(29)), 800);
    return std::nullopt;
}

bool isFlow(int hardwareType, int index)
{
    switch (hardwareType) {
    case 18: return index == 6 || index == 7;
    case 121: return index == 3;
    case 131: return index == 2 || index == 3;
    default: return false;
    }
}

double flowFactor(int hardwareType, const QMap<int, double> &applied)
{
    const auto pick = [](const QList<double> &factors, double code) {
        return factors.value(int(code), 1.0);
    };
    switch (hardwareType) {
    case 18: {
        // Automatic, pause, boost, max boost, night, manual.
        const double function = pick({1.0, 0.25, 1.4, 1.8, 0.6, 1.0}, applied.value(5));
        return function * (applied.value(6, 1) == 0 ? 0.5 : 1.0);
    }
    case 121: {
        // Setting 82: off, automatic, speed 1 to 5; setting 83: pause slows, max speed speeds up.
        double factor = pick({0.0, 1.0, 0.4, 0.6, 0.8, 1.0, 1.2}, applied.value(82, 1));
        const double comfort = applied.value(83);
        if (comfort == 3)
            factor *= 0.2;
        else if (comfort == 4)
            factor = std::max(factor, 1.6);
        return factor * (applied.value(0, 1) == 0 ? 0.5 : 1.0);
    }
    case 131: {
        // Setting 150: off, pause, automatic, speed 1 to 5, service, repeat.
        const double mode = pick({0.0, 0.2, 1.0, 0.4, 0.6, 0.8, 1.0, 1.2, 0.3, 1.0}, applied.value(150, 2));
        return mode * (applied.value(0, 1) == 0 ? 0.5 : 1.0);
    }
    default:
        return 1.0;
    }
}

} // namespace UnitBehaviour
