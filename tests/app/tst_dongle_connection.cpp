#include "communication/rf_service.h"
#include "interface/screens/discovery/connected_devices_page.h"
#include "interface/screens/init/dongle_connect_page.h"
#include "interface/tervane_app.h"
#include "interface/tervane_application.h"
#include "interface/theme/app_themes.h"
#include "l10n/app_localizations.h"
#include "service/app_services.h"
#include "support/settled_grab.h"
#include "support/widget_lookup.h"
#include "utils/app_options.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/types.h>

// The application against tervane-sim over a real pseudo-terminal: connect, lose the dongle,
// get it back.
class TestDongleConnection : public QObject
{
    Q_OBJECT

private slots:
    void connectUnplugReplug_data();
    void connectUnplugReplug();
    void terminationShutsDownInOrder_data();
    void terminationShutsDownInOrder();
    void connectionPageLooks_data();
    void connectionPageLooks();
    void demoRunsAgainstTheSimulator_data();
    void demoRunsAgainstTheSimulator();
};

namespace {

template<typename Page>
bool topIs(TervaneApp &app)
{
    return qobject_cast<Page *>(app.navigator().top()) != nullptr && app.navigator().depth() == 1;
}

// The tool on this port with its data in dir. The connected page asks for a newer version:
// the backend address keeps that on this machine.
AppOptions localOptions(const QTemporaryDir &dir, const QString &port)
{
    AppOptions options = AppOptions::defaults();
    options.portPath = port;
    options.dataDir = dir.path();
    options.backendUrl = QUrl(QStringLiteral("http://127.0.0.1:9"));
    return options;
}

} // namespace

void TestDongleConnection::connectUnplugReplug_data()
{
    QTest::addColumn<QString>("replugAfter");
    QTest::newRow("plugged in 3 s later") << "3";
    // A new device at the same path at once: the dead one must still be noticed.
    QTest::newRow("plugged in at once") << "0";
}

void TestDongleConnection::connectUnplugReplug()
{
    QFETCH(QString, replugAfter);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString link = dir.filePath("dongle");

    QProcess sim;
    sim.start(QStringLiteral(TERVANE_SIM_PATH),
              {"--link", link, "--seed", "7", "--unplug-after", "5", "--replug-after", replugAfter});
    QVERIFY(sim.waitForStarted());
    QTRY_VERIFY(sim.canReadLine());
    QVERIFY(sim.readLine().startsWith("/dev/pts/"));

    AppServices services(localOptions(dir, link));

    TervaneApp app(services);
    app.show();
    QVERIFY(topIs<DongleConnectPage>(app));

    QTRY_VERIFY_WITH_TIMEOUT(topIs<ConnectedDevicesPage>(app), 5000);
    QVERIFY(services.rf().serialPort().state() == SerialConnectionState::open);

    // Pulled out: back to the connection page with nothing else on the stack (replugged at
    // once, that page may come and go between two looks).
    if (replugAfter != QLatin1String("0"))
        QTRY_VERIFY_WITH_TIMEOUT(topIs<DongleConnectPage>(app), 6000);
    // Plugged in again: connected anew, and straight back to the connected page. The protocol is
    // selected right after the page changed; wait for the dongle to hear it.
    QString simLog;
    QTRY_VERIFY_WITH_TIMEOUT(
        (simLog += QString::fromLocal8Bit(sim.readAllStandardError())).count("Select protocol 1\n") == 2, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(topIs<ConnectedDevicesPage>(app), 5000);
    sim.terminate();
    QVERIFY(sim.waitForFinished(3000));
    simLog += QString::fromLocal8Bit(sim.readAllStandardError());
    QCOMPARE(simLog.count("Connect\n"), 2);
    QVERIFY2(!simLog.contains("WARNING"), qPrintable(simLog));
}

void TestDongleConnection::terminationShutsDownInOrder_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

// Ended by the system while connected: the tool leaves through its normal shutdown, so the
// dongle hears the disconnect command before the process ends.
void TestDongleConnection::terminationShutsDownInOrder()
{
    QFETCH(int, signal);
    QTemporaryDir dir;
    const QString link = dir.filePath("dongle");
    QProcess sim;
    sim.start(QStringLiteral(TERVANE_SIM_PATH), {"--link", link, "--seed", "7"});
    QVERIFY(sim.waitForStarted());
    QTRY_VERIFY(sim.canReadLine());

    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral(TERVANE_APP_PATH),
               {"--port", link, "--data-dir", dir.filePath("data"), "--backend-url", "http://127.0.0.1:9"});
    QVERIFY(tool.waitForStarted());
    QString simLog;
    QTRY_VERIFY_WITH_TIMEOUT(
        (simLog += QString::fromLocal8Bit(sim.readAllStandardError())).contains("Select protocol 1\n"), 20000);
    QVERIFY(!simLog.contains("Disconnect\n"));

    QVERIFY(::kill(pid_t(tool.processId()), signal) == 0);
    QVERIFY(tool.waitForFinished(10000));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tool.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT((simLog += QString::fromLocal8Bit(sim.readAllStandardError())).contains("Disconnect\n"),
                             3000);
    sim.terminate();
    QVERIFY(sim.waitForFinished(3000));
}

