#pragma once

// What the benchmarks that run the tool against a tervane-sim process share: samples of the
// process's wake-ups, processor time and memory, and the simulator process itself.

#include "demo_backend.h"
#include "interface/navigator.h"
#include "interface/routes.h"
#include "interface/screens/discovery/connected_devices_page.h"
#include "interface/tervane_app.h"
#include "interface/theme/app_themes.h"
#include "l10n/app_localizations.h"
#include "service/app_services.h"
#include "service/synchronization_service.h"
#include "utils/app_options.h"
#include "utils/heap_policy.h"

#include <QApplication>
#include <QByteArray>
#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <qcorotask.h>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace Bench {

struct Sample
{
    qint64 switches = 0;   // of the main thread, voluntary and not
    double cpuSeconds = 0; // of the whole process, user and system
};

inline Sample sample()
{
    Sample s;
    QFile status(QStringLiteral("/proc/self/task/%1/status").arg(getpid()));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.contains("ctxt_switches:"))
                s.switches += line.split(':').value(1).trimmed().toLongLong();
        }
    }
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    s.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return s;
}

// The resident memory of the process in MB.
inline double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// One line of /proc/self/status in MB (the kB figure of "Name:").
inline double statusMb(const QByteArray &name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// What the program holds of the main heap in MB: allocated and not freed, without what the
// allocator keeps of freed memory that it cannot give back (a page with one block in use stays).
inline double heapInUseMb()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

inline bool fail(const char *bench, const char *why)
{
    std::fprintf(stderr, "%s: %s\n", bench, why);
    return false;
}

template<typename T>
T await(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

template<typename Page>
Page *top(TervaneApp &app)
{
    return qobject_cast<Page *>(app.navigator().top());
}

// A scenario of N simulated units for tervane-sim: the five kinds of its own default units (the
// type settings that tell variants apart included) over and over, at spread signal strengths.
inline bool writeScenario(const QString &path, int count)
{
    struct Kind
    {
        int hardwareType;
        int listVersion;
        int softwareVersion;
        QJsonObject settings;
    };
    const QList<Kind> kinds {
        {18, 3, 4, {{QStringLiteral("41"), 2}, {QStringLiteral("2"), 4020012}}},
        {29, 1, 2, {{QStringLiteral("0"), 58}}},
        {121, 2, 7, {}},
        {131, 4, 1, {{QStringLiteral("20"), 0}}},
        {18, 3, 4, {{QStringLiteral("41"), 0}, {QStringLiteral("2"), 4020010}}},
    };
    QJsonArray units;
    for (int i = 0; i < count; ++i) {
        const Kind &kind = kinds[i % kinds.size()];
        QJsonObject unit;
        unit.insert(QStringLiteral("address"), QString::number(0x1A0100 + i, 16).toUpper());
        unit.insert(QStringLiteral("hardwareType"), kind.hardwareType);
        unit.insert(QStringLiteral("listVersion"), kind.listVersion);
        unit.insert(QStringLiteral("softwareVersion"), kind.softwareVersion);
        unit.insert(QStringLiteral("settings"), kind.settings);
        unit.insert(QStringLiteral("name"), QStringLiteral("Unit %1").arg(i + 1));
        unit.insert(QStringLiteral("rssi"), -40 - (i * 7) % 55);
        units.append(unit);
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly)
        && file.write(QJsonDocument(QJsonObject {{QStringLiteral("units"), units}}).toJson()) > 0;
}

// A tervane-sim process on a link of its own; its work is not counted. Ends with this object.
class Simulator
{
public:
    ~Simulator()
    {
        _process.terminate();
        _process.waitForFinished(3000);
    }

    // False when it did not start or made no link within five seconds.
    bool start(const QString &path, const QString &link, QStringList arguments)
    {
        _process.setStandardOutputFile(QProcess::nullDevice());
        _process.setStandardErrorFile(QProcess::nullDevice());
        arguments << QStringLiteral("--link") << link;
        _process.start(path, arguments);
        return _process.waitForStarted() && QTest::qWaitFor([&link] { return QFile::exists(link); }, 5000);
    }

private:
    QProcess _process;
};

// Runs the event loop until the condition holds (looked at every 20 ms) or time is up.
inline bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QEventLoop loop;
    QTimer check;
    check.setInterval(20);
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
inline void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The tool's services and window on a fresh data directory, against N simulated units of a
// tervane-sim process of its own and the demo backend on loopback: the catalog synchronized and
// the connected page on top. Ends the window, then the services, then the simulator.
class AppRig
{
public:
    ~AppRig()
    {
        if (_app)
            _app->close();
        if (_services)
            _services->shutdown();
    }

    bool start(const char *bench, const QString &simPath, int units)
    {
        const QString scenario = _work.filePath(QStringLiteral("units.json"));
        if (!writeScenario(scenario, units))
            return fail(bench, "cannot write the scenario");
        const quint16 port = _backend.listen(0);
        const QString link = _work.filePath(QStringLiteral("dongle"));
        if (!_sim.start(simPath, link, {QStringLiteral("--scenario"), scenario, QStringLiteral("--seed"), QStringLiteral("3")}))
            return fail(bench, "tervane-sim did not start (give its path with --sim)");
        AppOptions options = AppOptions::defaults();
        options.dataDir = _work.filePath(QStringLiteral("data"));
        options.backendUrl = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
        options.portPath = link;
        _services = std::make_unique<AppServices>(options);
        bool synchronized = false;
        await(_services->synchronization().synchronizeDongle([&synchronized] { synchronized = true; }));
        if (!synchronized)
            return fail(bench, "the catalog did not synchronize");
        return true;
    }

    // The window, after anything the bench does to the services first (a sign-in).
    bool show(const char *bench)
    {
        _app = std::make_unique<TervaneApp>(*_services);
        _app->resize(1100, 760);
        _app->show();
        if (!waitFor([this] { return top<ConnectedDevicesPage>(*_app) != nullptr; }, 15000))
            return fail(bench, "the connected page did not appear");
        Routes::replaceWithConnectedDevices(_app->context());
        settle(500);
        return true;
    }

    AppServices &services() { return *_services; }
    TervaneApp &app() { return *_app; }

private:
    QTemporaryDir _work;
    DemoBackend _backend{DemoBackend::demoCatalog()};
    Simulator _sim;
    std::unique_ptr<AppServices> _services;
    std::unique_ptr<TervaneApp> _app;
};

// The benches' main: the application without a display unless one is asked for (the figures are
// of the tool's own work), English texts, the default theme and heap policy, the option --sim
// and one number option of the bench's own (1 to 500).
inline int main(int argc, char *argv[], const QString &option, const QString &description, int byDefault,
                const std::function<bool(const QString &sim, int value)> &run)
{
    HeapPolicy::keepLargeBlocksApart();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tervane"));
    QCoreApplication::setApplicationName(QStringLiteral("Tervane Servicetool benchmark"));
    QCommandLineParser parser;
    const QCommandLineOption valueOption(option, description, QStringLiteral("N"), QString::number(byDefault));
    const QCommandLineOption simOption(QStringLiteral("sim"), QStringLiteral("The simulator to run."),
        QStringLiteral("PATH"),
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../tools/sim/tervane-sim")));
    parser.addOptions({valueOption, simOption});
    parser.addHelpOption();
    parser.process(application);
    AppLocalizations::install(QLocale(QStringLiteral("en_US")));
    Themes::applyDefaultTheme(application);
    return run(parser.value(simOption), std::clamp(parser.value(valueOption).toInt(), 1, 500)) ? 0 : 1;
}

} // namespace Bench
