/*
 * Reads and writes preferences through one QSettings object on an INI file, letting the key decide
 * what goes to the vault instead. The single-text calls and remove hand the token to the vault,
 * while the list setters refuse it. Setters that write the file go through store, which syncs at
 * once so that the returned bool covers the write. Nested lists travel as JSON text inside one
 * value, and the two time helpers convert text without touching stored state.
 */
#include "prefs_wrapper.h"

#include "access.h"
#include "token_vault.h"
#include "utils/logging.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSettings>

#include <memory>
#include <stdexcept>

namespace {

const Logger &logger()
{
    static const Logger instance(QStringLiteral("PrefsWrapper"));
    return instance;
}


// Lists and other keys are never the token; refuse to put it anywhere but the vault.
bool isTokenKey(const QString &key)
{
    if (key != PrefKeys::token)
        return false;
    logger().warning(QStringLiteral("The token is only kept as a single text in the credential store"));
    return true;
}

} // namespace

// _filePath is declared before _settings and so is initialised first; the settings object reads
// the member, as the parameter has been moved from.
PrefsWrapper::PrefsWrapper(QString filePath, TokenVault &vault)
    : _filePath(std::move(filePath)), _vault(vault), _settings(std::make_unique<QSettings>(_filePath, QSettings::IniFormat))
{
}

// Defaulted here because the header only forward-declares QSettings, and unique_ptr needs the
// complete type to delete it.
PrefsWrapper::~PrefsWrapper() = default;

QString PrefsWrapper::filePathIn(const QString &dataDir)
{
    return QDir(dataDir).filePath(QStringLiteral("preferences.ini"));
}

bool PrefsWrapper::store(const QString &key, const QVariant &value)
{
    // QSettings would otherwise write at a later moment, and its status could not yet tell of a
    // failed write.
    _settings->setValue(key, value);
    _settings->sync();
    return _settings->status() == QSettings::NoError;
}

QCoro::Task<std::optional<QString>> PrefsWrapper::getString(QString key)
{
    if (key == PrefKeys::token) {
        const QString token = co_await _vault.token();
        // Named, without a conditional in co_return: GCC 12 mishandles its temporaries there.
        std::optional<QString> kept;
        if (!token.isEmpty())
            kept = token;
        co_return kept;
    }
    if (key == PrefKeys::access) {
        const QString level = co_await _vault.accessLevel();
        const QVariant written = _settings->value(key);
        // Said once for each such level, not at every look.
        if (written.isValid() && written.toString() != level && written.toString() != _ignoredLevel) {
            // Only the last reported level is remembered: a file changed from one wrong level to
            // another is reported again, and so is a change back.
            _ignoredLevel = written.toString();
            logger().warning(QStringLiteral("The access level in the preferences file (\"%1\") is not the one kept with "
                                            "the sign-in (\"%2\"); it is ignored")
                                 .arg(written.toString().left(40), level.isEmpty() ? Access::none : level));
        }
        std::optional<QString> kept;
        if (!level.isEmpty())
            kept = level;
        co_return kept;
    }
    const QVariant value = _settings->value(key);
    if (!value.isValid())
        co_return std::nullopt;
    co_return value.toString();
}

QCoro::Task<bool> PrefsWrapper::setString(QString key, QString value)
{
    if (key == PrefKeys::token)
        co_return co_await _vault.setToken(value);
    if (key == PrefKeys::access) {
        const bool written = store(key, value);
        // The vault call stands left of && so that it is made even when the file write failed; the
        // other way round it would be skipped.
        co_return co_await _vault.setAccessLevel(value) && written;
    }
    co_return store(key, value);
}

QCoro::Task<bool> PrefsWrapper::keepSignIn(QString token, QString accessLevel)
{
    const bool written = store(PrefKeys::access, accessLevel);
    // Both go to the vault in one call, again made whatever became of the file; true needs both
    // writes to succeed.
    co_return co_await _vault.setToken(std::move(token), std::move(accessLevel)) && written;
}

QCoro::Task<std::optional<QStringList>> PrefsWrapper::getStringList(QString key)
{
    const QVariant value = _settings->value(key);
    if (!value.isValid())
        co_return std::nullopt;
    co_return value.toStringList();
}

QCoro::Task<bool> PrefsWrapper::setStringList(QString key, QStringList value)
{
    if (isTokenKey(key))
        co_return false;
    co_return store(key, value);
}

QCoro::Task<std::optional<QList<QStringList>>> PrefsWrapper::getListOfStringList(QString key)
{
    const QVariant value = _settings->value(key);
    if (!value.isValid())
        co_return std::nullopt;

    // A missing key has returned none by now; from here on a malformed text throws, and the
    // exception reaches the caller where it awaits the task.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(value.toString().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        throw std::runtime_error(("Preference " + key + ": " + error.errorString()).toStdString());
    if (!document.isArray())
        throw std::runtime_error(("Preference " + key + " is not a list of lists").toStdString());

    // [["a","b"],[]] gives two lists, the second empty, and [] gives an empty outer list rather
    // than none; [["a",1]] throws at the number, so no partial result is returned.
    QList<QStringList> lists;
    for (const QJsonValue &inner : document.array()) {
        if (!inner.isArray())
            throw std::runtime_error(("Preference " + key + " is not a list of lists").toStdString());
        QStringList texts;
        for (const QJsonValue &text : inner.toArray()) {
            if (!text.isString())
                throw std::runtime_error(("Preference " + key + " holds a value that is not a text").toStdString());
            texts.append(text.toString());
        }
        lists.append(texts);
    }
    co_return lists;
}

QCoro::Task<bool> PrefsWrapper::setListOfStringList(QString key, QList<QStringList> value)
{
    if (isTokenKey(key))
        co_return false;
    QJsonArray outer;
    for (const QStringList &inner : value)
        outer.append(QJsonArray::fromStringList(inner));
    co_return store(key, QString::fromUtf8(QJsonDocument(outer).toJson(QJsonDocument::Compact)));
}

QCoro::Task<bool> PrefsWrapper::remove(QString key)
{
    if (key == PrefKeys::token)
        co_return co_await _vault.removeToken();
    _settings->remove(key);
    _settings->sync();
    co_return _settings->status() == QSettings::NoError;
}

QString PrefsWrapper::formatSynchronized(const QDateTime &localTime)
{
    // A time given in UTC or another zone is converted first, since the text carries no zone to
    // tell them apart.
    return localTime.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

std::optional<QDateTime> PrefsWrapper::parseSynchronized(const QString &text)
{
    // Six fraction digits (microseconds) are valid ISO-8601 but finer than QDateTime keeps.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2})(?:\\.(\\d{1,6}))?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        // Any other ISO-8601 form, for example one with a zone.
        const QDateTime other = QDateTime::fromString(text, Qt::ISODateWithMs);
        return other.isValid() ? std::optional<QDateTime>(other) : std::nullopt;
    }
    // Without a zone the text is taken as local time, matching formatSynchronized. The pattern
    // checks digits only, so 2026-02-30 gets this far and is turned away as invalid.
    QDateTime time = QDateTime::fromString(match.captured(1), Qt::ISODate);
    if (!time.isValid())
        return std::nullopt;
    const QString fraction = match.captured(2);
    // Padding and cutting to three digits yields milliseconds: "5" becomes "5000", then 500, and
    // "123456" becomes 123, cut off rather than rounded.
    if (!fraction.isEmpty())
        time = time.addMSecs((fraction + QStringLiteral("000")).left(3).toInt());
    return time;
}