void TestDongleConnection::connectionPageLooks_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("message");
    QTest::newRow("English") << "en_US" << "No dongle connected.";
    QTest::newRow("Dutch") << "nl_NL" << "Er is geen dongel aangesloten.";
}

// Without a dongle the tool waits on the connection page, in the user's language, at any width.
void TestDongleConnection::connectionPageLooks()
{
    QFETCH(QString, locale);
    QFETCH(QString, message);
    QTemporaryDir dir;
    AppLocalizations::install(QLocale(locale));
    AppServices services(localOptions(dir, dir.filePath("no-dongle")));
    TervaneApp app(services);
    app.show();
    QVERIFY(topIs<DongleConnectPage>(app));
    QVERIFY2(labelTexts(&app).contains(message), qPrintable(labelTexts(&app).join(" | ")));
    QCOMPARE(unnamedControls(&app), QStringList());
    const QString language = locale.left(2);
    for (const int width : {1100, 390}) {
        app.resize(width, width > 450 ? 760 : 800);
        saveSettledGrab(&app, QStringLiteral("connection-%1-%2.png").arg(width > 450 ? "desktop" : "mobile", language));
        QCOMPARE(app.width(), width); // the message does not hold the window wider
    }
    AppLocalizations::install(QLocale("en_US"));
}

namespace {

// The processes whose command line holds this text (Linux: /proc).
QList<qint64> processesWith(const QString &text)
{
    QList<qint64> found;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (number && cmdline.open(QIODevice::ReadOnly)
            && QString::fromLocal8Bit(cmdline.readAll().replace('\0', ' ')).contains(text))
            found.append(pid);
    }
    return found;
}

} // namespace

void TestDongleConnection::demoRunsAgainstTheSimulator_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("ended") << int(SIGTERM);
    QTest::newRow("killed") << int(SIGKILL);
}

// --demo: the tool starts the simulator beside it, signs in with its demo account, connects to
// its dongle, and leaves nothing behind: no data in the user's folders, no simulator still
// running (also when the tool is killed), and when it ends normally no temporary folder.
void TestDongleConnection::demoRunsAgainstTheSimulator()
{
    QFETCH(int, signal);
    QTemporaryDir home;
    QDir(home.path()).mkpath("tmp");
    QDir(home.path()).mkpath("run");
    QFile::setPermissions(
        home.filePath("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("HOME", home.path());
    environment.insert("XDG_DATA_HOME", home.filePath("data"));
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    environment.insert("TMPDIR", home.filePath("tmp"));
    environment.insert("XDG_RUNTIME_DIR", home.filePath("run"));
    tool.setProcessEnvironment(environment);
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral(TERVANE_APP_PATH), {"--demo"});
    QVERIFY(tool.waitForStarted());
    QString log;
    QTRY_VERIFY_WITH_TIMEOUT((log += QString::fromLocal8Bit(tool.readAll())).contains("Switched protocol!"), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(
        (log += QString::fromLocal8Bit(tool.readAll())).contains("Signed in, access ADVANCED"), 10000);
    QVERIFY(log.contains("Demo started: dongle at " + home.filePath("tmp")));
    QVERIFY2(!log.contains(QRegularExpression("[0-9a-f]{16}")), "a password or token in the log");
    QCOMPARE(processesWith("tervane-sim --link " + home.filePath("tmp")).size(), 1);

    QVERIFY(::kill(pid_t(tool.processId()), signal) == 0);
    QVERIFY(tool.waitForFinished(10000));
    QTRY_VERIFY_WITH_TIMEOUT(processesWith("tervane-sim --link " + home.filePath("tmp")).isEmpty(), 5000);
    QVERIFY(!QFileInfo::exists(home.filePath("data")));
    QVERIFY(!QFileInfo::exists(home.filePath("config")));
    if (signal == SIGKILL)
        return; // nothing runs any more to remove the temporary folder
    log += QString::fromLocal8Bit(tool.readAll());
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tool.exitCode(), 0);
    const QStringList left
        = QDir(home.filePath("tmp")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));
}

int main(int argc, char *argv[])
{
    TervaneApplication app(argc, argv);
    Themes::applyDefaultTheme(app);
    TestDongleConnection test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dongle_connection.moc"
