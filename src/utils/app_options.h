#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <QUrl>

// What the tool was started with: where to find the dongle, the backend and the download
// page, and where to keep its data. Parsed once by main and handed to the services it builds.
struct AppOptions
{
    QString portPath;  // empty: search the dongle by its hardware id
    QUrl backendUrl;
    QUrl downloadUrl;
    QString dataDir;   // absolute; holds the database, the preferences and the downloaded assets
    QString packetLogPath; // empty: no capture of the radio traffic
    // Against the simulator, in a temporary data folder, with nothing kept in the user's own
    // data or credential store.
    bool demo = false;

    // Where the catalog's pictures are downloaded to and read from.
    QString assetsDir() const;

    // The built-in URLs and the temporary folder as data directory.
    static AppOptions defaults();
};

// The command line of the tool, on QCommandLineParser, without exiting the process so that
// main decides what to print and tests can check the outcome.
class AppOptionsParser
{
public:
    enum class Outcome { Run, ShowHelp, ShowVersion, Error };

    AppOptionsParser();

    // args includes the program name, as QCoreApplication::arguments() gives it.
    // defaultDataDir is used when --data-dir is absent.
    Outcome parse(const QStringList &args, const QString &defaultDataDir);

    // Whether args hold a word such as -platform or -style: the toolkit's own options, which
    // the GUI application takes out of the command line before this parser should see it.
    // Ours are long options with two dashes or single letters (-h, -v).
    static bool holdsToolkitOptions(const QStringList &args);

    const AppOptions &options() const { return _options; }
    const QString &errorText() const { return _errorText; }
    QString helpText() const { return _parser.helpText(); }

private:
    QCommandLineParser _parser;
    QCommandLineOption _helpOption;
    QCommandLineOption _versionOption;
    QCommandLineOption _portOption;
    QCommandLineOption _backendUrlOption;
    QCommandLineOption _downloadUrlOption;
    QCommandLineOption _dataDirOption;
    QCommandLineOption _packetLogOption;
    QCommandLineOption _demoOption;
    AppOptions _options;
    QString _errorText;
};
