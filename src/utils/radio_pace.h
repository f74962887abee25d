#pragma once

#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <cmath>

// How fast the radio's time runs against the wall clock. The product runs at speed 1. Tests run
// every radio wait faster together (the spacing between packets, the polling periods, discovery
// and availability runs, answer timeouts and the simulated units' delays), so a minute of radio
// traffic takes a fraction of a minute with its events in the same order.
class RadioPace
{
public:
    constexpr RadioPace() = default;
    // A speed below 1 would make the radio slower than the real one; it is taken as 1.
    explicit constexpr RadioPace(double speed) : _speed(speed >= 1 ? speed : 1) { }

    // The wall-clock milliseconds that radioMs of radio time take; a wait that is due at all
    // stays at least a millisecond long.
    int ms(int radioMs) const
    {
        if (radioMs <= 0)
            return radioMs;
        return std::max(1, int(std::lround(radioMs / _speed)));
    }
    std::chrono::milliseconds duration(int radioMs) const { return std::chrono::milliseconds(ms(radioMs)); }
    // The radio time that wallMs of the wall clock stand for.
    qint64 radioMs(qint64 wallMs) const { return qint64(std::llround(double(wallMs) * _speed)); }

private:
    double _speed = 1;
};
