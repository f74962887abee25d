// Discovery of many units on the discovered devices page: the processor time and main-thread
// wake-ups of one discovery run, and the memory before the run, after it, and after the units
// are forgotten again (the connected page, the product list reset). The units are simulated by
// a tervane-sim process of their own, so its work is not counted.
//
//   bench-discovery [--units N] [--sim PATH]   (N units, default 50)

#include "bench_support.h"
#include "demo_backend.h"
#include "interface/routes.h"
#include "interface/screens/discovery/connected_devices_page.h"
#include "interface/screens/discovery/discovered_devices_page.h"
#include "interface/theme/app_themes.h"
#include "interface/partials/floating_action_button.h"
#include "interface/partials/rotating_icon_button.h"
#include "l10n/app_localizations.h"
#include "service/app_services.h"
#include "service/monitor/radio_monitor_model.h"
#include "service/synchronization_service.h"
#include "utils/app_options.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <malloc.h>

#include <cstdio>

namespace {

const char *const bench = "bench-discovery";

// N units of the four simulated kinds, at spread signal strengths.

// Runs the event loop until the condition holds (looked at ten times a second) or time is up.
bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QEventLoop loop;
    QTimer check;
    check.setInterval(100);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    check.start();
    loop.exec();
    return condition();
}

// Lets the event loop run without looking at anything.
void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool run(const QString &simPath, int count)
{
    QTemporaryDir work;
    const QString scenario = work.filePath(QStringLiteral("units.json"));
    if (!Bench::writeScenario(scenario, count))
        return Bench::fail(bench, "cannot write the scenario");
    DemoBackend backend(DemoBackend::demoCatalog());
    const quint16 port = backend.listen(0);
    Bench::Simulator sim;
    const QString link = work.filePath(QStringLiteral("dongle"));
    if (!sim.start(simPath, link, {QStringLiteral("--scenario"), scenario, QStringLiteral("--seed"), QStringLiteral("3")}))
        return Bench::fail(bench, "tervane-sim did not start (give its path with --sim)");

    AppOptions options = AppOptions::defaults();
    options.dataDir = work.filePath(QStringLiteral("data"));
    options.backendUrl = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
    options.portPath = link;
    AppServices services(options);
    bool synchronized = false;
    Bench::await(services.synchronization().synchronizeDongle([&synchronized] { synchronized = true; }));
    if (!synchronized)
        return Bench::fail(bench, "the catalog did not synchronize");

    TervaneApp app(services);
    app.resize(1100, 760);
    app.show();
    if (!waitFor([&app] { return Bench::top<ConnectedDevicesPage>(app) != nullptr; }, 15000))
        return Bench::fail(bench, "the connected page did not appear");
    Routes::replaceWithConnectedDevices(app.context());
    settle(500);
    malloc_trim(0);
    std::printf("memory on the connected page before any discovery: %.1f MB\n", Bench::residentMb());
    Bench::top<ConnectedDevicesPage>(app)->floatingButton()->click();
    auto *page = Bench::top<DiscoveredDevicesPage>(app);
    if (!page)
        return Bench::fail(bench, "the discovered devices page did not open");
    // The page's own first run, then a quiet moment.
    waitFor([page] { return !page->isRotating(); }, 15000);
    services.rf().resetProductList();
    settle(2000);

    // Twice over: the first run also fills what the process keeps once (caches, the heap's
    // reach); the second shows what a run costs on its own.
    bool allFound = true;
    for (int round = 1; round <= 2; ++round) {
        if (round == 2) {
            Routes::replaceWithConnectedDevices(app.context());
            settle(500);
            Bench::top<ConnectedDevicesPage>(app)->floatingButton()->click();
            page = Bench::top<DiscoveredDevicesPage>(app);
            if (!page)
                return Bench::fail(bench, "the discovered devices page did not open again");
            waitFor([page] { return !page->isRotating(); }, 15000);
            services.rf().resetProductList();
            settle(2000);
            malloc_trim(0);
        }
        const double memoryBefore = Bench::residentMb();
        const Bench::Sample before = Bench::sample();
        QElapsedTimer clock;
        clock.start();
        page->refreshControl()->click();
        if (!waitFor([page] { return !page->isRotating(); }, 30000))
            return Bench::fail(bench, "the discovery run did not end");
        const Bench::Sample after = Bench::sample();
        const double seconds = clock.elapsed() / 1000.0;
        const qsizetype found = page->displayList().size();
        const double memoryAfter = Bench::residentMb();

        app.navigator().pop();
        services.rf().resetProductList();
        settle(3000);
        malloc_trim(0);
        const double memoryForgotten = Bench::residentMb();

        const double cpu = after.cpuSeconds - before.cpuSeconds;
        const qint64 switches = after.switches - before.switches;
        std::printf("discovery of %d simulated units, run %d: %lld found in %.1f s\n", count, round,
            static_cast<long long>(found), seconds);
        std::printf("  processor time: %.2f s (%.1f %% of a core, %.1f ms per unit found)\n", cpu,
            100.0 * cpu / seconds, found ? 1000.0 * cpu / double(found) : 0.0);
        std::printf("  main thread wake-ups: %lld (%.0f per second; the bench's own check: 10)\n",
            static_cast<long long>(switches), double(switches) / seconds);
        std::printf("  memory: %.1f MB before, %.1f MB after (%+.2f MB per unit), %.1f MB once forgotten\n",
            memoryBefore, memoryAfter, found ? (memoryAfter - memoryBefore) / double(found) : 0.0,
            memoryForgotten);
        // The radio monitor keeps every packet (up to its ring's size) whoever looks at it.
        std::printf("  radio monitor rows kept so far: %d\n", services.radioMonitor().rowCount());
        std::fflush(stdout);
        allFound = allFound && found == count;
    }

    app.close();
    services.shutdown();
    return allFound;
}

} // namespace

int main(int argc, char *argv[])
{
    // Without a display unless one is asked for: the figures are of the tool's own work.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tervane"));
    QCoreApplication::setApplicationName(QStringLiteral("Tervane Servicetool benchmark"));
    QCommandLineParser parser;
    const QCommandLineOption unitsOption(QStringLiteral("units"), QStringLiteral("Simulated units."), QStringLiteral("N"),
        QStringLiteral("50"));
    const QCommandLineOption simOption(QStringLiteral("sim"), QStringLiteral("The simulator to run."),
        QStringLiteral("PATH"),
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../tools/sim/tervane-sim")));
    parser.addOptions({unitsOption, simOption});
    parser.addHelpOption();
    parser.process(application);
    AppLocalizations::install(QLocale(QStringLiteral("en_US")));
    Themes::applyDefaultTheme(application);
    return run(parser.value(simOption), std::clamp(parser.value(unitsOption).toInt(), 1, 500)) ? 0 : 1;
}
