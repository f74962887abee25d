/*
 * Builds the simulated units, either from a built-in list or from a JSON scenario, and encodes the
 * identification a unit answers with. A scenario passes through loadScenario, which checks the
 * frame of the file and hands each entry to fromJson. Every misfit is thrown as
 * std::runtime_error, so a caller gets all units or none.
 */
#include "simulated_unit.h"

#include "models/radio/identification_codec.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <stdexcept>

QByteArray SimulatedUnit::identificationData() const
{
    IdentificationCodec::Identification identification;
    identification.productValue = 1;
    identification.manufacturerSubId = manufacturerSubId;
    identification.hardwareType = hardwareType;
    identification.softwareVersion = softwareVersion;
    identification.listVersion = listVersion;
    // A unit without a usable date keeps the default date of the identification.
    if (date.isValid())
        identification.date = date;
    identification.name = name;
    return IdentificationCodec::encodeAnswer(identification);
}

SimulatedUnit SimulatedUnit::fromJson(const QJsonObject &object)
{
    // For the fields without a sensible default; the others below fall back to one when absent or
    // of the wrong type.
    const auto need = [&](const char *key) {
        if (!object.contains(QLatin1StringView(key)))
            throw std::runtime_error(std::string("unit without \"") + key + "\"");
        return object.value(QLatin1StringView(key));
    };
    SimulatedUnit unit;
    bool ok = false;
    // The address has to be a JSON string: "1A2B3C" gives 1715004, while a bare number reads as
    // empty text and is refused. Allowed are 1 to FFFFFE.
    const qint64 address = need("address").toString().toLongLong(&ok, 16);
    if (!ok || address <= 0 || address >= 0xFFFFFF)
        throw std::runtime_error("unit address must be hex text below FFFFFF");
    unit.address = DeviceAddress(address);
    unit.hardwareType = need("hardwareType").toInt();
    unit.listVersion = object.value(QStringLiteral("listVersion")).toInt(1);
    unit.softwareVersion = object.value(QStringLiteral("softwareVersion")).toInt(1);
    unit.manufacturerSubId = object.value(QStringLiteral("manufacturerSubId")).toInt(0x11);
    unit.name = object.value(QStringLiteral("name")).toString();
    unit.date = QDate::fromString(object.value(QStringLiteral("date")).toString(), Qt::ISODate);
    unit.rssi = object.value(QStringLiteral("rssi")).toInt(-60);
    const QJsonObject overrides = object.value(QStringLiteral("settings")).toObject();
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        unit.settingOverrides.insert(it.key().toInt(), it.value().toDouble());
    // An entry that is no whole number is stored as -1.
    for (const QJsonValue index : object.value(QStringLiteral("refuseWrites")).toArray())
        unit.refusedWrites.insert(index.toInt(-1));
    for (const QJsonValue index : object.value(QStringLiteral("notAvailable")).toArray())
        unit.notAvailable.insert(index.toInt(-1));
    for (const char c : unit.name.toLatin1()) {
        // Where char is signed, "é" (byte 233) would read as -23 and pass without the cast.
        if (static_cast<quint8>(c) > 127)
            throw std::runtime_error("unit names are ASCII");
    }
    return unit;
}

// Both type-18 units share their version numbers and differ in settings 41 and 2. The values are
// matched to the fields by position, so a field added mid-struct shifts them.
QList<SimulatedUnit> SimulatedUnit::defaultUnits()
{
    // Two type-18 variants (type setting 41), so determination has to read settings.
    return {
        {DeviceAddress(0x1A2B3C), 0x11, 18, 4, 3, QStringLiteral("DWTW 350"), QDate(2024, 6, 15), -45, {{41, 2}, {2, 4020012}}, {}, {}},
        {DeviceAddress(0x1D0001), 0x11, 29, 2, 1, QStringLiteral("VMC 200"), QDate(2023, 3, 1), -62, {{0, 58}}, {}, {}},
        {DeviceAddress(0x2B0042), 0x11, 121, 7, 2, QStringLiteral("VMB 450"), QDate(2025, 1, 20), -75, {}, {}, {}},
        {DeviceAddress(0x310007), 0x11, 131, 1, 4, QStringLiteral("VMD 02"), QDate(2022, 11, 5), -92, {{20, 0}}, {}, {}},
        {DeviceAddress(0x1A0099), 0x11, 18, 4, 3, QStringLiteral("DWTW 250"), QDate(2023, 9, 2), -58, {{41, 0}, {2, 4020010}}, {}, {}},
    };
}

QList<SimulatedUnit> loadScenario(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    QJsonParseError error;
    // Checked first, since failed parsing leaves a document that is no object and would get the
    // less helpful message below.
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        throw std::runtime_error(error.errorString().toStdString());
    if (!document.isObject() || !document.object().value(QStringLiteral("units")).isArray())
        throw std::runtime_error("a scenario is an object with a \"units\" array");
    QList<SimulatedUnit> units;
    // An empty array is accepted and gives no units.
    for (const QJsonValue &value : document.object().value(QStringLiteral("units")).toArray()) {
        if (!value.isObject())
            throw std::runtime_error("every unit is an object");
        units.append(SimulatedUnit::fromJson(value.toObject()));
    }
    return units;
}
