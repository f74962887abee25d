/*
 * Formats a time as its local calendar date in the numeric pattern ICU picks for the language, and
 * falls back to the ISO date when ICU reports an error.
 */
#include "date_text.h"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>

#include <memory>

QString shortDate(const QDateTime &time, const QString &languageCode)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(languageCode.toLatin1().constData());
    const std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status))
        return time.toLocalTime().date().toString(Qt::ISODate);
    const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString("yMd"), status);
    icu::SimpleDateFormat format(pattern, locale, status);
    // One check covers both calls above, as ICU functions do nothing once the status holds a
    // failure.
    if (U_FAILURE(status))
        return time.toLocalTime().date().toString(Qt::ISODate);
    // Format the local calendar date as such, whatever the time zone ICU assumes.
    const QDate date = time.toLocalTime().date();
    format.setTimeZone(*icu::TimeZone::getGMT());
    // Midday UTC matches the formatter's GMT zone and stays clear of the day's edges.
    const UDate midday = static_cast<UDate>(QDateTime(date, QTime(12, 0), Qt::UTC).toMSecsSinceEpoch());
    icu::UnicodeString text;
    format.format(midday, text);
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}
