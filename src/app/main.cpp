#include "build_config.h"
#include "interface/tervane_app.h"
#include "interface/tervane_application.h"
#include "interface/theme/app_themes.h"
#include "l10n/app_localizations.h"
#include "service/app_services.h"
#include "utils/app_options.h"
#include "utils/detached_task.h"
#include "utils/logging.h"
#include "utils/termination_signals.h"

#include <QStandardPaths>

#include <cstdio>

int main(int argc, char *argv[])
{
    setUpLogging();

    TervaneApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tervane"));
    QCoreApplication::setApplicationName(QStringLiteral("Tervane Servicetool"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TERVANE_VERSION));

    AppOptionsParser parser;
    switch (parser.parse(QCoreApplication::arguments(),
                         QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))) {
    case AppOptionsParser::Outcome::ShowHelp:
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    case AppOptionsParser::Outcome::ShowVersion:
        std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()), TERVANE_VERSION);
        return 0;
    case AppOptionsParser::Outcome::Error:
        std::fprintf(stderr, "%s\n\n%s", qPrintable(parser.errorText()), qPrintable(parser.helpText()));
        return 2;
    case AppOptionsParser::Outcome::Run:
        break;
    }

    AppLocalizations::install(AppLocalizations::resolveLocale(QLocale::system().uiLanguages()));
    Themes::applyDefaultTheme(app);

    // The composition root: the services first, in the order they depend on each other, then
    // the window that shows them. They end the other way round; at quit the radio link and
    // the database are let go before the event loop stops.
    AppServices services(parser.options());
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&services] { services.shutdown(); });
    // Closing the window and the system's requests to end (SIGTERM, a closed console, the
    // session's end) both leave in order: the dongle is told first, then the loop ends.
    app.setQuitOnLastWindowClosed(false);
    bool leaving = false;
    const auto leave = [&services, &leaving] {
        if (leaving)
            return;
        leaving = true;
        runDetached([](AppServices *all) -> QCoro::Task<> {
            co_await all->prepareExit();
            QCoreApplication::quit();
        }(&services));
    };
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, leave);
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, leave);

    TervaneApp window(services);
    window.show();
    return app.exec();
}
