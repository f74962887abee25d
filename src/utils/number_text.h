#pragma once

#include <QString>

// The two ways numbers are written for the user.
namespace NumberText {

// Shortest text that reads back as the same double, always with a decimal point in plain
// notation: 21.0, 21.5, 0.001; exponent form from 1e+21 and below 1e-6 (1e-7).
QString shortestWithPoint(double value);
// The same without the point for whole numbers: 20, 20.5, -3.
QString shortest(double value);

// A measured value: whole numbers without a point (21, -3), others with exactly `decimals`
// digits after the point (0.750), "NaN" for not-a-number, and the shortest form from 1e21 on.
QString measured(double value, int decimals);

// What stands for a value a unit reported as "not available": an en dash.
inline QString notAvailable()
{
    return QStringLiteral("\u2013");
}

} // namespace NumberText
