/*
 * Decides whether a value is a multiple of a step, by rounded text for steps between 0 and 1 and
 * by remainder otherwise.
 */
#include "step_validator.h"

#include <QString>

#include <cmath>

namespace StepValidator {

bool hasValidStep(double value, double step)
{
    if (step == 0)
        return true;
    if (step > 0 && step < 1) {
        // Three decimals absorb binary noise: 0.3 / 0.1 is 2.9999999999999996, written 3.000.
        const QString text = QString::number(value * (1 / step), 'f', 3);
        return text.endsWith(QLatin1String(".000"));
    }
    return std::fmod(value, step) == 0;
}

} // namespace StepValidator
