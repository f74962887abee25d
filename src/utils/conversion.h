#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Numbers in setting and actual-data messages are described by a one-byte type code:
// 0xF0 / 0xF1 are big-endian 32- / 64-bit floats; otherwise the high nibble gives the integer
// kind (0x0/0x1/0x2 unsigned 8/16/32 bit, 0x8/0x9/0xA signed) and the low nibble the scaling
// (bit 3 clear: n = bits 0-2 decimals; set: 0xE is 1/256 steps, 0xF is 1/2 steps).
class ConversionTool
{
public:
    // Decodes the field of `length` bytes at `offset`. 8-bit kinds read its last byte, 16-bit
    // kinds its last two, 32-bit kinds and 0xF0 its first four, 0xF1 its first eight. A field
    // outside the buffer or too short for its kind logs SEVERE and gives 0.0.
    static double decode2(int type, QByteArrayView bytes, qsizetype offset, qsizetype length);

    // Whether the field holds what units send for "not available" (a setting they lack, a field
    // they do not use): all bits set for the unsigned kinds (0xFF, 0xFFFF, 0xFFFFFFFF), the largest
    // value for the signed ones (0x7F, 0x7FFF, 0x7FFFFFFF; all bits set is an ordinary -1 there).
    // A narrow signed value whose leading bytes in the field are not its sign extension is not a
    // value either. Floats and kinds without a value never are. Read where decode2 reads.
    static bool isNotAvailable(int type, QByteArrayView bytes, qsizetype offset, qsizetype length);
    // Writes that placeholder where encode would write a value.
    static void encodeNotAvailable(int type, qsizetype position, QByteArray &buffer);

    // Scales the value up, drops the fraction (toward zero) and writes the 8, 16 or 32 low bits
    // big-endian at `position`. Kinds without an integer encoding (0xF0, 0xF1, unknown
    // nibbles) write nothing.
    static void encode(int type, qsizetype position, QByteArray &buffer, double value);
    // Fills the `length`-byte field at `offset`, whose last bytes encode has written, with the
    // sign of a negative narrow signed value, as units report them.
    static void signExtend(int type, QByteArray &buffer, qsizetype offset, qsizetype length);

    // Bytes a value of this type takes in packed actual data: 1, 2 or 4.
    static int packedWidth(int type);
    // Digits after the decimal point the type's scaling can produce.
    static int decimals(int type);
    // The smallest step between two values of the type's integer kinds (0.01 for two decimals,
    // 1/256, ...); 0 for floats and kinds without a value.
    static double resolution(int type);
};
