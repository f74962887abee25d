/*
 * Turns doubles into text in two styles: the fewest digits that read back as the same double, or a
 * fixed number of decimals. Both styles first hand infinities and not-a-number to one helper,
 * because splitting into digits needs a finite value. The split yields bare digits and a decimal
 * exponent, from which the point, the padding zeros or an exponent are placed.
 */
#include "number_text.h"

#include <QLocale>

#include <cmath>

namespace NumberText {

namespace {

QString nonFinite(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
}

// Shortest round-trip digits and decimal exponent: value = 0.d1d2d3... * 10^(exponent + 1).
void shortestDigits(double value, QString &digits, int &exponent)
{
    // "d.ddde+XX" with as few digits as read back the same double.
    const QString scientific = QString::number(std::abs(value), 'e', QLocale::FloatingPointShortest);
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    digits = scientific.left(e).remove(QLatin1Char('.'));
    exponent = scientific.mid(e + 1).toInt();
}

} // namespace

QString shortestWithPoint(double value)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    if (value == 0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");

    QString digits;
    int exponent = 0;
    shortestDigits(value, digits, exponent);
    const QString sign = value < 0 ? QStringLiteral("-") : QString();

    // 1e21 has exponent 21 and takes the exponent form; 0.000001 has exponent -6 and is still
    // written out.
    if (exponent >= 21 || exponent < -6) {
        QString mantissa = digits.left(1);
        if (digits.size() > 1)
            mantissa += QLatin1Char('.') + digits.mid(1);
        return sign + mantissa + (exponent < 0 ? QStringLiteral("e-") : QStringLiteral("e+"))
               + QString::number(std::abs(exponent));
    }
    // 0.00123 gives digits 123 and exponent -3, so two zeros go before the digits.
    if (exponent < 0)
        return sign + QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + digits;
    const qsizetype integerDigits = exponent + 1;
    // 1500 gives digits 15 and exponent 3: four integer digits, so two zeros are padded.
    if (digits.size() <= integerDigits)
        return sign + digits + QString(integerDigits - digits.size(), QLatin1Char('0')) + QStringLiteral(".0");
    return sign + digits.left(integerDigits) + QLatin1Char('.') + digits.mid(integerDigits);
}

QString measured(double value, int decimals)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    if (std::abs(value) >= 1e21)
        return shortestWithPoint(value); // exponent form there, never a trailing ".0"

    // Negative zero equals 0 too and loses its sign here.
    if (value == std::trunc(value))
        return value == 0 ? QStringLiteral("0") : QString::number(value, 'f', 0);
    return QString::number(value, 'f', decimals);
}

QString shortest(double value)
{
    const QString text = shortestWithPoint(value);
    return text.endsWith(QLatin1String(".0")) ? text.chopped(2) : text;
}

} // namespace NumberText
