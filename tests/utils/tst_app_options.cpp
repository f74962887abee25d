/*
 * Checks how command line arguments become an outcome and a set of options, and how toolkit
 * options are recognised among them. The tests ending in _data fill tables, and QTest runs the
 * function of the same name once per row, fetching the columns by name and type.
 * defaultsAndValues() instead reads the parsed options back, once with no arguments and once with
 * values given. Parsing goes through a fresh parser in each case, so no state carries over between
 * rows.
 */
#include "build_config.h"
#include "utils/app_options.h"

#include <QDir>
#include <QTest>

class TestAppOptions : public QObject
{
    Q_OBJECT

private slots:
    void outcome_data();
    void outcome();
    void defaultsAndValues();
    void toolkitOptions_data();
    void toolkitOptions();
};

void TestAppOptions::outcome_data()
{
    QTest::addColumn<QStringList>("args");
    // Outcomes travel as int, a type QTest can store and print without the enum being registered.
    // The casts in the rows belong to this: a row value must have exactly its column's type.
    QTest::addColumn<int>("outcome");

    using O = AppOptionsParser::Outcome;
    QTest::newRow("nothing") << QStringList{} << int(O::Run);
    QTest::newRow("help") << QStringList{"--help"} << int(O::ShowHelp);
    QTest::newRow("version") << QStringList{"--version"} << int(O::ShowVersion);
    QTest::newRow("unknown option") << QStringList{"--colour"} << int(O::Error);
    QTest::newRow("stray argument") << QStringList{"COM5"} << int(O::Error);
    QTest::newRow("port without value") << QStringList{"--port"} << int(O::Error);
    // An empty value is an error like a missing one; it does not fall back to the default port.
    QTest::newRow("empty port") << QStringList{"--port", ""} << int(O::Error);
    QTest::newRow("backend not a URL") << QStringList{"--backend-url", "backend"} << int(O::Error);
    QTest::newRow("backend ftp") << QStringList{"--backend-url", "ftp://host/x"} << int(O::Error);
    // The scheme alone is not enough: this URL has https but no host to download from.
    QTest::newRow("download without host") << QStringList{"--download-url", "https://"} << int(O::Error);
    QTest::newRow("empty data dir") << QStringList{"--data-dir", ""} << int(O::Error);
    QTest::newRow("empty packet log") << QStringList{"--packet-log", ""} << int(O::Error);
    // Plain http is accepted here, with a loopback address as host.
    QTest::newRow("loopback http backend") << QStringList{"--backend-url", "http://127.0.0.1:8080"} << int(O::Run);
    QTest::newRow("demo") << QStringList {"--demo"} << int(O::Run);
    // A demo brings its own dongle, backend and data folder.
    QTest::newRow("demo with port") << QStringList {"--demo", "--port", "/dev/ttyUSB0"} << int(O::Error);
    QTest::newRow("demo with backend") << QStringList {"--demo", "--backend-url", "https://b.example"} << int(O::Error);
    QTest::newRow("demo with data dir") << QStringList {"--demo", "--data-dir", "/tmp/x"} << int(O::Error);
}

void TestAppOptions::outcome()
{
    QFETCH(QStringList, args);
    QFETCH(int, outcome);

    AppOptionsParser parser;
    // The program name goes first, as in a real argument list, so the rows hold only what follows
    // it.
    const auto result = parser.parse(QStringList{"tervane-servicetool"} + args, QStringLiteral("/tmp/default"));
    QCOMPARE(int(result), outcome);
    // Error text and outcome must agree both ways. For "--colour" the outcome is Error, the right
    // side is false, and the text must not be empty; for "--help" it must be empty.
    QCOMPARE(parser.errorText().isEmpty(), result != AppOptionsParser::Outcome::Error);
}

void TestAppOptions::defaultsAndValues()
{
    {
        AppOptionsParser parser;
        QCOMPARE(parser.parse({"tervane-servicetool"}, QStringLiteral("/tmp/default/")),
                 AppOptionsParser::Outcome::Run);
        const AppOptions &options = parser.options();
        QVERIFY(options.portPath.isEmpty());
        QCOMPARE(options.backendUrl, QUrl(QStringLiteral(TERVANE_DEFAULT_BACKEND_URL)));
        QCOMPARE(options.downloadUrl, QUrl(QStringLiteral(TERVANE_DEFAULT_DOWNLOAD_URL)));
        // The folder was handed in as "/tmp/default/"; the trailing slash has to be gone.
        QCOMPARE(options.dataDir, QStringLiteral("/tmp/default"));
        QVERIFY(options.packetLogPath.isEmpty());
        QVERIFY(!options.demo);
    }
    {
        AppOptionsParser parser;
        QCOMPARE(parser.parse({"tervane-servicetool", "--port", "/dev/pts/7", "--backend-url",
                               "https://api.example.org/v2", "--download-url", "https://example.org/get",
                               "--data-dir", "relative/dir", "--packet-log", "radio.log"},
                              QStringLiteral("/tmp/default")),
                 AppOptionsParser::Outcome::Run);
        const AppOptions &options = parser.options();
        QCOMPARE(options.portPath, QStringLiteral("/dev/pts/7"));
        QCOMPARE(options.backendUrl, QUrl(QStringLiteral("https://api.example.org/v2")));
        QCOMPARE(options.downloadUrl, QUrl(QStringLiteral("https://example.org/get")));
        // A relative directory is pinned down at start, so a later change of the working
        // directory cannot move the database.
        QCOMPARE(options.dataDir, QDir::current().absoluteFilePath(QStringLiteral("relative/dir")));
        QCOMPARE(options.packetLogPath, QDir::current().absoluteFilePath(QStringLiteral("radio.log")));
    }
}

void TestAppOptions::toolkitOptions_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("holds");

    QTest::newRow("none") << QStringList{"tool"} << false;
    // The short forms -h and -v start with a single dash, as toolkit options do, yet must not be
    // taken for them.
    QTest::newRow("ours") << QStringList{"tool", "--port", "/dev/ttyUSB0", "-h", "-v"} << false;
    QTest::newRow("platform") << QStringList{"tool", "-platform", "xcb"} << true;
    // The search has to go on past the tool's own options and their values to find -style.
    QTest::newRow("style after ours") << QStringList{"tool", "--data-dir", "/tmp", "-style", "fusion"} << true;
    // The program name is no option, whatever it looks like.
    QTest::newRow("program name") << QStringList{"-tool"} << false;
    // A list without even a program name must be handled too, and holds nothing.
    QTest::newRow("empty") << QStringList{} << false;
}

void TestAppOptions::toolkitOptions()
{
    QFETCH(QStringList, args);
    QFETCH(bool, holds);
    QCOMPARE(AppOptionsParser::holdsToolkitOptions(args), holds);
}

// Runs on a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestAppOptions)
#include "tst_app_options.moc"
