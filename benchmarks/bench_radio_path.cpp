// Radio time along a user's path against tervane-sim units: adding N units, opening the first
// one's dashboard, opening and closing its settings list, and its actual data list at 0.5 s.
// For each step it counts the packets the tool sent against those the step needs (each
// distinct request once: the same unit, message class and index or offset), and the time the
// step took against the radio's minimum for the needed packets (200 ms each). After the settings
// list closes it counts the list's reads that still went out.
//
//   bench-radio-path [--units N] [--sim PATH]   (N units, default 5)

#include "bench_support.h"
#include "communication/capture/packet_tap.h"
#include "communication/ramses2.h"
#include "communication/rf_command_queue.h"
#include "interface/partials/floating_action_button.h"
#include "interface/partials/rotating_icon_button.h"
#include "interface/screens/dashboard/device_detail.h"
#include "interface/screens/discovery/connected_devices_page.h"
#include "interface/screens/discovery/discovered_devices_page.h"
#include "interface/screens/overview/device_actual_data_overview.h"
#include "interface/screens/overview/device_settings_overview.h"
#include "models/display_product_info.h"
#include "service/account_service.h"
#include "service/app_services.h"
#include "service/dashboard_model.h"
#include "service/prefs_wrapper.h"

#include <QElapsedTimer>
#include <QSet>

#include <cstdio>
#include <functional>

namespace {

const char *const bench = "bench-radio-path";

// The packets the tool sent, each with what makes a request distinct.
class SentPackets : public QObject
{
public:
    struct Sent
    {
        qint64 atMs;
        QString key; // unit, class and index or offset
        int messageClass;
        int index; // of a setting read; -1 otherwise
    };

    explicit SentPackets(PacketTap &tap)
    {
        _clock.start();
        connect(&tap, &PacketTap::packet, this, [this](const RadioPacketRecord &record) {
            if (record.direction != RadioPacketRecord::Direction::sent)
                return;
            const Ramses2RFPacket packet(0, record.bytes);
            const QString unit = packet.address1 ? packet.address1->lowerHex() : QStringLiteral("-");
            int index = -1;
            QString detail;
            if (packet.messageClass == 0x2411 && packet.data.size() >= 4) {
                index = quint8(packet.data[3]);
                detail = QString::number(packet.serviceType()) + ':' + QString::number(index);
            } else if ((packet.messageClass == 0x2400 || packet.messageClass == 0x2401) && packet.data.size() >= 2) {
                detail = QString::number(quint8(packet.data[1]));
            }
            _sent.append({_clock.elapsed(), QStringLiteral("%1 %2 %3").arg(unit).arg(packet.messageClass, 4, 16, QLatin1Char('0')).arg(detail),
                          packet.messageClass, index});
        });
    }

