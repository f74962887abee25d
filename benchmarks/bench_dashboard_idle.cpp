// The tool at rest and polling: how often its main thread wakes and how much processor time the
// process takes, first on the connected page with two units stored, then on the combined
// dashboard of those two units while it polls their settings and live values. The units are
// simulated by a tervane-sim process of their own, so its work is not counted; the catalog
// comes from a demo backend on loopback (idle while measured).
//
//   bench-dashboard-idle [--seconds N] [--sim PATH]   (N seconds each, default 30)

#include "bench_support.h"
#include "demo_backend.h"
#include "interface/navigator.h"
#include "interface/routes.h"
#include "interface/screens/dashboard/device_detail.h"
#include "interface/screens/discovery/connected_devices_page.h"
#include "interface/tervane_app.h"
#include "interface/theme/app_themes.h"
#include "l10n/app_localizations.h"
#include "models/display_product_info.h"
#include "service/account_service.h"
#include "service/app_services.h"
#include "service/prefs_wrapper.h"
#include "service/synchronization_service.h"
#include "storage/repositories.h"
#include "utils/app_options.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <qcorotask.h>


#include <cstdio>

namespace {

// The two units of the combined dashboard and the catalog device each one is.
const QList<std::pair<QString, QString>> units {{"1A2B3C", "DWTW 350"}, {"1A0099", "DWTW 250"}};

void measure(const char *what, int seconds)
{
    // A plain event loop: QTest::qWait would itself wake the thread every few milliseconds.
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    const Bench::Sample before = Bench::sample();
    loop.exec();
    const Bench::Sample after = Bench::sample();
    const qint64 switches = after.switches - before.switches;
    const double cpu = after.cpuSeconds - before.cpuSeconds;
    std::printf("%s for %d s\n", what, seconds);
    std::printf("  main thread wake-ups: %lld (%.1f per second)\n", static_cast<long long>(switches),
        double(switches) / seconds);
    std::printf("  processor time: %.2f s (%.2f %% of a core)\n", cpu, 100.0 * cpu / seconds);
    std::fflush(stdout);
}

bool fail(const char *why)
{
    return Bench::fail("bench-dashboard-idle", why);
}

template<typename T>
T await(QCoro::Task<T> task)
{
    return Bench::await(std::move(task));
}

template<typename Page>
Page *top(TervaneApp &app)
{
    return Bench::top<Page>(app);
}

bool storeUnits(AppServices &services)
{
    const QList<Device> devices = await(DeviceRepository(services.store()).findAll());
    ConnectedDeviceRepository repository(services.store());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (qsizetype i = 0; i < units.size(); ++i) {
        ConnectedDevice record;
        record.identifier = units[i].first;
        record.name = units[i].first;
        record.addedAt = now.addMSecs(i);
        record.lastSeenAt = record.addedAt;
        record.deviceAddress = DeviceAddress(units[i].first.toLongLong(nullptr, 16));
        for (const Device &device : devices) {
            if (device.name == units[i].second)
                record.associatedDeviceId = device.id;
        }
        if (!record.associatedDeviceId)
            return fail("the catalog lacks a unit's device");
        await(repository.insertOrUpdate(record));
    }
    return true;
}

bool run(const QString &simPath, int seconds)
{
    QTemporaryDir work;
    DemoBackend backend(DemoBackend::demoCatalog());
    const quint16 port = backend.listen(0);

    QProcess sim;
    sim.setStandardOutputFile(QProcess::nullDevice());
    sim.setStandardErrorFile(QProcess::nullDevice());
    // Ends after the services, which are built below and so end first.
    const auto endSim = qScopeGuard([&sim] {
        sim.terminate();
        sim.waitForFinished(3000);
    });
    const QString link = work.filePath(QStringLiteral("dongle"));
    sim.start(simPath, {QStringLiteral("--link"), link, QStringLiteral("--seed"), QStringLiteral("3")});
    if (!sim.waitForStarted() || !QTest::qWaitFor([&link] { return QFile::exists(link); }, 5000))
        return fail("tervane-sim did not start (give its path with --sim)");

    AppOptions options = AppOptions::defaults();
    options.dataDir = work.filePath(QStringLiteral("data"));
    options.backendUrl = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
    options.portPath = link;
    AppServices services(options);
    bool synchronized = false;
    await(services.synchronization().synchronizeDongle([&synchronized] { synchronized = true; }));
    if (!synchronized)
        return fail("the catalog did not synchronize");
    if (!storeUnits(services))
        return false;
    // Signed in as an installer: every tile of the standard dashboard may be read.
    await(services.prefs().setString(PrefKeys::token, QStringLiteral("bench")));
    await(services.prefs().setString(PrefKeys::access, QStringLiteral("ADVANCED")));
    await(services.account().load());

    TervaneApp app(services);
    app.resize(1100, 760);
    app.show();
    if (!QTest::qWaitFor([&app] { return top<ConnectedDevicesPage>(app) != nullptr; }, 15000))
        return fail("the connected page did not appear");
    Routes::replaceWithConnectedDevices(app.context());
    QTest::qWait(500);
    auto *page = top<ConnectedDevicesPage>(app);
    const auto allInRange = [page] {
        return page->displayList().size() == units.size()
            && std::all_of(page->displayList().begin(), page->displayList().end(),
                [](const auto &item) { return dynamic_cast<DisplayProductInfo *>(item.get()) != nullptr; });
    };
    for (int attempt = 0; attempt < 5 && !allInRange(); ++attempt) {
        page->checkAvailability();
        if (QTest::qWaitFor(allInRange, 4000))
            break;
    }
    if (!allInRange())
        return fail("the simulated units were not found in range");
    QTest::qWait(3000); // the check's own timers end
    measure("idle on the connected page with two units", seconds);

    page->combine();
    const auto ready = [&app] {
        auto *dashboard = top<DeviceDetail>(app);
        return dashboard && !dashboard->isLoading() && !dashboard->isBuilding()
            && dashboard->deviceTiles().size() == units.size();
    };
    if (!QTest::qWaitFor(ready, 60000))
        return fail("the combined dashboard did not finish loading");
    QTest::qWait(5000); // the first full reads of both units end
    measure("the combined dashboard of two units polling", seconds);

    app.close();
    services.shutdown();
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    return Bench::main(argc, argv, QStringLiteral("seconds"), QStringLiteral("Seconds of each measure."), 30, run);
}
