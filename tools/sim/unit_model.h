#pragma once

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>

// How the units of one hardware type and list version encode their settings and live values
// (catalog/unit_model.json, made with the demo catalog).
struct SettingModel
{
    int type = 0x00;
    double min = 0;
    double max = 1;
    double step = 1;
    double defaultValue = 0;
    int unit = 0;
};

struct DataModel
{
    int type = 0x00;
    double min = 0;
    double max = 100;
};

struct UnitModel
{
    QMap<int, SettingModel> settings;
    QMap<int, DataModel> actualData;

    // Setting indices run from 0 to the highest one the model names.
    int settingCount() const { return settings.isEmpty() ? 0 : settings.lastKey() + 1; }
    // One type code per actual-data index from 0 to the highest one.
    QByteArray dataTypes() const;
    SettingModel setting(int index) const { return settings.value(index); }

    // The model of a hardware type and list version from the demo catalog, or an empty one.
    static UnitModel of(int hardwareType, int listVersion);
};
