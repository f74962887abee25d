/*
 * Turns the settings a unit has reported into a JSON document and back. Saving goes from the
 * setting table through reported() to a list of entries, which toJson() writes next to the fields
 * that tell which unit they belong to. Loading goes from fromFile(), which limits what is opened
 * and how much is read, to fromJson(), which checks one field after another and gives up at the
 * first that does not fit. The caller so gets a complete result or none, with the reason in
 * `error`.
 */
#include "settings_file.h"

#include "settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

// SettingsFile is no QObject and has no tr() of its own. The context given here is part of the
// lookup key, so translations must be filed under the same name.
QString tr(const char *text)
{
    return QCoreApplication::translate("SettingsFile", text);
}

// `error` may be null, and the reason is then dropped.
bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// Tells a missing or non-string value apart from an empty string, which is accepted. `out` is
// written only on success.
bool readString(const QJsonObject &object, const QString &key, QString &out)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return false;
    out = value.toString();
    return true;
}

// Accepts whole numbers in the range of int. For 2.5, or a number too large, toInt() gives its
// default 0, which differs from the number itself, so the comparison refuses it. `out` is written
// only on success.
bool readInt(const QJsonObject &object, const QString &key, int &out)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble() || value.toDouble() != double(value.toInt()))
        return false;
    out = value.toInt();
    return true;
}

} // namespace

// Entries left out make gaps, so an entry is matched to a setting by its `index` field and not by
// its place in the list. An empty `nameOf` is allowed and leaves the names empty.
QList<SettingsFileEntry> SettingsFile::reported(const Settings &settings, const std::function<QString(int)> &nameOf)
{
    QList<SettingsFileEntry> entries;
    const auto &values = settings.settingValues();
    for (size_t index = 0; index < values.size(); ++index) {
        const std::shared_ptr<SettingValue> &value = values[index];
        // Not reported, or reported as "not available": the file has no value for it.
        if (!value || !value->initialized || !value->available)
            continue;
        entries.append({int(index), nameOf ? nameOf(int(index)) : QString(), value->value, value->unit});
    }
    return entries;
}

