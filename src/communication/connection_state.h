#pragma once

#include <QString>

// The state of the link to the dongle.
enum class SerialConnectionState { closed, opening, open, closing };

// "SerialConnectionState.open" and so on: the form the state takes in log lines.
QString toString(SerialConnectionState state);
