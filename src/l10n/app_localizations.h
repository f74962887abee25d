#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

// The languages of the tool's texts and how one is chosen.
namespace AppLocalizations {

// "de", "en", "nl", in this order.
const QStringList &supportedLanguages();

// The first preferred locale whose language is supported, unchanged (en-GB stays en-GB);
// Dutch when there are none or none fits. Deprecated codes compare as their current ones.
QLocale resolveLocale(const std::optional<QStringList> &preferred);

// Loads the tool's texts (and Qt's own, where installed) for the locale's language and makes
// that locale the default. English is the source language and needs no file.
void install(const QLocale &locale);

// The language code currently installed.
QString currentLanguage();

} // namespace AppLocalizations
