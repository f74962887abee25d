#include "conversion.h"

#include "logging.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

const Logger &logger()
{
    static const Logger instance(QStringLiteral("ConversionTool"));
    return instance;
}

constexpr int float32Type = 0xF0;
constexpr int float64Type = 0xF1;

// Bytes of the integer kind of a type code; 0 for codes without one.
int integerWidth(int type)
{
    // The high nibble alone decides. The float codes 0xF0 and 0xF1 end in the default as well, so
    // callers take a width of 0 as "no integer here".
    switch ((type >> 4) & 0xF) {
    case 0x0:
    case 0x8:
        return 1;
    case 0x1:
    case 0x9:
        return 2;
    case 0x2:
    case 0xA:
        return 4;
    default:
        return 0;
    }
}

bool isSigned(int type)
{
    // Tells something only for codes that have an integer width; the float codes carry this bit
    // too.
    return (type & 0x80) != 0;
}

double scaleFactor(int type)
{
    // Type 0x12 gives 10^2 = 100, so a raw 2150 stands for 21.5.
    if ((type & 0x08) == 0)
        return std::pow(10.0, type & 0x07);
    switch (type & 0x0F) {
    case 0x0E:
        return 256.0;
    case 0x0F:
        return 2.0;
    default:
        return 1.0;
    }
}

} // namespace

