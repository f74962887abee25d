// The radio monitor under a busy radio: packets pass the serial port's tap at RATE a second for
// SECONDS while the monitor page shows them, following the newest row. Prints the longest gap
// between the ticks of a 10 ms timer on the main thread (next to the same without packets) and
// the memory of the process at the start and the end. With --prefill the ring is full (100,000
// rows) before the run, so the end shows that memory stays flat once it wraps.
//
//   bench-radio-monitor [--rate N] [--seconds S] [--prefill]

#include "bench_support.h"
#include "communication/capture/packet_log_line.h"
#include "communication/serial/abstract_serial_port.h"
#include "interface/app_context.h"
#include "interface/message_area.h"
#include "interface/navigator.h"
#include "interface/route_observer.h"
#include "interface/screens/monitor/radio_monitor_page.h"
#include "interface/theme/app_themes.h"
#include "l10n/app_localizations.h"
#include "service/app_services.h"
#include "service/monitor/radio_monitor_model.h"
#include "utils/app_options.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// Runs the event loop for `ms` and returns the longest gap between the ticks of a 10 ms timer.
qint64 longestGap(int ms)
{
    QEventLoop loop;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(10);
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    clock.start();
    tick.start();
    loop.exec();
    return longest;
}

// A unit's setting answers, a request of the tool's, and an announcement, in turn.
QList<QByteArray> samplePackets()
{
    QList<QByteArray> packets;
    for (int index = 0; index < 40; ++index) {
        const QString hex = QStringLiteral("%1").arg(index, 2, 16, QLatin1Char('0')).toUpper();
        for (const QString &line :
            {QStringLiteral("2024-05-01T10:00:00.000000 000 RQ --- 18:000730 32:155617 --:------ 2411 004 000000")
                    + hex,
                QStringLiteral("2024-05-01T10:00:00.000000 045 RP --- 32:155617 18:000730 --:------ 2411 023 000031")
                    + hex + QStringLiteral("10000000B400000000000007080000001EA62C"),
                QStringLiteral("2024-05-01T10:00:00.000000 060  I --- --:------ --:------ 37:171871 10E0 001 00")}) {
            Ramses2RFPacket packet = PacketLogLine::parse(line)->packet;
            packets.append(packet.getPacket());
        }
    }
    return packets;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption rateOption(
        QStringLiteral("rate"), QStringLiteral("Packets a second."), QStringLiteral("N"), QStringLiteral("200"));
    const QCommandLineOption secondsOption(
        QStringLiteral("seconds"), QStringLiteral("Length of the run."), QStringLiteral("S"), QStringLiteral("60"));
    const QCommandLineOption prefillOption(QStringLiteral("prefill"), QStringLiteral("Fill the ring first."));
    parser.addOptions({rateOption, secondsOption, prefillOption});
    parser.addHelpOption();
    parser.process(application);
    const int rate = std::max(1, parser.value(rateOption).toInt());
    const int seconds = std::max(1, parser.value(secondsOption).toInt());
    AppLocalizations::install(QLocale(QStringLiteral("en_US")));
    Themes::applyDefaultTheme(application);

    QTemporaryDir dataDir;
    AppOptions options = AppOptions::defaults();
    options.dataDir = dataDir.path();
    options.portPath = dataDir.filePath(QStringLiteral("no-dongle"));
    AppServices services(options);
    QWidget window;
    auto *stack = new QStackedWidget;
    RouteObserver routes;
    Navigator navigator(*stack, routes);
    auto *messages = new MessageArea(&window);
    const AppContext context {services, navigator, routes, *messages};
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(stack);
    navigator.setParent(&window);
    window.resize(1100, 760);

    PacketTap &tap = services.rf().serialPort().packetTap();
    const QList<QByteArray> packets = samplePackets();
    if (parser.isSet(prefillOption)) {
        for (int i = 0; i < RadioMonitorModel::defaultCapacity; ++i)
            tap.received(-45, packets[i % packets.size()], false);
        services.radioMonitor().flush();
    }
    auto *page = new RadioMonitorPage(context);
    navigator.push(page);
    window.show();
    longestGap(1000); // settled
    const qint64 quiet = longestGap(2000);
    const double before = Bench::residentMb();

    qsizetype next = 0;
    QTimer feed;
    feed.setTimerType(Qt::PreciseTimer);
    feed.setInterval(2);
    QElapsedTimer fed;
    // As many packets as are due by the clock, so the rate holds whatever the timer does.
    QObject::connect(&feed, &QTimer::timeout, [&] {
        const qint64 due = fed.elapsed() * rate / 1000;
        while (next < due) {
            const QByteArray &bytes = packets[next++ % packets.size()];
            if (next % 3 == 1)
                tap.sent(bytes);
            else
                tap.received(-45, bytes, false);
        }
    });
    fed.start();
    feed.start();
    const qint64 busy = longestGap(seconds * 1000);
    feed.stop();
    services.radioMonitor().flush();
    const double after = Bench::residentMb();

    std::printf("radio monitor, %d packets a second for %d s%s\n", rate, seconds,
        parser.isSet(prefillOption) ? " (ring full from the start)" : "");
    std::printf(
        "  packets fed: %lld, rows shown: %d\n", static_cast<long long>(next), page->table()->model()->rowCount());
    std::printf("  longest main-thread gap: %lld ms (without packets: %lld ms)\n", static_cast<long long>(busy),
        static_cast<long long>(quiet));
    std::printf("  memory: %.1f MB at the start, %.1f MB at the end (%+.1f MB)\n", before, after, after - before);
    return 0;
}
