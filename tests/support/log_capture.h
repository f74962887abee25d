#pragma once

#include "utils/logging.h"

#include <QList>

// Collects every log record while it exists. Lowers the root level to ALL for its lifetime
// so FINEST records can be checked too.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    const QList<LogRecord> &records() const { return _records; }
    bool contains(LogLevel level, const QString &message) const;
    bool containsPrefix(LogLevel level, const QString &prefix) const;
    // Messages of one level, in the order logged.
    QStringList messages(LogLevel level) const;
    void clear() { _records.clear(); }

private:
    QList<LogRecord> _records;
    int _listenerId;
    LogLevel _previousLevel;
};