double ConversionTool::decode2(int type, QByteArrayView bytes, qsizetype offset, qsizetype length)
{
    // The caller gets 0.0 for a failure, which only the log tells apart from a decoded zero.
    const auto fail = [&](const char *why) {
        logger().severe(QStringLiteral("Cannot decode type 0x%1 at %2 (%3 of %4 bytes): %5")
                            .arg(type, 2, 16, QLatin1Char('0'))
                            .arg(offset)
                            .arg(length)
                            .arg(bytes.size())
                            .arg(QLatin1StringView(why)));
        return 0.0;
    };
    if (offset < 0 || length < 0 || offset + length > bytes.size())
        return fail("field outside the data");
    const auto *field = reinterpret_cast<const uchar *>(bytes.data() + offset);

    if (type == float64Type || type == float32Type) {
        const qsizetype needed = type == float64Type ? 8 : 4;
        if (length < needed)
            return fail("field too short");
        if (type == float64Type) {
            const quint64 bits = qFromBigEndian<quint64>(field);
            double value;
            // The byte order is put right on the integer first; copying the bits then gives the
            // float without an aliasing cast.
            std::memcpy(&value, &bits, sizeof value);
            return value;
        }
        const quint32 bits = qFromBigEndian<quint32>(field);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    // A code without a known kind gives 0.0 without a log entry, unlike a bad field.
    const int width = integerWidth(type);
    if (width == 0)
        return 0.0;
    if (length < width)
        return fail("field too short");

    double raw = 0;
    switch (width) {
    case 1: {
        // A narrow value sits at the end of a wider field: of the two bytes 00 15 this reads 0x15,
        // 21.
        const quint8 byte = field[length - 1];
        raw = isSigned(type) ? double(qint8(byte)) : double(byte);
        break;
    }
    case 2: {
        const quint16 word = qFromBigEndian<quint16>(field + length - 2);
        raw = isSigned(type) ? double(qint16(word)) : double(word);
        break;
    }
    default: {
        // Read from the front of the field, unlike the narrower kinds.
        const quint32 word = qFromBigEndian<quint32>(field);
        raw = isSigned(type) ? double(qint32(word)) : double(word);
        break;
    }
    }
    // Type 0x91 with the bytes FF CE: raw -50, divided by 10, gives -5.0.
    return raw / scaleFactor(type);
}

namespace {

quint32 placeholder(int type, int width)
{
    // Width 4 has its own case because shifting a 32-bit value by 32 is undefined. Width 1 gives
    // 0xFF, and 0x7F once shifted for a signed kind.
    const quint32 all = width == 4 ? 0xFFFFFFFFu : (1u << (8 * width)) - 1;
    return isSigned(type) ? all >> 1 : all;
}

// Units send a narrow signed value in a wider field with the bytes before it holding its sign
// (FFFFFF38 for -2.0 of a 16-bit kind). A field whose leading bytes disagree with the value's
// sign is not a value of that kind: 000000FF in an 8-bit signed field is an unsigned "unset".
bool signExtended(const uchar *field, qsizetype length, int width)
{
    const qsizetype lead = length - width;
    if (lead <= 0)
        return true;
    const uchar extension = (field[lead] & 0x80) ? 0xFF : 0x00;
    return std::all_of(field, field + lead, [extension](uchar byte) { return byte == extension; });
}

} // namespace

bool ConversionTool::isNotAvailable(int type, QByteArrayView bytes, qsizetype offset, qsizetype length)
{
    const int width = integerWidth(type);
    if (width == 0 || offset < 0 || length < width || offset + length > bytes.size())
        return false;
    const auto *field = reinterpret_cast<const uchar *>(bytes.data() + offset);
    if (isSigned(type) && !signExtended(field, length, width))
        return true;
    quint32 raw = 0;
    switch (width) {
    case 1:
        raw = field[length - 1];
        break;
    case 2:
        raw = qFromBigEndian<quint16>(field + length - 2);
        break;
    default:
        raw = qFromBigEndian<quint32>(field);
        break;
    }
    return raw == placeholder(type, width);
}

void ConversionTool::encodeNotAvailable(int type, qsizetype position, QByteArray &buffer)
{
    const int width = integerWidth(type);
    if (width == 0 || position < 0 || position + width > buffer.size())
        return;
    auto *out = reinterpret_cast<uchar *>(buffer.data() + position);
    const quint32 raw = placeholder(type, width);
    switch (width) {
    case 1:
        out[0] = uchar(raw);
        break;
    case 2:
        qToBigEndian<quint16>(quint16(raw), out);
        break;
    default:
        qToBigEndian<quint32>(raw, out);
        break;
    }
}

void ConversionTool::encode(int type, qsizetype position, QByteArray &buffer, double value)
{
    if (type == float64Type)
        return;
    // Floats have width 0 and leave the buffer as it was.
    const int width = integerWidth(type);
    if (width == 0)
        return;
    if (position < 0 || position + width > buffer.size()) {
        logger().severe(QStringLiteral("Cannot encode type 0x%1 at %2 in %3 bytes")
                            .arg(type, 2, 16, QLatin1Char('0'))
                            .arg(position)
                            .arg(buffer.size()));
        return;
    }
    double scaled = value * scaleFactor(type);
    // NaN and infinity have no integer form, and clamping would not make a NaN convertible.
    if (!std::isfinite(scaled)) {
        logger().severe(QStringLiteral("Cannot encode %1 with type 0x%2").arg(value).arg(type, 2, 16, QLatin1Char('0')));
        return;
    }
    // Drop the fraction, but do not let binary representation error (0.29 * 100 is
    // 28.999999999999996) take a whole unit off what the user entered.
    const double nearest = std::round(scaled);
    // The tolerance grows with the value, as the representation error does. With two decimals 0.29
    // becomes 29, while 0.285 becomes 28 and -0.285 becomes -28.
    scaled = std::abs(scaled - nearest) < 1e-9 * std::max(1.0, std::abs(scaled)) ? nearest : std::trunc(scaled);
    // Out-of-range values keep their low bits, as the unit's integer would; clamp first so
    // the conversion itself is defined.
    constexpr double limit = 9.0e18;
    const qint64 integer = qint64(std::clamp(scaled, -limit, limit));

    auto *out = reinterpret_cast<uchar *>(buffer.data() + position);
    switch (width) {
    case 1:
        // Masking also yields the two's complement form, so signed kinds need no branch: -1
        // becomes 0xFF. A 300 keeps 0x2C, 44.
        out[0] = uchar(integer & 0xFF);
        break;
    case 2:
        qToBigEndian<quint16>(quint16(integer & 0xFFFF), out);
        break;
    default:
        qToBigEndian<quint32>(quint32(integer & 0xFFFFFFFF), out);
        break;
    }
}

void ConversionTool::signExtend(int type, QByteArray &buffer, qsizetype offset, qsizetype length)
{
    const int width = integerWidth(type);
    if (!isSigned(type) || width == 0 || offset < 0 || length <= width || offset + length > buffer.size())
        return;
    const qsizetype lead = length - width;
    if (buffer[offset + lead] & 0x80)
        std::fill_n(buffer.begin() + offset, lead, char(0xFF));
}

int ConversionTool::packedWidth(int type)
{
    // The mask drops the sign bit, so signed and unsigned kinds share a case. Codes without an
    // integer kind get 4 here, not 0.
    switch (type & 0x70) {
    case 0x00:
        return 1;
    case 0x10:
        return 2;
    default:
        return 4;
    }
}

double ConversionTool::resolution(int type)
{
    return integerWidth(type) == 0 ? 0.0 : 1.0 / scaleFactor(type);
}

int ConversionTool::decimals(int type)
{
    // Checked first, since the low nibble of a float code is no scaling.
    if (type == float32Type || type == float64Type)
        return 3;
    if (type & 0x08) {
        switch (type & 0x0F) {
        case 0x0E:
            // Three places are enough to tell neighbouring 1/256 steps apart: 0.004, 0.008.
            return 3;
        case 0x0F:
            return 1;
        default:
            return 0;
        }
    }
    return type & 0x07;
}
