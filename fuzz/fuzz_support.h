#pragma once

#include "utils/logging.h"

#include <QByteArrayView>
#include <QCoreApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// What every fuzz target shares: the input as a byte view, a quiet log and a stop that the
// fuzzer records as a finding when a property of the code under test does not hold.
namespace Fuzz {

inline QByteArrayView bytes(const uint8_t *data, size_t size)
{
    return QByteArrayView(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// Malformed input logs a warning per fault; at thousands of inputs a second the log would
// cost more than the code under test.
inline void silenceLog()
{
    Logger::setRootLevel(LogLevels::Off);
}

// Timers and deferred deletes need an application object; one for the whole process.
inline void ensureApplication(int *argc, char ***argv)
{
    if (!QCoreApplication::instance())
        new QCoreApplication(*argc, *argv);
}

[[noreturn]] inline void broken(const char *property)
{
    std::fprintf(stderr, "fuzz property broken: %s\n", property);
    std::fflush(stderr);
    std::abort();
}

inline void require(bool holds, const char *property)
{
    if (!holds)
        broken(property);
}

} // namespace Fuzz
