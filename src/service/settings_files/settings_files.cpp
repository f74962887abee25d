/*
 * Turns the values a unit has reported into a settings file, writes it as JSON and reads it back.
 * build() works from the unit object in memory and requests nothing over the radio, so the
 * settings have to be read beforehand.
 */
#include "settings_files.h"

#include "models/product_info.h"
#include "service/app_version.h"
#include "settings_comparison.h"

#include <QHash>
#include <QSaveFile>

namespace SettingsFiles {

SettingsFile build(const ProductInfo &unit, const QList<Setting> &readable)
{
    SettingsFile file;
    file.toolVersion = AppVersion::read().value_or(QString());
    file.savedAt = QDateTime::currentDateTimeUtc();
    // Padded to six hexadecimal digits: 0x1a2b becomes "001A2B".
    file.address = QStringLiteral("%1").arg(unit.address().address(), 6, 16, QLatin1Char('0')).toUpper();
    file.hardwareType = unit.hardwareType();
    file.listVersion = unit.listVersion();
    if (const std::optional<Device> device = SettingsComparison::knownDevice(unit)) {
        file.deviceName = device->name;
        if (device->articleNumber)
            file.articleNumber = QString::number(*device->articleNumber);
    }
    QHash<int, QString> names;
    for (const Setting &setting : readable) {
        if (setting.index)
            names.insert(int(*setting.index), setting.name);
    }
    const QList<SettingsFileEntry> reported
        = SettingsFile::reported(unit.settings(), [&names](int index) { return names.value(index); });
    // The name table is also the filter: a reported setting outside the readable list is left out
    // of the file.
    for (const SettingsFileEntry &entry : reported) {
        if (names.contains(entry.index))
            file.settings.append(entry);
    }
    return file;
}

bool save(const SettingsFile &file, const QString &path, QString *error)
{
    QSaveFile out(path);
    // The order matters: commit() is reached only after the whole text was accepted, and only it
    // replaces an earlier file.
    if (!out.open(QIODevice::WriteOnly) || out.write(file.toJson()) < 0 || !out.commit()) {
        if (error)
            *error = out.errorString();
        return false;
    }
    return true;
}

std::optional<SettingsFile> load(const QString &path, QString *error)
{
    return SettingsFile::fromFile(path, error);
}

} // namespace SettingsFiles
