#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

class Settings;

// What a radio packet means, in a few words, for the packets the tool itself decodes.
class PacketDescription
{
    Q_DECLARE_TR_FUNCTIONS(PacketDescription)

public:
    // "identification", "setting", ...; "" for a class the tool does not use.
    static QString className(int messageClass);
    // For a 0x2411 answer: "index 46: 180 of 0 to 1800, step 30, days"; "" when there is
    // nothing the tool would read from it. `unit` is the setting table of the unit the packet
    // is addressed to, when the tool knows it: a write or a request by tag then names the
    // setting's index and a written value is decoded with the setting's type.
    static QString summary(int serviceType, int messageClass, const QByteArray &data, const Settings *unit = nullptr);

private:
    static QString taggedSettingSummary(int serviceType, bool answer, const QByteArray &data, const Settings *unit);
};
