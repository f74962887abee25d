#include "logging.h"

#include <QMutex>
#include <QMutexLocker>
#include <QtGlobal>

#include <atomic>
#include <cstdio>
#include <vector>

namespace {

struct Registry
{
    QMutex mutex;
    std::vector<std::pair<int, LogListener>> listeners;
    int nextId = 1;
    std::atomic<int> rootLevelValue{LogLevels::Fine.value};
};

Registry &registry()
{
    // Loggers are made anywhere (also in static helpers and Qt's message handler) and must reach
    // the listeners that main installs; the registry is guarded by its mutex.
    // process-wide: the logging root, as Qt's own message handler is
    static Registry instance;
    return instance;
}

LogLevel levelForQtMessage(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return LogLevels::Fine;
    case QtInfoMsg:
        return LogLevels::Info;
    case QtWarningMsg:
        return LogLevels::Warning;
    case QtCriticalMsg:
    case QtFatalMsg:
        return LogLevels::Severe;
    }
    return LogLevels::Warning;
}

void qtMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    static const Logger qtLogger(QStringLiteral("Qt"));
    QString text = message;
    if (context.category && qstrcmp(context.category, "default") != 0)
        text = QStringLiteral("%1: %2").arg(QString::fromUtf8(context.category), message);
    if (context.file)
        text += QStringLiteral(" (%1:%2)").arg(QString::fromUtf8(context.file)).arg(context.line);
    qtLogger.log(levelForQtMessage(type), text);
}

} // namespace

Logger::Logger(QString name) : _name(std::move(name)) {}

bool Logger::isLoggable(LogLevel level) const
{
    return level.value >= registry().rootLevelValue.load(std::memory_order_relaxed);
}

void Logger::log(LogLevel level, const QString &message) const
{
    if (!isLoggable(level))
        return;
    // A record is one line; a message that brings its own line break (a formatted value that
    // ends in one) would leave an empty line after it.
    qsizetype length = message.size();
    while (length > 0 && (message[length - 1] == QLatin1Char('\n') || message[length - 1] == QLatin1Char('\r')))
        --length;
    const LogRecord record{level, _name, message.first(length), QDateTime::currentDateTime()};
    std::vector<LogListener> listeners;
    {
        QMutexLocker lock(&registry().mutex);
        listeners.reserve(registry().listeners.size());
        for (const auto &entry : registry().listeners)
            listeners.push_back(entry.second);
    }
    // Called outside the lock so a listener may log or remove itself.
    for (const auto &listener : listeners)
        listener(record);
}

LogLevel Logger::rootLevel()
{
    static constexpr LogLevel known[] = {LogLevels::All, LogLevels::Finest, LogLevels::Finer,
                                         LogLevels::Fine, LogLevels::Info, LogLevels::Warning,
                                         LogLevels::Severe, LogLevels::Off};
    const int value = registry().rootLevelValue.load();
    for (const LogLevel &level : known) {
        if (level.value == value)
            return level;
    }
    return {"LEVEL", value};
}

void Logger::setRootLevel(LogLevel level)
{
    registry().rootLevelValue.store(level.value);
}

int Logger::addListener(LogListener listener)
{
    QMutexLocker lock(&registry().mutex);
    const int id = registry().nextId++;
    registry().listeners.emplace_back(id, std::move(listener));
    return id;
}

void Logger::removeListener(int id)
{
    QMutexLocker lock(&registry().mutex);
    std::erase_if(registry().listeners, [id](const auto &entry) { return entry.first == id; });
}

QString hexBytes(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes.toByteArray().toHex(' '));
}

QString formatLogRecord(const LogRecord &record)
{
    return QStringLiteral("%1: %2: %3")
        .arg(QLatin1StringView(record.level.name),
             record.time.toString(Qt::ISODateWithMs),
             record.message);
}

void setUpLogging()
{
    Logger::setRootLevel(LogLevels::Fine);
    Logger::addListener([](const LogRecord &record) {
        const QByteArray line = formatLogRecord(record).toLocal8Bit() + '\n';
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    });
    qInstallMessageHandler(qtMessageHandler);
}
