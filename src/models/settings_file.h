#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class Settings;

// One setting as saved: its index on the unit, its catalog name, the value and its unit.
struct SettingsFileEntry
{
    int index = 0;
    QString name;
    double value = 0;
    QString unit;

    friend bool operator==(const SettingsFileEntry &, const SettingsFileEntry &) = default;
};

// A unit's settings saved to a file, to compare with or restore to a unit later: which unit
// (address, hardware type, list version, catalog device when known) and every setting it had
// reported, as a small JSON document with a format version.
struct SettingsFile
{
    static constexpr int formatVersion = 1;

    QString toolVersion;
    QDateTime savedAt; // UTC
    QString address; // six hex digits
    int hardwareType = 0;
    int listVersion = 0;
    std::optional<QString> deviceName;
    std::optional<QString> articleNumber;
    QList<SettingsFileEntry> settings;

    // The reported settings only (those the unit has answered for), in index order, each with
    // the name `nameOf` gives for its index.
    static QList<SettingsFileEntry> reported(const Settings &settings, const std::function<QString(int)> &nameOf);

    QByteArray toJson() const;
    // None, with the reason in `error`, for anything but a whole file of a known version.
    static std::optional<SettingsFile> fromJson(const QByteArray &json, QString *error = nullptr);
    // Reads the file at `path`: only a regular file (never a device, a pipe or a socket, which
    // may never end or never answer), and at most `largestFileSize` bytes of it.
    static std::optional<SettingsFile> fromFile(const QString &path, QString *error = nullptr);

    // A settings file is a few kilobytes; anything far larger is not one.
    static constexpr qint64 largestFileSize = 4 * 1024 * 1024;

    friend bool operator==(const SettingsFile &, const SettingsFile &) = default;
};
