#pragma once

#include "models/device_address.h"

#include <QByteArray>
#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

// One ventilation unit behind the virtual dongle.
struct SimulatedUnit
{
    DeviceAddress address;
    int manufacturerSubId = 0x11;
    int hardwareType = 18;
    int softwareVersion = 1;
    int listVersion = 1;
    QString name;
    QDate date;
    int rssi = -60; // dBm as the dongle reports it
    QMap<int, double> settingOverrides; // values that differ from the model's defaults (variants)
    QSet<int> refusedWrites; // settings it keeps as they are: a write is answered with the old value
    QSet<int> notAvailable;  // settings it answers with the "not available" placeholder as value

    // The data bytes of its identification (class 0x10E0).
    QByteArray identificationData() const;

    static SimulatedUnit fromJson(const QJsonObject &object);
    // Four units, one of each hardware type the tool knows.
    static QList<SimulatedUnit> defaultUnits();
};

// Units from a scenario file: {"units": [{"address": "1A2B3C", "hardwareType": 18, ...}]}.
// Throws std::runtime_error with a readable reason when the file does not fit.
QList<SimulatedUnit> loadScenario(const QString &path);
