#include "demo_simulator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

namespace {

// The account the demo signs in with: it may see and write what a service engineer does.
const QByteArray demoLevel = "ADVANCED";

} // namespace

DemoSimulator::DemoSimulator(QObject *parent) : QObject(parent)
{
    _process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
#ifdef Q_OS_LINUX
    // Ended with the tool however the tool ends: killed, or gone with its display, the
    // simulator would otherwise hold its terminal and port on alone.
    _process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
    connect(&_process, &QProcess::readyReadStandardOutput, this, &DemoSimulator::readLines);
    connect(&_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError) {
        if (!_reported) {
            _reported = true;
            emit failed(_process.errorString());
        }
    });
    connect(&_process, &QProcess::finished, this, [this](int code, QProcess::ExitStatus) {
        if (!_reported) {
            _reported = true;
            emit failed(QStringLiteral("tervane-sim ended (exit code %1) before it was ready").arg(code));
        } else {
            _logger.warning(QStringLiteral("The simulator ended (exit code %1)").arg(code));
        }
    });
}

DemoSimulator::~DemoSimulator()
{
    if (_process.state() == QProcess::NotRunning)
        return;
    // It unplugs its dongle and closes its backend on the signal.
    _process.disconnect(this);
    _process.terminate();
    if (!_process.waitForFinished(2000))
        _process.kill();
}

QString DemoSimulator::findProgram()
{
    // Installed beside the tool; in the build tree in tools/sim beside src.
    const QDir programDir(QCoreApplication::applicationDirPath());
    for (const QString &candidate : {programDir.filePath(QStringLiteral("tervane-sim")),
             programDir.filePath(QStringLiteral("../tools/sim/tervane-sim"))}) {
        if (QFileInfo(candidate).isExecutable())
            return QDir::cleanPath(candidate);
    }
    return QStandardPaths::findExecutable(QStringLiteral("tervane-sim"));
}

void DemoSimulator::start(const QString &program, const QString &folder)
{
    _ready.link = QDir(folder).filePath(QStringLiteral("dongle"));
    // Signed in like a real backend asks for; the tool signs in with one of its accounts.
    _process.start(program,
        {QStringLiteral("--link"), _ready.link, QStringLiteral("--http-port"), QStringLiteral("0"),
            QStringLiteral("--require-sign-in")});
}

void DemoSimulator::readLines()
{
    _pending += _process.readAllStandardOutput();
    // Its first lines: the terminal's path, the backend's URL, then "account EMAIL PASSWORD LEVEL"
    // for each demo account.
    qsizetype end = 0;
    while ((end = _pending.indexOf('\n')) >= 0) {
        const QByteArray line = _pending.left(end).trimmed();
        _pending.remove(0, end + 1);
        if (line.startsWith("http://") && !_ready.backendUrl.isValid()) {
            _ready.backendUrl = QUrl(QString::fromUtf8(line));
            continue;
        }
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 4 && words[0] == "account" && words[3] == demoLevel && !_reported) {
            _ready.email = QString::fromUtf8(words[1]);
            _ready.password = QString::fromUtf8(words[2]);
            if (_ready.backendUrl.isValid()) {
                _reported = true;
                _logger.info(QStringLiteral("Demo started: dongle at %1, backend at %2")
                                 .arg(_ready.link, _ready.backendUrl.toString()));
                emit ready(_ready);
            }
        }
    }
}
