#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace PrefKeys {
inline const QString token = QStringLiteral("token");
inline const QString company = QStringLiteral("company");
inline const QString access = QStringLiteral("access");
inline const QString synchronized = QStringLiteral("synchronized");
} // namespace PrefKeys

// The tool's preferences: an INI file in the data directory, plus the token, which lives in
// the credential store (TokenVault) and never in that file. A missing key reads as none.
class PrefsWrapper
{
public:
    static QCoro::Task<std::optional<QString>> getString(QString key);
    static QCoro::Task<bool> setString(QString key, QString value);
    static QCoro::Task<std::optional<QStringList>> getStringList(QString key);
    static QCoro::Task<bool> setStringList(QString key, QStringList value);
    // Stored as the JSON text of an array of arrays of strings. Reading a text that is not
    // such JSON throws std::runtime_error.
    static QCoro::Task<std::optional<QList<QStringList>>> getListOfStringList(QString key);
    static QCoro::Task<bool> setListOfStringList(QString key, QList<QStringList> value);
    static QCoro::Task<bool> remove(QString key);

    // The preferences file of the current data directory.
    static QString filePath();

    // The form of `synchronized`: local time without zone, always with milliseconds
    // (2026-03-05T14:07:09.120).
    static QString formatSynchronized(const QDateTime &localTime);
    // Parses that form (microseconds are accepted); none when the text is not such a time.
    static std::optional<QDateTime> parseSynchronized(const QString &text);
};
