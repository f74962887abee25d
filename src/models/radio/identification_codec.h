#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>

#include <optional>

// 0x10E0, product identification.
//  the tool's discovery broadcast: a fixed 19-byte payload
//  an availability request: 00
//  a unit's answer: 00, product value (16 bits), manufacturer sub id, hardware type, software
//  version, list version, 7 filler bytes, date (day, month, year in 16 bits; FF when unset),
//  then the name in ASCII up to a 00
namespace IdentificationCodec {

constexpr int messageClass = 0x10E0;

struct Identification
{
    int productValue = 0;
    int manufacturerSubId = 0;
    int hardwareType = 0;
    int softwareVersion = 0;
    int listVersion = 0;
    std::optional<QDate> date;
    QString name;
    friend bool operator==(const Identification &, const Identification &) = default;
};

QByteArray discoveryBroadcast();
bool isDiscoveryBroadcast(QByteArrayView data);
QByteArray availabilityRequest();

// None for fewer than 8 bytes or a name that is not ASCII. A date that is no calendar date
// leaves the date unset; the unit still identifies.
std::optional<Identification> decodeAnswer(QByteArrayView data);
QByteArray encodeAnswer(const Identification &identification);

} // namespace IdentificationCodec
