#include "app_localizations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace AppLocalizations {

namespace {

QString &installedLanguage()
{
    static QString language = QStringLiteral("nl");
    return language;
}

// The canonical code of a locale's language ("iw" is read as Hebrew, "he").
QString languageCode(const QString &localeName)
{
    return QLocale::languageToCode(QLocale(localeName).language());
}

} // namespace

const QStringList &supportedLanguages()
{
    static const QStringList languages = {QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("nl")};
    return languages;
}

QLocale resolveLocale(const std::optional<QStringList> &preferred)
{
    if (preferred) {
        for (const QString &name : *preferred) {
            if (supportedLanguages().contains(languageCode(name)))
                return QLocale(name);
        }
    }
    return QLocale(QLocale::Dutch, QLocale::Netherlands);
}

void install(const QLocale &locale)
{
    static std::unique_ptr<QTranslator> ownTexts;
    static std::unique_ptr<QTranslator> qtTexts;
    for (auto *translator : {&ownTexts, &qtTexts}) {
        if (*translator)
            QCoreApplication::removeTranslator(translator->get());
        translator->reset();
    }

    const QString language = QLocale::languageToCode(locale.language());
    installedLanguage() = supportedLanguages().contains(language) ? language : QStringLiteral("nl");
    QLocale::setDefault(locale);

    if (installedLanguage() != QLatin1String("en")) {
        ownTexts = std::make_unique<QTranslator>();
        if (ownTexts->load(QStringLiteral(":/i18n/tervane_%1.qm").arg(installedLanguage())))
            QCoreApplication::installTranslator(ownTexts.get());
    }
    qtTexts = std::make_unique<QTranslator>();
    if (qtTexts->load(QStringLiteral("qtbase_%1").arg(installedLanguage()),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTexts.get());
}

QString currentLanguage()
{
    return installedLanguage();
}

} // namespace AppLocalizations
