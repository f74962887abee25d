/*
 * Turns the command line into a checked AppOptions or a reason not to start. The constructor
 * registers the options with a QCommandLineParser; parse then reads the arguments, answers help
 * and version first, and validates the rest one by one. It returns an Outcome for the caller to
 * act on and neither prints nor exits. The error text is reset on each call, while the stored
 * options change only when the outcome is Run.
 */
#include "app_options.h"

#include "build_config.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

namespace {

// Only absolute web addresses are useful here; anything else would fail late and obscurely.
bool isWebUrl(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
}

} // namespace

// Only composes the path; the folder is not created here.
QString AppOptions::assetsDir() const
{
    return QDir(dataDir).filePath(QStringLiteral("assets"));
}

AppOptions AppOptions::defaults()
{
    // The values are assigned by position, so they must keep the order in which AppOptions
    // declares its members.
    return AppOptions{
        {},
        QUrl(QStringLiteral(TERVANE_DEFAULT_BACKEND_URL)),
        QUrl(QStringLiteral(TERVANE_DEFAULT_DOWNLOAD_URL)),
        QDir::tempPath(),
        {},
    };
}

// Options given a value name, such as PATH or URL, expect a value; the others are plain switches.
// Help and version are ordinary options here, so parse can report them as outcomes.
AppOptionsParser::AppOptionsParser()
    : _helpOption(QStringList {QStringLiteral("h"), QStringLiteral("help")},
        QCoreApplication::translate("AppOptions", "Show this help and exit."))
    , _versionOption(QStringList {QStringLiteral("v"), QStringLiteral("version")},
          QCoreApplication::translate("AppOptions", "Show the version and exit."))
    , _portOption(QStringLiteral("port"),
          QCoreApplication::translate(
              "AppOptions", "Use this serial device instead of searching the dongle by its hardware id."),
          QStringLiteral("PATH"))
    , _backendUrlOption(QStringLiteral("backend-url"),
          QCoreApplication::translate("AppOptions", "Base URL of the backend (default %1).")
              .arg(QStringLiteral(TERVANE_DEFAULT_BACKEND_URL)),
          QStringLiteral("URL"))
    , _downloadUrlOption(QStringLiteral("download-url"),
          QCoreApplication::translate("AppOptions", "Web page with newer versions of the tool (default %1).")
              .arg(QStringLiteral(TERVANE_DEFAULT_DOWNLOAD_URL)),
          QStringLiteral("URL"))
    , _dataDirOption(QStringLiteral("data-dir"),
          QCoreApplication::translate("AppOptions",
              "Where the database, preferences and downloaded pictures are kept "
              "(default: the per-user application data directory)."),
          QStringLiteral("DIR"))
    , _packetLogOption(QStringLiteral("packet-log"),
          QCoreApplication::translate("AppOptions",
              "Append every radio packet sent and received to this file, one "
              "line each."),
          QStringLiteral("FILE"))
    , _demoOption(QStringLiteral("demo"),
          QCoreApplication::translate("AppOptions",
              "Start against the simulator (package tervane-sim): its dongle, units "
              "and demo backend, in a temporary data folder. For training."))
{
    _parser.setApplicationDescription(
        QCoreApplication::translate("AppOptions", "Configure and inspect ventilation units over radio."));
    _parser.addOption(_helpOption);
    _parser.addOption(_versionOption);
    _parser.addOption(_portOption);
    _parser.addOption(_backendUrlOption);
    _parser.addOption(_downloadUrlOption);
    _parser.addOption(_dataDirOption);
    _parser.addOption(_packetLogOption);
    _parser.addOption(_demoOption);
}

// Finds arguments with a single dash and more than one letter: "-platform" counts, while "-h" and
// "--port" do not.
bool AppOptionsParser::holdsToolkitOptions(const QStringList &args)
{
    // Skips the program name; the min keeps an empty list from being stepped past its end.
    return std::any_of(args.begin() + std::min<qsizetype>(1, args.size()), args.end(), [](const QString &arg) {
        return arg.size() > 2 && arg.startsWith(QLatin1Char('-')) && !arg.startsWith(QLatin1String("--"));
    });
}

