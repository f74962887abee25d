/*
 * Plain value types for the catalog download, one struct per kind of record, gathered in
 * SynchronizationData and wrapped by SynchronizationResponse. They own their strings and lists and
 * refer to each other by integer id. Optional members mark the fields a record may lack. Several
 * structs are filled by position in their fromJson, so member order is part of how they work.
 */
#pragma once

#include "json_reader.h"

#include <QList>
#include <QString>

#include <optional>

// The records of the catalog download (GET /api/download).

struct ControlBoardData
{
    // Integers here have no initializer, so a default-made record must be assigned before it is
    // read.
    qint64 id;
    QString name;
    qint64 type; // hardware type
    static ControlBoardData fromJson(const QJsonObject &object);
};

struct DeviceData
{
    qint64 id;
    QString name;
    std::optional<QString> description;
    std::optional<qint64> articleNumber;
    std::optional<qint64> articleNumberSettingIndex;
    std::optional<QString> image;
    // Index and value are separate optionals, so one can be present without the other.
    std::optional<qint64> typeSettingIndex1;
    std::optional<qint64> typeSettingValue1;
    std::optional<qint64> typeSettingIndex2;
    std::optional<qint64> typeSettingValue2;
    // Id of a ControlBoardData record, not its hardware type.
    qint64 controlBoard;
    std::optional<QString> defaultTiles; // the JSON text of "defaultTiles" when present and not null
    static DeviceData fromJson(const QJsonObject &object);
};

struct SettingData
{
    qint64 id;
    QString name;
    QString readAccess;
    QString writeAccess; // empty for actual data
    QString term;
    std::optional<QString> description;
    std::optional<QString> suffix;
    std::optional<QString> icon;
    static SettingData fromJson(const QJsonObject &object);
};

// Actual-data items carry the fields of settings without "writeAccess".
struct ActualDataData : SettingData
{
    static ActualDataData fromJson(const QJsonObject &object);
};

struct ListVersionData
{
    qint64 id;
    qint64 version;
    bool finalized;
    qint64 controlBoard;
    static ListVersionData fromJson(const QJsonObject &object);
};

struct SettingListVersionData
{
    qint64 id;
    qint64 indexNumber;
    // The only member of this link that may be absent.
    std::optional<qint64> tag;
    qint64 setting;
    qint64 listVersion;
    static SettingListVersionData fromJson(const QJsonObject &object);
};

struct ActualDataListVersionData
{
    qint64 id;
    qint64 indexNumber;
    qint64 actualData;
    qint64 listVersion;
    static ActualDataListVersionData fromJson(const QJsonObject &object);
};

struct TranslationData
{
    qint64 id;
    QString locale;
    // Kept as sent, with no check against a list of known names.
    QString objectClass;
    QString field;
    qint64 foreignKey;
    std::optional<QString> content;
    static TranslationData fromJson(const QJsonObject &object);
};

struct SynchronizationData
{
    QList<ControlBoardData> controlBoards;
    QList<DeviceData> devices;
    QList<SettingData> settings;
    QList<ActualDataData> actualData;
    QList<ListVersionData> listVersions;
    QList<SettingListVersionData> listVersionSettings;
    QList<ActualDataListVersionData> listVersionActualData;
    QList<TranslationData> translations;

    // Total number of records over all the lists, computed anew on each call.
    int itemCount() const;
    static SynchronizationData fromJson(const QJsonObject &object);
};

struct SynchronizationResponse
{
    // Comes first because fromJson fills flag and data by position.
    bool success;
    SynchronizationData data;
    static SynchronizationResponse fromJson(const QJsonObject &object);
};
