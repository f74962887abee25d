#pragma once

#include "setting_report.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// 0x2411, one setting with its parameter tag.
//  read by index (the tool): 00 00 00 index
//  read by tag (wall displays): 00 tag (16 bits)
//  write: 00 tag 00 00, value (4-byte field), zeros to 22 bytes
//  answer: 00 tag index type, value, min, max, step (4-byte fields), count[, unit code]
// Value fields hold a narrower type's value at their end.
namespace TaggedSettingCodec {

constexpr int messageClass = 0x2411;
constexpr qsizetype answerLength = 22;
constexpr qsizetype writeLength = 22;

QByteArray encodeReadByIndex(int index);
// The index of a read by index (four bytes or more); none for other requests.
std::optional<int> decodeReadByIndex(QByteArrayView data);
QByteArray encodeReadByTag(int tag);
// The tag of a read by tag (exactly three bytes); none for other requests.
std::optional<int> decodeReadByTag(QByteArrayView data);

QByteArray encodeWrite(int tag, int type, double value);
// The tag a write names; none for fewer than nine bytes.
std::optional<int> decodeWriteTag(QByteArrayView data);
// The value a write carries, read with the type of its setting (a write names no type).
double decodeWriteValue(QByteArrayView data, int type);

// None for fewer than 22 bytes; the unit code only when a 23rd byte carries it.
std::optional<SettingReport> decodeAnswer(QByteArrayView data);
QByteArray encodeAnswer(const SettingReport &report);

} // namespace TaggedSettingCodec
