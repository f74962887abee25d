#pragma once

#include "utils/conversion.h"

#include <QByteArray>
#include <QByteArrayView>

// The 4-byte value fields of the setting messages: a value of a narrower type sits at the
// field's end.
namespace SettingFields {

inline int byteAt(QByteArrayView data, qsizetype i)
{
    return static_cast<quint8>(data[i]);
}

inline double get(int type, QByteArrayView data, qsizetype field)
{
    return ConversionTool::decode2(type, data, field, 4);
}

inline bool available(int type, QByteArrayView data, qsizetype field)
{
    return !ConversionTool::isNotAvailable(type, data, field, 4);
}

// A value as the tool writes it: the bytes before a narrow value stay 0.
inline void put(int type, QByteArray &data, qsizetype field, double value)
{
    ConversionTool::encode(type, field + 4 - ConversionTool::packedWidth(type), data, value);
}

// A value as units report it (a negative narrow value carries its sign through the field), or
// their "not available" placeholder.
inline void put(int type, QByteArray &data, qsizetype field, double value, bool available)
{
    if (available) {
        put(type, data, field, value);
        ConversionTool::signExtend(type, data, field, 4);
    } else
        ConversionTool::encodeNotAvailable(type, field + 4 - ConversionTool::packedWidth(type), data);
}

} // namespace SettingFields
