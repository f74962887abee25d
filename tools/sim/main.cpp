/*
 * Puts a virtual dongle with simulated units on a pseudo-terminal and, when a port is given, a
 * demo backend on loopback, then runs the Qt event loop until a signal stops it. The command line
 * is read first and shapes the units, an optional capture to replay and the timing; the dongle is
 * built from these, wired to the replay and only then plugged in. Terminal path, backend address
 * and accounts go to standard output in that order, messages to standard error. Input that does
 * not fit mostly ends with exit code 2, a terminal or port that cannot be opened with 1.
 */
#include "demo_backend.h"
#include "simulated_unit.h"
#include "utils/logging.h"
#include "virtual_dongle.h"
#include "capture_replay.h"
#include "communication/dongle_frame.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTimer>

#include <csignal>
#include <memory>
#include <cstdio>
#include <stdexcept>

namespace {
// A signal handler may portably write only a lock-free atomic or an object of this type. Volatile
// makes the timer's check read it afresh each time.
volatile std::sig_atomic_t stopRequested = 0;
}

// tervane-sim: the outside world of the tool on a machine without hardware.
int main(int argc, char *argv[])
{
    setUpLogging();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tervane-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A virtual dongle with simulated units on a pseudo-terminal."));
    parser.addHelpOption();
    const QCommandLineOption link(QStringLiteral("link"), QStringLiteral("Also make PATH point at the terminal."),
                                  QStringLiteral("PATH"));
    const QCommandLineOption scenario(QStringLiteral("scenario"), QStringLiteral("Units from this JSON file."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption unplugAfter(QStringLiteral("unplug-after"),
                                         QStringLiteral("Close the terminal after this many seconds."),
                                         QStringLiteral("SECONDS"));
    const QCommandLineOption replugAfter(QStringLiteral("replug-after"),
                                         QStringLiteral("Open it again this many seconds after unplugging."),
                                         QStringLiteral("SECONDS"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Seed of the units' random delays."),
                                  QStringLiteral("NUMBER"));
    const QCommandLineOption httpPort(QStringLiteral("http-port"),
                                      QStringLiteral("Serve the demo backend on 127.0.0.1 at this port (0: any free one)."),
                                      QStringLiteral("PORT"));
    const QCommandLineOption catalog(QStringLiteral("catalog"),
                                     QStringLiteral("Serve this catalog file (pictures in \"pictures\" beside it)."),
                                     QStringLiteral("FILE"));
    const QCommandLineOption token(QStringLiteral("token"), QStringLiteral("Accept only this bearer token."),
                                   QStringLiteral("TEXT"));
    const QCommandLineOption latestVersion(QStringLiteral("latest-version"),
                                           QStringLiteral("Versions below this one are told a newer one exists."),
                                           QStringLiteral("VERSION"));
    const QCommandLineOption fail(QStringLiteral("fail"),
                                  QStringLiteral("Fail on purpose: download=500|empty|badjson|drop, pictures=404, "
                                                 "support=500|drop (status polls and value pushes)."),
                                  QStringLiteral("WHAT"));
    const QCommandLineOption account(QStringLiteral("account"),
                                     QStringLiteral("Let this account sign in (repeatable); without any, one demo "
                                                    "account per level."),
                                     QStringLiteral("EMAIL:PASSWORD:LEVEL"));
    const QCommandLineOption requireSignIn(QStringLiteral("require-sign-in"),
                                           QStringLiteral("Accept only tokens that a sign-in issued."));
    const QCommandLineOption loss(QStringLiteral("loss"), QStringLiteral("Drop this share of the units' answers."),
                                  QStringLiteral("PERCENT"));
    const QCommandLineOption refuseWrites(QStringLiteral("refuse-writes"),
                                          QStringLiteral("Every unit keeps this setting as it is and answers a write "
                                                         "with the old value (repeatable)."),
                                          QStringLiteral("INDEX"));
    const QCommandLineOption supportCloseAfter(QStringLiteral("support-close-after"),
                                               QStringLiteral("The engineer closes a support request this many "
                                                              "seconds after it was opened."),
                                               QStringLiteral("SECONDS"));
    const QCommandLineOption replay(QStringLiteral("replay"),
                                    QStringLiteral("Play the units' packets of this capture to the tool, at their pace from "
                                                   "its first packet sent (no simulated units unless --scenario)."),
                                    QStringLiteral("FILE"));
    // The default "1" lets the speed check further down run whether or not the option was given.
    const QCommandLineOption replaySpeed(QStringLiteral("replay-speed"),
                                         QStringLiteral("Play the capture this many times faster (default 1)."),
                                         QStringLiteral("X"), QStringLiteral("1"));
    const QCommandLineOption replaySelf(QStringLiteral("replay-self"),
                                        QStringLiteral("The address of the tool that made the capture (TT:NNNNNN): its "
                                                       "packets are not played (default: the sender of the capture's "
                                                       "first request or write)."),
                                        QStringLiteral("ADDR"));
    parser.addOptions({replay, replaySpeed, replaySelf, refuseWrites});
    parser.addOptions({link, scenario, unplugAfter, replugAfter, seed, httpPort, catalog, token, latestVersion, fail, loss,
                       account, requireSignIn, supportCloseAfter});
    // process() ends the program itself on --help and on an option it does not know, so the code
    // below sees only options declared above.
    parser.process(app);

    // These stay in use only when neither a scenario nor a capture is given: a scenario replaces
    // them, and a replay without a scenario empties the list.
    QList<SimulatedUnit> units = SimulatedUnit::defaultUnits();
    if (parser.isSet(scenario)) {
        // loadScenario reports every kind of misfit by throwing, from an unreadable file to a bad
        // address. Catching it here turns the reason into one line for the user instead of an
        // abort.
        try {
            units = loadScenario(parser.value(scenario));
        } catch (const std::exception &error) {
            std::fprintf(stderr, "tervane-sim: %s\n", error.what());
            return 2;
        }
    }
    // Runs after the scenario is loaded, because loading replaces the whole list. The indexes are
    // added to what a unit's own "refuseWrites" already holds, so both sources count.
    for (const QString &text : parser.values(refuseWrites)) {
        bool ok = false;
        const int index = text.toInt(&ok);
        if (!ok || index < 0 || index > 255) {
            std::fprintf(stderr, "tervane-sim: --refuse-writes needs a setting index from 0 to 255\n");
            return 2;
        }
        for (SimulatedUnit &unit : units)
            unit.refusedWrites.insert(index);
    }
    std::unique_ptr<CaptureReplay> replayer;
    QList<PacketLogEntry> replayed;
    // Stays empty when there is no replay, and is then not used. With a replay it says whose
    // packets are left out of the playback.
    std::optional<DeviceAddress> capturingTool;
    if (parser.isSet(replay)) {
        QFile file(parser.value(replay));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "tervane-sim: cannot read %s: %s\n", qPrintable(file.fileName()),
                         qPrintable(file.errorString()));
            return 2;
        }
        const CaptureReplay::Capture capture = CaptureReplay::read(file);
        // Lines of the capture that could not be used are reported and passed over; the entries
        // that could be read are still played.
        for (const QString &problem : capture.problems)
            std::fprintf(stderr, "tervane-sim: %s: %s (skipped)\n", qPrintable(file.fileName()), qPrintable(problem));
        replayed = capture.entries;
        capturingTool = CaptureReplay::capturingTool(replayed);
        // Without this the default units would be on the air together with those of the capture.
        // Naming a scenario as well is how to ask for both.
        if (!parser.isSet(scenario))
            units.clear();
    }
    // Comes after the capture is read so that an address given by hand overrides the one worked
    // out from the entries. Text that is not an address stops the run rather than falling back to
    // that guess.
    if (parser.isSet(replaySelf)) {
        capturingTool = PacketLogLine::addressFromText(parser.value(replaySelf));
        if (!capturingTool) {
            std::fprintf(stderr, "tervane-sim: --replay-self needs an address such as 18:000730\n");
            return 2;
        }
    }
    bool speedOk = false;
    const double speed = parser.value(replaySpeed).toDouble(&speedOk);
    // Zero is refused along with negative numbers, since a capture played zero times as fast would
    // never move on. Fractions pass: 0.5 plays at half speed.
    if (!speedOk || speed <= 0) {
        std::fprintf(stderr, "tervane-sim: --replay-speed needs a number above 0\n");
        return 2;
    }
    // Reads an option as seconds and gives whole milliseconds, cutting off the rest: 2.5 becomes
    // 2500. Zero is allowed. On bad text it ends the program instead of returning, so callers need
    // no error check.
    const auto seconds = [&](const QCommandLineOption &option) {
        bool ok = false;
        const double value = parser.value(option).toDouble(&ok);
        if (!ok || value < 0) {
            std::fprintf(stderr, "tervane-sim: --%s needs a number of seconds\n", qPrintable(option.names().first()));
            std::exit(2);
        }
        return static_cast<int>(value * 1000);
    };

    // A given seed makes the units' random delays repeatable. Otherwise the clock supplies one,
    // cut to its low 32 bits, which differs from run to run.
    VirtualDongle dongle(units, parser.value(link),
                         parser.isSet(seed) ? parser.value(seed).toUInt()
                                            : static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()));
    // Out-of-range shares are pulled to the nearest limit and not refused: 150 counts as 100,
    // which loses every answer, and -5 as 0.
    if (parser.isSet(loss))
        dongle.setLossPercent(std::clamp(parser.value(loss).toInt(), 0, 100));
    // The replay is wired up before plugIn() below. Once the terminal exists the tool may send at
    // any moment, and its first packet is the one that has to start the clock.
    if (parser.isSet(replay)) {
        replayer = std::make_unique<CaptureReplay>(dongle, replayed, capturingTool, speed);
        // The capture's clock starts with the tool's first packet, and so does the replay's.
        QObject::connect(&dongle, &VirtualDongle::frameReceived, replayer.get(), [raw = replayer.get()](int command) {
            // Other dongle commands can come before any radio traffic and must not start the
            // playback. This runs for each radio packet frame, not just the first, so start() has
            // to bear being called again.
            if (command == DongleFrame::Command::radioPacket)
                raw->start();
        });
        QObject::connect(replayer.get(), &CaptureReplay::finished, [raw = replayer.get()] {
            std::fprintf(stderr, "tervane-sim: replayed %lld packets\n", static_cast<long long>(raw->unitPacketCount()));
        });
    }
    // An empty path is how plugIn() reports that no terminal could be opened. The path is printed
    // first, so a script can take the first line of the output as the port to use.
    const QString path = dongle.plugIn();
    if (path.isEmpty())
        return 1;
    std::printf("%s\n", qPrintable(path));

    // Declared outside the block so that the server lives as long as the event loop. It stays null
    // without --http-port, and the backend's other options then have no effect.
    std::unique_ptr<DemoBackend> backend;
    if (parser.isSet(httpPort)) {
        DemoBackend::Options options = parser.isSet(catalog) ? DemoBackend::catalogFromFile(parser.value(catalog))
                                                             : DemoBackend::demoCatalog();
        // An empty catalog stands for a file that could not be loaded. The empty answer that
        // --fail download=empty asks for is a separate switch, so it does not trip this check.
        if (options.catalog.isEmpty()) {
            std::fprintf(stderr, "tervane-sim: cannot read the catalog\n");
            return 2;
        }
        // Set only when the option is present: an optional that holds a value restricts the
        // backend to that token, while an unset one does not.
        if (parser.isSet(token))
            options.token = parser.value(token);
        // Accounts given by hand replace the built-in ones completely. The demo accounts fill in
        // only when the chosen catalog brought none, so there is someone who can sign in either
        // way.
        if (parser.isSet(account)) {
            options.accounts.clear();
            for (const QString &text : parser.values(account)) {
                const std::optional<DemoBackend::Account> given = DemoBackend::parseAccount(text);
                if (!given) {
                    std::fprintf(stderr, "tervane-sim: --account wants EMAIL:PASSWORD:LEVEL (NONE, BASIC, ADVANCED or ADMIN)\n");
                    return 2;
                }
                options.accounts.append(*given);
            }
        } else if (options.accounts.isEmpty()) {
            options.accounts = DemoBackend::demoAccounts();
        }
        options.requireSignIn = parser.isSet(requireSignIn);
        options.latestVersion = parser.value(latestVersion);
        // The option can be repeated. Faults of different groups add up, so download=500 with
        // pictures=404 sets both; within a group the last one wins, so download=500 followed by
        // download=drop leaves drop.
        for (const QString &what : parser.values(fail)) {
            static const QHash<QString, DemoBackend::DownloadFault> downloads = {
                {QStringLiteral("download=500"), DemoBackend::DownloadFault::serverError},
                {QStringLiteral("download=empty"), DemoBackend::DownloadFault::emptyBody},
                {QStringLiteral("download=badjson"), DemoBackend::DownloadFault::badJson},
                {QStringLiteral("download=drop"), DemoBackend::DownloadFault::drop},
            };
            if (downloads.contains(what)) {
                options.downloadFault = downloads.value(what);
            } else if (what == QLatin1String("pictures=404")) {
                options.picturesMissing = true;
            } else if (what == QLatin1String("support=500")) {
                options.supportFault = DemoBackend::SupportFault::serverError;
            } else if (what == QLatin1String("support=drop")) {
                options.supportFault = DemoBackend::SupportFault::drop;
            } else {
                std::fprintf(stderr, "tervane-sim: unknown --fail %s\n", qPrintable(what));
                return 2;
            }
        }
        if (parser.isSet(supportCloseAfter)) {
            // This flag hides the lambda of the same name inside the block. The lambda would not
            // do here anyway: it lets 0 through, and a closeAfterMs of 0 means that the engineer
            // never closes the request.
            bool seconds = false;
            const double after = parser.value(supportCloseAfter).toDouble(&seconds);
            if (!seconds || after <= 0) {
                std::fprintf(stderr, "tervane-sim: --support-close-after wants a number of seconds above 0\n");
                return 2;
            }
            options.closeAfterMs = int(after * 1000);
        }
        bool ok = false;
        const quint16 wanted = static_cast<quint16>(parser.value(httpPort).toUInt(&ok));
        // The options are moved away here and must not be read afterwards, which is why the
        // account list below is taken from the backend.
        backend = std::make_unique<DemoBackend>(std::move(options));
        // Port 0 is a valid wish, any free port, but as a result it means failure. Text that is no
        // number skips listen() and ends in the same message. The line printed below uses the
        // returned port, since that is the one really in use.
        const quint16 port = ok ? backend->listen(wanted) : 0;
        if (port == 0) {
            std::fprintf(stderr, "tervane-sim: cannot listen on port %s\n", qPrintable(parser.value(httpPort)));
            return 1;
        }
        std::printf("http://127.0.0.1:%u\n", port);
        // Who can sign in, for the person trying the tool; these are accounts of this demo only.
        for (const DemoBackend::Account &each : backend->accounts())
            std::printf("account %s %s %s\n", qPrintable(each.email), qPrintable(each.password), qPrintable(each.access));
    }
    // Output to a pipe or file is held back in a buffer, and the event loop may run for hours.
    // Without the flush a script waiting for the path or address would see nothing.
    std::fflush(stdout);

    if (parser.isSet(unplugAfter)) {
        // -1 marks "stay unplugged", because 0 is a real value that plugs in again at once. The
        // delay counts from the unplugging: with 5 and 2 seconds the terminal closes at 5 and
        // returns at 7. Without --unplug-after this option is not looked at.
        const int replugMs = parser.isSet(replugAfter) ? seconds(replugAfter) : -1;
        QTimer::singleShot(seconds(unplugAfter), &dongle, [&dongle, replugMs] {
            dongle.unplug();
            if (replugMs >= 0)
                QTimer::singleShot(replugMs, &dongle, [&dongle] { dongle.plugIn(); });
        });
    }

    // Leave cleanly on Ctrl+C and kill, so the link is removed. The handler only sets a flag;
    // the event loop looks at it.
    for (const int signal : {SIGINT, SIGTERM})
        std::signal(signal, [](int) { stopRequested = 1; });
    // Quitting from inside a signal handler is not allowed, so this timer does it from the event
    // loop. At 100 ms per look, a stop takes about a tenth of a second at most while the loop is
    // responsive.
    QTimer stopWatch;
    QObject::connect(&stopWatch, &QTimer::timeout, &app, [] {
        if (stopRequested)
            QCoreApplication::quit();
    });
    stopWatch.start(100);
    return app.exec();
}
