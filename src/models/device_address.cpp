/*
 * Converts an address between three raw bytes, a number and hex text.
 */
#include "device_address.h"

#include <stdexcept>

DeviceAddress DeviceAddress::fromBytes(QByteArrayView bytes, qsizetype pos)
{
    if (pos < 0 || pos + 3 > bytes.size())
        throw std::out_of_range("Address bytes out of range");
    // The step through quint8 prevents sign extension: a byte 0xFF must count as 255, not -1.
    const auto byteAt = [&](qsizetype i) { return static_cast<qint64>(static_cast<quint8>(bytes[i])); };
    // Bytes 01 02 03 give 65536 + 512 + 3 = 66051.
    return DeviceAddress(byteAt(pos) * 65536 + byteAt(pos + 1) * 256 + byteAt(pos + 2));
}

int DeviceAddress::getIndex(int i) const
{
    if (i < 0 || i > 2)
        throw std::out_of_range("Index out of range (0-2)");
    return static_cast<int>((_address >> ((2 - i) * 8)) & 0xFF);
}

QString DeviceAddress::identifier() const
{
    return QString::number(_address, 16).toUpper();
}

QString DeviceAddress::lowerHex() const
{
    return QString::number(_address, 16);
}
