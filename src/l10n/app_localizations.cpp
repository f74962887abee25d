/*
 * Picks a supported language and installs the matching translators in the application.
 * resolveLocale turns a list of preferences into a locale, and install makes it the default after
 * replacing the translators of an earlier call. The module keeps no variable for the choice:
 * currentLanguage derives it from Qt's default locale, and old translators are found by their
 * object name.
 */
#include "app_localizations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>


namespace AppLocalizations {

namespace {

// The translators this module installed are children of the application, so that a later
// install finds and replaces them and they go with the application.
const char *const translatorName = "tervaneTranslator";

// Only the language counts, not the territory: de_AT gives "de", while fr_FR falls back to "nl".
QString supportedOrDutch(const QLocale &locale)
{
    const QString language = QLocale::languageToCode(locale.language());
    return supportedLanguages().contains(language) ? language : QStringLiteral("nl");
}

// A file that cannot be loaded leaves no translator behind, so its texts stay in the source
// language.
void installTranslator(const QString &file, const QString &directory)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    translator->setObjectName(QLatin1String(translatorName));
    if (translator->load(file, directory))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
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

// The order of preference decides: {"fr-FR", "en-GB", "de"} gives en-GB, as French is skipped.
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
    // Old translators must go first. English loads no file of the tool's own, so after a switch
    // from German the German texts would otherwise remain.
    if (QCoreApplication *application = QCoreApplication::instance()) {
        const QList<QTranslator *> installed =
            application->findChildren<QTranslator *>(QLatin1String(translatorName), Qt::FindDirectChildrenOnly);
        for (QTranslator *translator : installed) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    // Setting the default needs no application object, so it happens even when the translators
    // below cannot be installed.
    QLocale::setDefault(locale);
    if (!QCoreApplication::instance())
        return;
    const QString language = supportedOrDutch(locale);
    if (language != QLatin1String("en"))
        installTranslator(QStringLiteral(":/i18n/tervane_%1.qm").arg(language), QString());
    installTranslator(QStringLiteral("qtbase_%1").arg(language), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

QString currentLanguage()
{
    return supportedOrDutch(QLocale());
}

} // namespace AppLocalizations
