#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

// What a radio packet means, in a few words, for the packets the tool itself decodes.
class PacketDescription
{
    Q_DECLARE_TR_FUNCTIONS(PacketDescription)

public:
    // "identification", "setting", ...; "" for a class the tool does not use.
    static QString className(int messageClass);
    // For a 0x2411 answer: "index 46: 180 of 0 to 1800, step 30, days"; "" when there is
    // nothing the tool would read from it.
    static QString summary(int serviceType, int messageClass, const QByteArray &data);
};
