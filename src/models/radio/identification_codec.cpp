/*
 * Encodes and decodes product identification payloads at fixed byte offsets, and builds the two
 * requests. decodeAnswer accepts short answers and fills name and date when the payload is long
 * enough, while encodeAnswer writes the full layout, so offsets in the two must change together.
 */
#include "identification_codec.h"

#include <algorithm>

namespace IdentificationCodec {

namespace {

constexpr qsizetype nameStart = 18;

int byteAt(QByteArrayView data, qsizetype i)
{
    // A plain char may be signed; without the cast FF could become -1 and spoil the shifts and
    // comparisons below.
    return static_cast<quint8>(data[i]);
}

} // namespace

QByteArray discoveryBroadcast()
{
    return QByteArray::fromHex("000001FFFFFFFF65FFFFFFFFFFFFFFFFFFFF00");
}

bool isDiscoveryBroadcast(QByteArrayView data)
{
    return data == discoveryBroadcast();
}

QByteArray availabilityRequest()
{
    return QByteArray(1, '\0');
}

std::optional<Identification> decodeAnswer(QByteArrayView data)
{
    if (data.size() < 8)
        return std::nullopt;
    Identification identification;
    // At 19 bytes, as encoded for an empty name, there is just the terminator and the name stays
    // empty. Without a terminator the name runs to the end of the payload.
    if (data.size() >= nameStart + 2) {
        const qsizetype end = data.indexOf('\0', nameStart);
        const QByteArrayView name = data.sliced(nameStart, (end < 0 ? data.size() : end) - nameStart);
        if (!std::all_of(name.begin(), name.end(), [](char c) { return static_cast<quint8>(c) <= 127; }))
            return std::nullopt;
        identification.name = QString::fromLatin1(name);
    }
    identification.productValue = byteAt(data, 1) << 8 | byteAt(data, 2);
    identification.manufacturerSubId = byteAt(data, 3);
    identification.hardwareType = byteAt(data, 4);
    identification.softwareVersion = byteAt(data, 5);
    identification.listVersion = byteAt(data, 6);
    // The low year byte is not tested for FF because it can be genuine there: 07 FF is 2047. Bytes
    // 07 E8 give 7 * 256 + 232 = 2024.
    if (data.size() >= nameStart && byteAt(data, 14) != 0xFF && byteAt(data, 15) != 0xFF && byteAt(data, 16) != 0xFF) {
        const QDate date(byteAt(data, 16) << 8 | byteAt(data, 17), byteAt(data, 15), byteAt(data, 14));
        if (date.isValid())
            identification.date = date;
    }
    return identification;
}

QByteArray encodeAnswer(const Identification &identification)
{
    QByteArray data;
    data.append('\0');
    data.append(static_cast<char>((identification.productValue >> 8) & 0xFF));
    data.append(static_cast<char>(identification.productValue & 0xFF));
    for (const int byte : {identification.manufacturerSubId, identification.hardwareType,
                           identification.softwareVersion, identification.listVersion})
        data.append(static_cast<char>(byte));
    // Unused, with the filler units send: zeros would read as a date of year 0 elsewhere.
    data.append(QByteArray(7, '\xFF'));
    // Seven leading bytes and seven fillers put the date at 14; its four bytes, set or FF, keep
    // the name at nameStart.
    if (identification.date && identification.date->isValid()) {
        const QDate &date = *identification.date;
        data.append(static_cast<char>(date.day()));
        data.append(static_cast<char>(date.month()));
        data.append(static_cast<char>(date.year() >> 8));
        data.append(static_cast<char>(date.year() & 0xFF));
    } else {
        data.append(QByteArray(4, '\xFF'));
    }
    data.append(identification.name.toLatin1());
    data.append('\0');
    return data;
}

} // namespace IdentificationCodec