QByteArray SettingsFile::toJson() const
{
    QJsonArray list;
    for (const SettingsFileEntry &entry : settings) {
        list.append(QJsonObject {{QStringLiteral("index"), entry.index}, {QStringLiteral("name"), entry.name},
            {QStringLiteral("value"), entry.value}, {QStringLiteral("unit"), entry.unit}});
    }
    QJsonObject device;
    // An unknown name or article number is left out rather than written as an empty string, so
    // that fromJson() gives back an unset optional for it.
    if (deviceName)
        device.insert(QStringLiteral("name"), *deviceName);
    if (articleNumber)
        device.insert(QStringLiteral("articleNumber"), *articleNumber);
    // Qt::ISODate has whole seconds only, so milliseconds in savedAt do not survive a save and a
    // load.
    const QJsonObject root {{QStringLiteral("format"), formatVersion}, {QStringLiteral("toolVersion"), toolVersion},
        {QStringLiteral("savedAt"), savedAt.toUTC().toString(Qt::ISODate)}, {QStringLiteral("address"), address},
        {QStringLiteral("hardwareType"), hardwareType}, {QStringLiteral("listVersion"), listVersion},
        {QStringLiteral("device"), device}, {QStringLiteral("settings"), list}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<SettingsFile> SettingsFile::fromFile(const QString &path, QString *error)
{
    // Checked before opening: opening a pipe waits for a writer, and a device reads forever.
    const QFileInfo info(path);
    // Asked first because isFile() is false for a missing path too, which would give the wrong
    // reason.
    if (!info.exists()) {
        fail(error, tr("The file does not exist."));
        return std::nullopt;
    }
    if (!info.isFile()) {
        fail(error, tr("This is not a file but a folder, a device or a pipe."));
        return std::nullopt;
    }
    if (info.size() > largestFileSize) {
        fail(error, tr("The file is too large to be a settings file."));
        return std::nullopt;
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        fail(error, in.errorString());
        return std::nullopt;
    }
    // The file may have been swapped or grown since it was looked at: read no more than the limit.
    if (in.isSequential()) {
        fail(error, tr("This is not a file but a folder, a device or a pipe."));
        return std::nullopt;
    }
    // Asks for one byte more than the limit, so that a longer file shows by its size instead of
    // being cut off unnoticed. A file of exactly the limit still passes.
    const QByteArray json = in.read(largestFileSize + 1);
    if (json.size() > largestFileSize) {
        fail(error, tr("The file is too large to be a settings file."));
        return std::nullopt;
    }
    return fromJson(json, error);
}

std::optional<SettingsFile> SettingsFile::fromJson(const QByteArray &json, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // Valid JSON is not enough: "[1, 2]" parses without an error but has no object at its root, so
    // the two cases get different reasons.
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        fail(error,
            tr("This is not a settings file: %1")
                .arg(parseError.error != QJsonParseError::NoError ? parseError.errorString() : tr("no JSON object")));
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    int format = 0;
    // The format is read before every other field, so that a file of another version is reported
    // as such and not as one with a missing field.
    if (!readInt(root, QStringLiteral("format"), format)) {
        fail(error, tr("This is not a settings file: it has no format version."));
        return std::nullopt;
    }
    if (format != formatVersion) {
        fail(error,
            tr("This settings file has format version %1, which this version of the tool cannot read.").arg(format));
        return std::nullopt;
    }
    // Returns std::nullopt itself, so that a failed check can report its field and leave the
    // function in one statement.
    const auto missing = [error](const QString &field) {
        fail(error, tr("The settings file is incomplete: \"%1\" is missing or not valid.").arg(field));
        return std::nullopt;
    };
    SettingsFile file;
    QString savedAt;
    if (!readString(root, QStringLiteral("toolVersion"), file.toolVersion))
        return missing(QStringLiteral("toolVersion"));
    // The date is parsed inside the condition: text that is no ISO date gives an invalid QDateTime
    // and is refused like a missing field.
    if (!readString(root, QStringLiteral("savedAt"), savedAt)
        || !(file.savedAt = QDateTime::fromString(savedAt, Qt::ISODate)).isValid())
        return missing(QStringLiteral("savedAt"));
    // Text with another offset is brought to UTC here: 12:00+02:00 becomes 10:00.
    file.savedAt = file.savedAt.toUTC();
    if (!readString(root, QStringLiteral("address"), file.address) || file.address.size() != 6)
        return missing(QStringLiteral("address"));
    if (!readInt(root, QStringLiteral("hardwareType"), file.hardwareType))
        return missing(QStringLiteral("hardwareType"));
    if (!readInt(root, QStringLiteral("listVersion"), file.listVersion))
        return missing(QStringLiteral("listVersion"));
    // The device is optional. A missing or wrongly typed "device" becomes an empty object, both
    // reads below fail, and the two fields stay unset without an error.
    const QJsonObject device = root.value(QStringLiteral("device")).toObject();
    QString text;
    if (readString(device, QStringLiteral("name"), text))
        file.deviceName = text;
    if (readString(device, QStringLiteral("articleNumber"), text))
        file.articleNumber = text;
    const QJsonValue list = root.value(QStringLiteral("settings"));
    if (!list.isArray())
        return missing(QStringLiteral("settings"));
    const QJsonArray entries = list.toArray();
    QSet<int> seen;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString where = QStringLiteral("settings[%1]").arg(i);
        // An element that is no object becomes an empty one and is refused below for its missing
        // index, for example as "settings[3].index".
        const QJsonObject object = entries[i].toObject();
        SettingsFileEntry entry;
        // An index twice would leave it open which value to restore.
        if (!readInt(object, QStringLiteral("index"), entry.index) || entry.index < 0 || entry.index > 255
            || seen.contains(entry.index))
            return missing(where + QStringLiteral(".index"));
        seen.insert(entry.index);
        if (!readString(object, QStringLiteral("name"), entry.name))
            return missing(where + QStringLiteral(".name"));
        if (!object.value(QStringLiteral("value")).isDouble())
            return missing(where + QStringLiteral(".value"));
        entry.value = object.value(QStringLiteral("value")).toDouble();
        if (!readString(object, QStringLiteral("unit"), entry.unit))
            return missing(where + QStringLiteral(".unit"));
        file.settings.append(entry);
    }
    return file;
}
