/*
 * Records arrive through a logger listener that lives exactly as long as the object; the queries
 * then filter the collected list by exact level.
 */
#include "log_capture.h"

#include <QStringList>

LogCapture::LogCapture() : _previousLevel(Logger::rootLevel())
{
    Logger::setRootLevel(LogLevels::All);
    _listenerId = Logger::addListener([this](const LogRecord &record) { _records.append(record); });
}

LogCapture::~LogCapture()
{
    // The listener captures this, so it must be gone before the records are destroyed.
    Logger::removeListener(_listenerId);
    Logger::setRootLevel(_previousLevel);
}

bool LogCapture::contains(LogLevel level, const QString &message) const
{
    // Compares whole messages, not substrings.
    return messages(level).contains(message);
}

bool LogCapture::containsPrefix(LogLevel level, const QString &prefix) const
{
    const QStringList found = messages(level);
    // False when the level has no messages.
    return std::any_of(found.begin(), found.end(), [&](const QString &m) { return m.startsWith(prefix); });
}

QStringList LogCapture::messages(LogLevel level) const
{
    QStringList result;
    for (const LogRecord &record : _records) {
        if (record.level == level)
            result.append(record.message);
    }
    return result;
}
