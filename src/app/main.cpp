#include "build_config.h"
#include "interface/main_window.h"
#include "interface/tervane_application.h"
#include "utils/app_options.h"
#include "utils/logging.h"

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
    AppOptions::setCurrent(parser.options());

    MainWindow window;
    window.show();
    return app.exec();
}
