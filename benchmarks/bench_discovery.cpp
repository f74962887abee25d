// Discovery of many units on the discovered devices page: the processor time and main-thread
// wake-ups of one discovery run, and the memory before the run, after it, and after the units
// are forgotten again (the connected page, the product list reset). The units are simulated by
// a tervane-sim process of their own, so its work is not counted.
//
//   bench-discovery [--units N] [--sim PATH]   (N units, default 50)

#include "bench_support.h"
#include "interface/routes.h"
#include "interface/screens/discovery/connected_devices_page.h"
#include "interface/screens/discovery/discovered_devices_page.h"
#include "interface/partials/floating_action_button.h"
#include "interface/partials/rotating_icon_button.h"
#include "service/app_services.h"
#include "service/monitor/radio_monitor_model.h"


#include <malloc.h>

#include <cstdio>

namespace {

const char *const bench = "bench-discovery";

// N units of the four simulated kinds, at spread signal strengths.

bool run(const QString &simPath, int count)
{
    Bench::AppRig rig;
    if (!rig.start(bench, simPath, count) || !rig.show(bench))
        return false;
    AppServices &services = rig.services();
    TervaneApp &app = rig.app();
    malloc_trim(0);
    std::printf("memory on the connected page before any discovery: %.1f MB\n", Bench::residentMb());
    Bench::top<ConnectedDevicesPage>(app)->floatingButton()->click();
    auto *page = Bench::top<DiscoveredDevicesPage>(app);
    if (!page)
        return Bench::fail(bench, "the discovered devices page did not open");
    // The page's own first run, then a quiet moment.
    Bench::waitFor([page] { return !page->isRotating(); }, 15000);
    services.rf().resetProductList();
    Bench::settle(2000);

    // Twice over: the first run also fills what the process keeps once (caches, the heap's
    // reach); the second shows what a run costs on its own.
    bool allFound = true;
    for (int round = 1; round <= 2; ++round) {
        if (round == 2) {
            Routes::replaceWithConnectedDevices(app.context());
            Bench::settle(500);
            Bench::top<ConnectedDevicesPage>(app)->floatingButton()->click();
            page = Bench::top<DiscoveredDevicesPage>(app);
            if (!page)
                return Bench::fail(bench, "the discovered devices page did not open again");
            Bench::waitFor([page] { return !page->isRotating(); }, 15000);
            services.rf().resetProductList();
            Bench::settle(2000);
            malloc_trim(0);
        }
        const double memoryBefore = Bench::residentMb();
        const double heapBefore = Bench::heapInUseMb();
        const Bench::Sample before = Bench::sample();
        QElapsedTimer clock;
        clock.start();
        page->refreshControl()->click();
        if (!Bench::waitFor([page] { return !page->isRotating(); }, 30000))
            return Bench::fail(bench, "the discovery run did not end");
        const Bench::Sample after = Bench::sample();
        const double seconds = clock.elapsed() / 1000.0;
        const qsizetype found = page->displayList().size();
        const double memoryAfter = Bench::residentMb();

        std::vector<std::weak_ptr<ProductInfo>> heard;
        for (const std::shared_ptr<ProductInfo> &product : services.rf().products())
            heard.push_back(product);
        app.navigator().pop();
        services.rf().resetProductList();
        Bench::settle(3000);
        const auto kept = std::count_if(heard.begin(), heard.end(), [](const auto &p) { return !p.expired(); });
        // A weak pointer keeps the block its unit was made in (the unit and its count share one
        // allocation), so the bench's own watch would pin the pages of the run's peak.
        heard = {};
        malloc_trim(0);
        const double memoryForgotten = Bench::residentMb();
        const double heapForgotten = Bench::heapInUseMb();

        const double cpu = after.cpuSeconds - before.cpuSeconds;
        const qint64 switches = after.switches - before.switches;
        std::printf("discovery of %d simulated units, run %d: %lld found in %.1f s\n", count, round,
            static_cast<long long>(found), seconds);
        std::printf("  processor time: %.2f s (%.1f %% of a core, %.1f ms per unit found)\n", cpu,
            100.0 * cpu / seconds, found ? 1000.0 * cpu / double(found) : 0.0);
        std::printf("  main thread wake-ups: %lld (%.0f per second; the bench's own check: 50)\n",
            static_cast<long long>(switches), double(switches) / seconds);
        std::printf("  memory: %.1f MB before, %.1f MB after (%+.2f MB per unit), %.1f MB once forgotten\n",
            memoryBefore, memoryAfter, found ? (memoryAfter - memoryBefore) / double(found) : 0.0,
            memoryForgotten);
        // The radio monitor keeps every packet (up to its ring's size) whoever looks at it.
        std::printf("  of which the heap holds: %.1f MB before, %.1f MB once forgotten\n", heapBefore, heapForgotten);
        std::printf("  resident once forgotten: %.1f MB anonymous, %.1f MB files, %.1f MB shared; heap free %.1f MB\n",
            Bench::statusMb("RssAnon"), Bench::statusMb("RssFile"), Bench::statusMb("RssShmem"),
            double(mallinfo2().fordblks) / (1024.0 * 1024.0));
        std::printf("  radio monitor rows kept so far: %d; units still held once forgotten: %lld\n",
            services.radioMonitor().rowCount(), static_cast<long long>(kept));
        std::fflush(stdout);
        allFound = allFound && found == count;
    }

    return allFound;
}

} // namespace

int main(int argc, char *argv[])
{
    return Bench::main(argc, argv, QStringLiteral("units"), QStringLiteral("Simulated units."), 50, run);
}
