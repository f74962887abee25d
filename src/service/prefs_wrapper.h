#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QSettings;
class TokenVault;

namespace PrefKeys {
inline const QString token = QStringLiteral("token");
inline const QString company = QStringLiteral("company");
inline const QString access = QStringLiteral("access");
inline const QString synchronized = QStringLiteral("synchronized");
// The e-mail address signed in with; none when signed out.
inline const QString email = QStringLiteral("email");
} // namespace PrefKeys

// The tool's preferences: an INI file in the data directory, plus the token, which lives in
// the credential store (TokenVault) and never in that file. The access level is written to both
// but read from the store only, where it is kept with the token: a level in the file (which the
// user can edit) raises nothing. A missing key reads as none.
class PrefsWrapper
{
public:
    PrefsWrapper(QString filePath, TokenVault &vault);
    ~PrefsWrapper();
    PrefsWrapper(const PrefsWrapper &) = delete;
    PrefsWrapper &operator=(const PrefsWrapper &) = delete;

    QCoro::Task<std::optional<QString>> getString(QString key);
    QCoro::Task<bool> setString(QString key, QString value);
    QCoro::Task<std::optional<QStringList>> getStringList(QString key);
    QCoro::Task<bool> setStringList(QString key, QStringList value);
    // Stored as the JSON text of an array of arrays of strings. Reading a text that is not
    // such JSON throws std::runtime_error.
    QCoro::Task<std::optional<QList<QStringList>>> getListOfStringList(QString key);
    QCoro::Task<bool> setListOfStringList(QString key, QList<QStringList> value);
    QCoro::Task<bool> remove(QString key);
    // The token and the access level the backend gave with it, kept together in one write.
    QCoro::Task<bool> keepSignIn(QString token, QString accessLevel);

    const QString &filePath() const { return _filePath; }
    // preferences.ini in a data directory.
    static QString filePathIn(const QString &dataDir);

    // The form of `synchronized`: local time without zone, always with milliseconds
    // (2026-03-05T14:07:09.120).
    static QString formatSynchronized(const QDateTime &localTime);
    // Parses that form (microseconds are accepted); none when the text is not such a time.
    static std::optional<QDateTime> parseSynchronized(const QString &text);

private:
    bool store(const QString &key, const QVariant &value);

    QString _filePath;
    TokenVault &_vault;
    std::unique_ptr<QSettings> _settings;
    // The file's level last said to be ignored.
    QString _ignoredLevel;
};
