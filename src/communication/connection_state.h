#pragma once

#include <QString>

// The state of the link to the dongle.
enum class SerialConnectionState { closed, opening, open, closing };

// Why the dongle's port did not open, as far as the system says: a user can act on the first
// two (be given access; close the other program).
enum class PortOpenFailure { none, accessDenied, inUse, other };

// "SerialConnectionState.open" and so on: the form the state takes in log lines.
QString toString(SerialConnectionState state);
