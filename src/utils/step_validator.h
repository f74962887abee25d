#pragma once

// Whether a value lies on the grid of a setting's step.
namespace StepValidator {

// Step 0: always. A step between 0 and 1: value / step, written with three decimals, is whole.
// Otherwise: the remainder of value / step is 0.
bool hasValidStep(double value, double step);

} // namespace StepValidator
