#include "build_config.h"
#include "interface/after_first_frame.h"
#include "interface/tervane_app.h"
#include "interface/tervane_application.h"
#include "interface/theme/app_themes.h"
#include "l10n/app_localizations.h"
#include "service/account_service.h"
#include "service/app_services.h"
#include "service/demo_simulator.h"
#include "utils/app_options.h"
#include "utils/detached_task.h"
#include "utils/heap_policy.h"
#include "utils/logging.h"
#include "utils/termination_signals.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

QStringList commandLine(int argc, char *argv[])
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    return args;
}

// Prints what the parser decided instead of running; the exit code of the process.
int report(const AppOptionsParser &parser, AppOptionsParser::Outcome outcome)
{
    switch (outcome) {
    case AppOptionsParser::Outcome::ShowHelp:
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    case AppOptionsParser::Outcome::ShowVersion:
        std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()), TERVANE_VERSION);
        return 0;
    case AppOptionsParser::Outcome::Error:
    case AppOptionsParser::Outcome::Run:
        break;
    }
    std::fprintf(stderr, "%s\n\n%s", qPrintable(parser.errorText()), qPrintable(parser.helpText()));
    return 2;
}

// The services and the window of this run, made once the options are known (a demo's when its
// simulator is ready), and ended the other way round.
struct ToolRun
{
    explicit ToolRun(AppOptions options) : services(std::move(options)), window(services) { }

    AppServices services;
    TervaneApp window;
};

} // namespace

int main(int argc, char *argv[])
{
    HeapPolicy::keepLargeBlocksApart();
    setUpLogging();
    QCoreApplication::setOrganizationName(QStringLiteral("Tervane"));
    QCoreApplication::setApplicationName(QStringLiteral("Tervane Servicetool"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TERVANE_VERSION));
    const QString defaultDataDir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);

    // Help, version and a wrong command line are answered before the GUI application exists,
    // so that they work where there is no display (over SSH, in scripts). The toolkit's own
    // options (-platform, -style) are left to the GUI application, which takes them out.
    const QStringList rawArgs = commandLine(argc, argv);
    AppOptionsParser early;
    const AppOptionsParser::Outcome earlyOutcome = early.parse(rawArgs, defaultDataDir);
    if (earlyOutcome != AppOptionsParser::Outcome::Run
        && !(earlyOutcome == AppOptionsParser::Outcome::Error && AppOptionsParser::holdsToolkitOptions(rawArgs))) {
        const QCoreApplication core(argc, argv);
        return report(early, earlyOutcome);
    }

    TervaneApplication app(argc, argv);
    AppOptionsParser parser;
    const AppOptionsParser::Outcome outcome = parser.parse(QCoreApplication::arguments(), defaultDataDir);
    if (outcome != AppOptionsParser::Outcome::Run)
        return report(parser, outcome);

    AppLocalizations::install(AppLocalizations::resolveLocale(QLocale::system().uiLanguages()));
    Themes::applyDefaultTheme(app);

    // The composition root: the services first, in the order they depend on each other, then
    // the window that shows them. They end the other way round; at quit the radio link and
    // the database are let go before the event loop stops. A demo's simulator outlives them, so
    // that the tool's last words to the dongle reach it.
    std::optional<QTemporaryDir> demoFolder;
    DemoSimulator demo;
    std::unique_ptr<ToolRun> run;
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&run] {
        if (run)
            run->services.shutdown();
    });
    // Closing the window and the system's requests to end (SIGTERM, a closed console, the
    // session's end) both leave in order: the dongle is told first, then the loop ends.
    app.setQuitOnLastWindowClosed(false);
    bool leaving = false;
    const auto leave = [&run, &leaving] {
        if (leaving)
            return;
        leaving = true;
        if (!run) {
            QCoreApplication::quit();
            return;
        }
        runDetached([](AppServices *all) -> QCoro::Task<> {
            co_await all->prepareExit();
            QCoreApplication::quit();
        }(&run->services));
    };
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, leave);
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, leave);

    const auto startTool = [&run](AppOptions options) {
        run = std::make_unique<ToolRun>(std::move(options));
        if (run->services.options().demo) {
            run->window.setWindowTitle(
                run->window.windowTitle() + QStringLiteral(" – ") + QCoreApplication::translate("TervaneApp", "Demo"));
        }
        run->window.show();
    };

    const AppOptions options = parser.options();
    if (!options.demo) {
        startTool(options);
        // Who was signed in comes from the credential store, which the first page does without.
        AfterFirstFrame::run(run->window, [services = &run->services] { runDetached(services->account().load()); });
        return app.exec();
    }

    const QString simulator = DemoSimulator::findProgram();
    demoFolder.emplace();
    if (simulator.isEmpty() || !demoFolder->isValid()) {
        std::fprintf(stderr, "%s\n",
            simulator.isEmpty() ? "--demo needs the simulator tervane-sim (package tervane-sim), which is not installed"
                                : "--demo cannot make its temporary data folder");
        return 1;
    }
    QObject::connect(&demo, &DemoSimulator::ready, &app, [&](const DemoSimulator::Ready &ready) {
        AppOptions demoOptions = options;
        demoOptions.portPath = ready.link;
        demoOptions.backendUrl = ready.backendUrl;
        demoOptions.dataDir = demoFolder->filePath(QStringLiteral("data"));
        startTool(demoOptions);
        // Signed in as the demo's service engineer, so that every screen has something to show.
        runDetached(run->services.account().signIn(ready.email, ready.password));
    });
    QObject::connect(&demo, &DemoSimulator::failed, &app, [&run](const QString &why) {
        std::fprintf(stderr, "--demo: the simulator did not start: %s\n", qPrintable(why));
        if (!run)
            QCoreApplication::exit(1);
    });
    demo.start(simulator, demoFolder->path());
    return app.exec();
}