// The order of the checks decides what is reported: "--help" together with a bad URL still shows
// the help, but an unknown option is an error even next to "--help".
AppOptionsParser::Outcome AppOptionsParser::parse(const QStringList &args, const QString &defaultDataDir)
{
    _errorText.clear();
    if (!_parser.parse(args)) {
        _errorText = _parser.errorText();
        return Outcome::Error;
    }
    if (_parser.isSet(_helpOption))
        return Outcome::ShowHelp;
    if (_parser.isSet(_versionOption))
        return Outcome::ShowVersion;
    if (!_parser.positionalArguments().isEmpty()) {
        _errorText = QCoreApplication::translate("AppOptions", "Unexpected argument: %1")
                         .arg(_parser.positionalArguments().constFirst());
        return Outcome::Error;
    }

    AppOptions options;
    options.demo = _parser.isSet(_demoOption);
    if (options.demo) {
        // These three would compete with what the demo supplies. A download URL or a packet log
        // may still be combined with it.
        for (const QCommandLineOption *own : {&_portOption, &_backendUrlOption, &_dataDirOption}) {
            if (_parser.isSet(*own)) {
                _errorText = QCoreApplication::translate("AppOptions",
                    "--demo brings its own dongle, backend and "
                    "data folder; leave out --%1")
                                 .arg(own->names().constFirst());
                return Outcome::Error;
            }
        }
    }
    options.portPath = _parser.value(_portOption);
    // "--port=" is set but empty. Without this check it would look the same as no port given.
    if (_parser.isSet(_portOption) && options.portPath.isEmpty()) {
        _errorText = QCoreApplication::translate("AppOptions", "--port needs a device path");
        return Outcome::Error;
    }

    // Testing isSet instead of an empty value makes "--backend-url=" an error and not a silent
    // return to the default. Strict mode rejects malformed input, such as a space in the path,
    // where the tolerant mode would repair it.
    options.backendUrl = QUrl(_parser.isSet(_backendUrlOption) ? _parser.value(_backendUrlOption)
                                                               : QStringLiteral(TERVANE_DEFAULT_BACKEND_URL),
                              QUrl::StrictMode);
    if (!isWebUrl(options.backendUrl)) {
        _errorText = QCoreApplication::translate("AppOptions", "Not a http or https URL for --backend-url: %1")
                         .arg(_parser.value(_backendUrlOption));
        return Outcome::Error;
    }
    options.downloadUrl = QUrl(_parser.isSet(_downloadUrlOption) ? _parser.value(_downloadUrlOption)
                                                                 : QStringLiteral(TERVANE_DEFAULT_DOWNLOAD_URL),
                               QUrl::StrictMode);
    if (!isWebUrl(options.downloadUrl)) {
        _errorText = QCoreApplication::translate("AppOptions", "Not a http or https URL for --download-url: %1")
                         .arg(_parser.value(_downloadUrlOption));
        return Outcome::Error;
    }

    const QString dataDir = _parser.isSet(_dataDirOption) ? _parser.value(_dataDirOption) : defaultDataDir;
    // QDir takes an empty path as the current directory, so it must be refused before it is made
    // absolute. An empty defaultDataDir ends here as well.
    if (dataDir.isEmpty()) {
        _errorText = QCoreApplication::translate("AppOptions", "--data-dir needs a directory");
        return Outcome::Error;
    }
    // Resolved against the working directory now, so a later change of directory does not move the
    // data. From /home/user, "data/../store" becomes /home/user/store.
    options.dataDir = QDir::cleanPath(QDir(dataDir).absolutePath());

    if (_parser.isSet(_packetLogOption)) {
        if (_parser.value(_packetLogOption).isEmpty()) {
            _errorText = QCoreApplication::translate("AppOptions", "--packet-log needs a file");
            return Outcome::Error;
        }
        // QDir serves only to compute the path here; the file need not exist.
        options.packetLogPath = QDir::cleanPath(QDir(_parser.value(_packetLogOption)).absolutePath());
    }

    // Reached only after every check passed, so a failed parse leaves the earlier options in
    // place.
    _options = options;
    return Outcome::Run;
}
