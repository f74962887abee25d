#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <functional>

// A log level: a name for the output and a value for filtering.
struct LogLevel
{
    const char *name;
    int value;

    friend bool operator==(const LogLevel &a, const LogLevel &b) { return a.value == b.value; }
};

namespace LogLevels {
inline constexpr LogLevel All{"ALL", 0};
inline constexpr LogLevel Finest{"FINEST", 300};
inline constexpr LogLevel Finer{"FINER", 400};
inline constexpr LogLevel Fine{"FINE", 500};
inline constexpr LogLevel Info{"INFO", 800};
inline constexpr LogLevel Warning{"WARNING", 900};
inline constexpr LogLevel Severe{"SEVERE", 1000};
inline constexpr LogLevel Off{"OFF", 2000};
} // namespace LogLevels

struct LogRecord
{
    LogLevel level;
    QString loggerName;
    QString message;
    QDateTime time;
};

using LogListener = std::function<void(const LogRecord &)>;

// A named logger. Every record is filtered by the root level and handed to the root listeners.
// Loggers are cheap name holders; keep one per class. Safe to use from any thread.
class Logger
{
public:
    explicit Logger(QString name);

    const QString &name() const { return _name; }

    bool isLoggable(LogLevel level) const;
    void log(LogLevel level, const QString &message) const;

    void finest(const QString &message) const { log(LogLevels::Finest, message); }
    void finer(const QString &message) const { log(LogLevels::Finer, message); }
    void fine(const QString &message) const { log(LogLevels::Fine, message); }
    void info(const QString &message) const { log(LogLevels::Info, message); }
    void warning(const QString &message) const { log(LogLevels::Warning, message); }
    void severe(const QString &message) const { log(LogLevels::Severe, message); }

    static LogLevel rootLevel();
    static void setRootLevel(LogLevel level);

    // Returns an id for removeListener.
    static int addListener(LogListener listener);
    static void removeListener(int id);

private:
    QString _name;
};

// Bytes as two-digit lower-case hex separated by single spaces ("10 02 00 00").
QString hexBytes(QByteArrayView bytes);

// The one line the console shows for a record: "<level name>: <time>: <message>".
QString formatLogRecord(const LogRecord &record);

// Sets the root level to FINE, attaches the standard-error listener and routes Qt's own
// messages through the "Qt" logger. Called once, first thing in main.
void setUpLogging();
