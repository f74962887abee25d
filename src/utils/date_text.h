#pragma once

#include <QDateTime>
#include <QString>

// The short numeric year-month-day form of a language (the CLDR skeleton "yMd"):
// 1/1/1970 in English, 1-1-1970 in Dutch, 1.1.1970 in German. In local time.
QString shortDate(const QDateTime &time, const QString &languageCode);
