#pragma once

#include <QString>

// What a unit reports of one of its settings, in its answer to a read or a write.
struct SettingReport
{
    int index = 0;
    int count = 0; // the settings the unit has; 0 from a unit that sent no list
    int tag = 0;   // parameter tag; 0 from an answer that carries none (0x2410)
    int type = 0;  // type code of value, limits and step
    double value = 0;
    double min = 0;
    double max = 0;
    double step = 0;
    int unitCode = 0; // see unitText(); 0 without one
    // False where the unit sent its "not available" placeholder instead: no value (a setting
    // it lacks), or no bound or step (a field it does not use).
    bool valueAvailable = true;
    bool minKnown = true;
    bool maxKnown = true;
    bool stepKnown = true;

    friend bool operator==(const SettingReport &, const SettingReport &) = default;
};