    int mark() const { return int(_sent.size()); }
    qint64 now() const { return _clock.elapsed(); }
    QList<Sent> since(int mark) const { return _sent.mid(mark); }

private:
    QElapsedTimer _clock;
    QList<Sent> _sent;
};

void report(const char *step, const QList<SentPackets::Sent> &sent, qint64 elapsedMs)
{
    QSet<QString> distinct;
    for (const SentPackets::Sent &packet : sent)
        distinct.insert(packet.key);
    const double needed = double(distinct.size());
    const double minimumMs = needed * RfCommandQueue::commandGapMs;
    std::printf("%s: %lld packets sent, %lld needed (%.2fx); %.1f s against %.1f s minimum (%.2fx)\n", step,
        static_cast<long long>(sent.size()), static_cast<long long>(distinct.size()),
        needed > 0 ? double(sent.size()) / needed : 0.0, elapsedMs / 1000.0, minimumMs / 1000.0,
        minimumMs > 0 ? double(elapsedMs) / minimumMs : 0.0);
    if (qEnvironmentVariableIsSet("BENCH_LIST_PACKETS")) {
        for (const SentPackets::Sent &packet : sent)
            std::printf("    %6lld ms %s\n", static_cast<long long>(packet.atMs), qPrintable(packet.key));
    }
    std::fflush(stdout);
}


// Waits until no packet has gone out for `quietMs` (with `newOnly`: no packet of a request not
// sent before in the step, so that the next period's polling is not taken for the step); the
// time of the last such packet, from `from`.
qint64 untilQuiet(const SentPackets &sent, int mark, qint64 from, int quietMs, int timeoutMs, bool newOnly = false)
{
    const auto last = [&] {
        QSet<QString> seen;
        qint64 at = from;
        for (const SentPackets::Sent &packet : sent.since(mark)) {
            if (!newOnly || !seen.contains(packet.key))
                at = packet.atMs;
            seen.insert(packet.key);
        }
        return at;
    };
    Bench::waitFor([&] { return sent.now() - last() >= quietMs; }, timeoutMs);
    return last() - from;
}

bool run(const QString &simPath, int count)
{
    Bench::AppRig rig;
    if (!rig.start(bench, simPath, count))
        return false;
    AppServices &services = rig.services();
    // Signed in as an installer, so that the dashboard and lists show what such a user reads.
    Bench::await(services.prefs().setString(PrefKeys::token, QStringLiteral("bench")));
    Bench::await(services.prefs().setString(PrefKeys::access, QStringLiteral("ADVANCED")));
    Bench::await(services.account().load());
    SentPackets sent(services.rf().serialPort().packetTap());
    if (qEnvironmentVariableIsSet("BENCH_LOG")) {
        Logger::setRootLevel(LogLevels::Finest);
        Logger::addListener([](const LogRecord &record) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(record.loggerName), qPrintable(record.message));
        });
    }

    if (!rig.show(bench))
        return false;
    TervaneApp &app = rig.app();

    // Discovery (not counted: a broadcast run of fixed length), then all units ticked and added.
    Bench::top<ConnectedDevicesPage>(app)->floatingButton()->click();
    auto *discovered = Bench::top<DiscoveredDevicesPage>(app);
    if (!discovered || !Bench::waitFor([discovered] { return !discovered->isRotating(); }, 20000))
        return Bench::fail(bench, "the discovery run did not end");
    if (discovered->displayList().size() != count)
        return Bench::fail(bench, "not every simulated unit was found");
    // A copy: every tick rebuilds the page's list.
    const QList<std::shared_ptr<DisplayProductInfo>> found = discovered->displayList();
    for (const auto &item : found)
        discovered->deviceOpenAction(item, nullptr);
    Bench::settle(300);
    int mark = sent.mark();
    qint64 from = sent.now();
    discovered->confirmSelection();
    const auto stored = [&app, count] {
        auto *page = Bench::top<ConnectedDevicesPage>(app);
        return page && page->displayList().size() == count;
    };
    if (!Bench::waitFor(stored, 120000))
        return Bench::fail(bench, "the units were not stored");
    const qint64 storedMs = sent.now() - from;
    report(qPrintable(QStringLiteral("add %1 units, to the stored units").arg(count)), sent.since(mark), storedMs);
    const int afterStored = sent.mark();
    untilQuiet(sent, afterStored, sent.now(), 3000, 60000);
    std::printf("  after the connected page returned: %lld more packets\n",
        static_cast<long long>(sent.since(afterStored).size()));
    Bench::settle(4000); // the connected page's own availability run ends

    // The first unit's dashboard, until every tile's setting and the live values are in.
    auto *connected = Bench::top<ConnectedDevicesPage>(app);
    mark = sent.mark();
    from = sent.now();
    connected->deviceOpenAction(connected->displayList().constFirst(), nullptr);
    DeviceDetail *dashboard = nullptr;
    const auto filled = [&] {
        dashboard = Bench::top<DeviceDetail>(app);
        if (!dashboard || dashboard->isLoading() || dashboard->isBuilding())
            return false;
        const std::shared_ptr<ProductInfo> unit = dashboard->model()->allProducts().constFirst();
        for (const int index : dashboard->model()->selectedSettingIndices(*unit)) {
            const auto value = unit->settings().value(index);
            if (!value || !value->initialized)
                return false;
        }
        return !unit->dataLog().values().isEmpty();
    };
    if (!Bench::waitFor(filled, 60000))
        return Bench::fail(bench, "the dashboard was not filled");
    report("open a dashboard, to every tile filled", sent.since(mark), sent.now() - from);
    Bench::settle(2500);

    // The settings list over it: until its reads are done; then closed.
    mark = sent.mark();
    from = sent.now();
    dashboard->openSettingsList();
    if (!Bench::waitFor([&app] { return Bench::top<DeviceSettingsOverview>(app) != nullptr; }, 10000))
        return Bench::fail(bench, "the settings list did not open");
    const qint64 loadedMs = untilQuiet(sent, mark, from, 1500, 120000, true);
    QList<SentPackets::Sent> listPackets;
    for (const SentPackets::Sent &packet : sent.since(mark)) {
        if (packet.atMs - from <= loadedMs)
            listPackets.append(packet);
    }
    report("open the settings list, to its last read", listPackets, loadedMs);
    // Closed while its reads run: read the list again, close it two packets later.
    auto *list = Bench::top<DeviceSettingsOverview>(app);
    const QSet<int> dashboardIndices = [&] {
        const auto indices = dashboard->model()->selectedSettingIndices(*dashboard->model()->allProducts().constFirst());
        return QSet<int>(indices.begin(), indices.end());
    }();
    list->refreshButton()->click();
    const int beforeClose = sent.mark();
    Bench::waitFor([&] { return sent.mark() >= beforeClose + 2; }, 5000);
    app.navigator().pop();
    const int closed = sent.mark();
    Bench::settle(6000);
    int leftovers = 0;
    for (const SentPackets::Sent &packet : sent.since(closed)) {
        if (packet.index >= 0 && !dashboardIndices.contains(packet.index))
            ++leftovers;
    }
    std::printf("close the settings list while it reads: %d of its reads went out after it closed\n", leftovers);
    std::fflush(stdout);

    // The actual data list at 0.5 s for 20 s: how often its values came.
    dashboard->openActualDataList();
    auto *values = Bench::top<DeviceActualDataOverview>(app);
    if (!values || !Bench::waitFor([values] { return values->isLoaded(); }, 20000))
        return Bench::fail(bench, "the actual data list did not open");
    values->chooseInterval(500);
    Bench::settle(2000);
    int refreshes = 0;
    const std::shared_ptr<ProductInfo> unit = dashboard->model()->allProducts().constFirst();
    const QMetaObject::Connection counting = QObject::connect(&unit->dataLog(), &DataLog::changed, [&refreshes] { ++refreshes; });
    mark = sent.mark();
    Bench::settle(20000);
    QObject::disconnect(counting);
    std::printf("actual data list at 0.5 s for 20 s: %d refreshes (%.2f s apart; 0.50 s asked), %lld packets\n",
        refreshes, refreshes ? 20.0 / refreshes : 0.0, static_cast<long long>(sent.since(mark).size()));
    std::fflush(stdout);

    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    return Bench::main(argc, argv, QStringLiteral("units"), QStringLiteral("Simulated units."), 5, run);
}
