/*
 * Maps a link state to its fixed log text.
 */
#include "connection_state.h"

QString toString(SerialConnectionState state)
{
    switch (state) {
    case SerialConnectionState::closed:
        return QStringLiteral("SerialConnectionState.closed");
    case SerialConnectionState::opening:
        return QStringLiteral("SerialConnectionState.opening");
    case SerialConnectionState::open:
        return QStringLiteral("SerialConnectionState.open");
    case SerialConnectionState::closing:
        return QStringLiteral("SerialConnectionState.closing");
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; the
    // function then still returns a text.
    return QStringLiteral("SerialConnectionState.unknown");
}
