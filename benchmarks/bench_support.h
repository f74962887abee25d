#pragma once

// What the benchmarks that run the tool against a tervane-sim process share: samples of the
// process's wake-ups, processor time and memory, and the simulator process itself.

#include "interface/navigator.h"
#include "interface/tervane_app.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <qcorotask.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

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

} // namespace Bench
