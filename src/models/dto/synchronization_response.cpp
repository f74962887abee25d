/*
 * Turns the JSON of the catalog download into plain structs. Parsing runs top down:
 * SynchronizationResponse reads the envelope, SynchronizationData takes the record arrays out of
 * its data object, and readRecords makes one list per array for the given record type. The
 * fromJson functions wrap their object in a JsonReader labelled with the name of that part of the
 * catalog, and they keep no state between calls. Links between records stay plain ids that are not
 * looked up here.
 */
#include "synchronization_response.h"

#include <QJsonDocument>

// The braces fill the struct by position, so they must follow the member order in the header. id
// and type are both qint64, and swapping them would still compile.
ControlBoardData ControlBoardData::fromJson(const QJsonObject &object)
{
    const JsonReader r(object, "controlBoards");
    return {r.requiredInt("id"), r.requiredString("name"), r.requiredInt("type")};
}

// DeviceData gives its two plain integers, id and controlBoard, no default, so both hold garbage
// until the required reads below assign them. The optional members start out empty.
DeviceData DeviceData::fromJson(const QJsonObject &object)
{
    const JsonReader r(object, "devices");
    DeviceData d;
    d.id = r.requiredInt("id");
    d.name = r.requiredString("name");
    d.description = r.optionalString("description");
    d.articleNumber = r.optionalInt("articleNumber");
    d.articleNumberSettingIndex = r.optionalInt("articleNumberSettingIndex");
    d.image = r.optionalString("image");
    d.typeSettingIndex1 = r.optionalInt("typeSettingIndex1");
    d.typeSettingValue1 = r.optionalInt("typeSettingValue1");
    d.typeSettingIndex2 = r.optionalInt("typeSettingIndex2");
    d.typeSettingValue2 = r.optionalInt("typeSettingValue2");
    d.controlBoard = r.requiredInt("controlBoard");
    // A missing key and an explicit null both leave defaultTiles empty. QJsonDocument holds only
    // an array or an object at its root, so a lone value is wrapped in a one-element array to be
    // serialized.
    const QJsonValue tiles = r.value("defaultTiles");
    if (!tiles.isUndefined() && !tiles.isNull()) {
        // Stored as the JSON text it was sent as, whatever its shape.
        const QJsonDocument document = tiles.isArray()    ? QJsonDocument(tiles.toArray())
                                       : tiles.isObject() ? QJsonDocument(tiles.toObject())
                                                          : QJsonDocument(QJsonArray{tiles});
        // The compact form matters for the trimming below: 5 becomes "[5]", and cutting one byte
        // from each end gives "5". Indented output would leave line breaks and spaces around the
        // value.
        QByteArray text = document.toJson(QJsonDocument::Compact);
        if (!tiles.isArray() && !tiles.isObject())
            text = text.mid(1, text.size() - 2); // a lone value: drop the wrapping brackets
        d.defaultTiles = QString::fromUtf8(text);
    }
    return d;
}

SettingData SettingData::fromJson(const QJsonObject &object)
{
    const JsonReader r(object, "settings");
    SettingData s;
    s.id = r.requiredInt("id");
    s.name = r.requiredString("name");
    s.readAccess = r.requiredString("readAccess");
    s.writeAccess = r.requiredString("writeAccess");
    s.term = r.requiredString("term");
    s.description = r.optionalString("description");
    s.suffix = r.optionalString("suffix");
    s.icon = r.optionalString("icon");
    return s;
}

// Hides the factory inherited from SettingData, so the result has the derived type. writeAccess is
// not read and keeps QString's empty default.
ActualDataData ActualDataData::fromJson(const QJsonObject &object)
{
    const JsonReader r(object, "actualData");
    ActualDataData a;
    a.id = r.requiredInt("id");
    a.name = r.requiredString("name");
    a.readAccess = r.requiredString("readAccess");
    a.term = r.requiredString("term");
    a.description = r.optionalString("description");
    a.suffix = r.optionalString("suffix");
    a.icon = r.optionalString("icon");
    return a;
}

ListVersionData ListVersionData::fromJson(const QJsonObject &object)
{
    const JsonReader r(object, "listVersions");
    return {r.requiredInt("id"), r.requiredInt("version"), r.requiredBool("finalized"), r.requiredInt("controlBoard")};
}

// Filled by position like the other link records. Only tag may be absent, and it sits between
// required integers, so a misplaced argument would not be caught by the compiler.
SettingListVersionData SettingListVersionData::fromJson(const QJsonObject &object)
{
    const JsonReader r(object, "listVersionSettings");
    return {r.requiredInt("id"), r.requiredInt("indexNumber"), r.optionalInt("tag"), r.requiredInt("setting"),
            r.requiredInt("listVersion")};
}

ActualDataListVersionData ActualDataListVersionData::fromJson(const QJsonObject &object)
{
    const JsonReader r(object, "listVersionActualData");
    return {r.requiredInt("id"), r.requiredInt("indexNumber"), r.requiredInt("actualData"),
            r.requiredInt("listVersion")};
}

TranslationData TranslationData::fromJson(const QJsonObject &object)
{
    const JsonReader r(object, "translations");
    return {r.requiredInt("id"),          r.requiredString("locale"),   r.requiredString("objectClass"),
            r.requiredString("field"),    r.requiredInt("foreignKey"), r.optionalString("content")};
}

// Adds up all eight lists, so a new list in SynchronizationData has to be added here too. With 2
// control boards, 3 devices and the rest empty, the result is 5.
int SynchronizationData::itemCount() const
{
    return static_cast<int>(translations.size() + devices.size() + listVersions.size() + controlBoards.size()
                            + settings.size() + actualData.size() + listVersionActualData.size()
                            + listVersionSettings.size());
}

SynchronizationData SynchronizationData::fromJson(const QJsonObject &object)
{
    const JsonReader r(object, "data");
    SynchronizationData d;
    // The array name is given twice, first as the key to read and then as the label for
    // readRecords. Keep the two the same.
    d.controlBoards = readRecords<ControlBoardData>(r.requiredArray("controlBoards"), "controlBoards");
    d.devices = readRecords<DeviceData>(r.requiredArray("devices"), "devices");
    d.settings = readRecords<SettingData>(r.requiredArray("settings"), "settings");
    d.actualData = readRecords<ActualDataData>(r.requiredArray("actualData"), "actualData");
    d.listVersions = readRecords<ListVersionData>(r.requiredArray("listVersions"), "listVersions");
    d.listVersionSettings =
        readRecords<SettingListVersionData>(r.requiredArray("listVersionSettings"), "listVersionSettings");
    d.listVersionActualData =
        readRecords<ActualDataListVersionData>(r.requiredArray("listVersionActualData"), "listVersionActualData");
    d.translations = readRecords<TranslationData>(r.requiredArray("translations"), "translations");
    return d;
}

// The data object is read whatever the value of success. The flag is only passed on, so acting on
// it is left to the caller.
SynchronizationResponse SynchronizationResponse::fromJson(const QJsonObject &object)
{
    const JsonReader r(object, "catalog");
    return {r.requiredBool("success"), SynchronizationData::fromJson(r.requiredObject("data"))};
}
