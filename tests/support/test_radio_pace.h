#pragma once

#include "utils/radio_pace.h"

#include <QTest>
#include <QtGlobal>

// The pace of the radio and the simulated units in tests: faster than real ones, with their
// events in the same order. TERVANE_TEST_RADIO_SPEED, by default 4; 1 under valgrind, whose
// slowness would otherwise eat the shortened answer times.
inline RadioPace testRadioPace()
{
    constexpr double defaultSpeed = 4;
    bool ok = false;
    const double speed = qEnvironmentVariable("TERVANE_TEST_RADIO_SPEED").toDouble(&ok);
    return RadioPace(ok ? speed : defaultSpeed);
}

// Lets radioMs of radio time pass: for showing that nothing (more) happens on the radio meanwhile.
inline void passRadioTime(int radioMs)
{
    QTest::qWait(testRadioPace().ms(radioMs));
}
