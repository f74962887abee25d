/*
 * Encodes and decodes the reads, writes and answers that share one message class. A write carries
 * the tag but no type, so its receiver has to find the type from the tag before decodeWriteValue
 * can read the number. Answers carry both and fill a whole SettingReport.
 */
#include "tagged_setting_codec.h"

#include "setting_fields.h"

namespace TaggedSettingCodec {

namespace {

using SettingFields::byteAt;

int tagAt(QByteArrayView data)
{
    return byteAt(data, 1) << 8 | byteAt(data, 2);
}

void putTag(QByteArray &data, int tag)
{
    // High byte first: tag 0x1234 is stored as 12 then 34, which tagAt reverses.
    data[1] = static_cast<char>((tag >> 8) & 0xFF);
    data[2] = static_cast<char>(tag & 0xFF);
}

} // namespace

QByteArray encodeReadByIndex(int index)
{
    QByteArray data(4, '\0');
    data[3] = static_cast<char>(index);
    return data;
}

std::optional<int> decodeReadByIndex(QByteArrayView data)
{
    // Length separates the two reads: four bytes or more here, exactly three for a tag. A 22-byte
    // write would also pass, so the payload must already be known to be a read.
    return data.size() >= 4 ? std::optional(byteAt(data, 3)) : std::nullopt;
}

QByteArray encodeReadByTag(int tag)
{
    QByteArray data(3, '\0');
    putTag(data, tag);
    return data;
}

std::optional<int> decodeReadByTag(QByteArrayView data)
{
    return data.size() == 3 ? std::optional(tagAt(data)) : std::nullopt;
}

QByteArray encodeWrite(int tag, int type, double value)
{
    QByteArray data(writeLength, '\0');
    putTag(data, tag);
    SettingFields::put(type, data, 5, value);
    return data;
}

std::optional<int> decodeWriteTag(QByteArrayView data)
{
    return data.size() >= 9 ? std::optional(tagAt(data)) : std::nullopt;
}

double decodeWriteValue(QByteArrayView data, int type)
{
    // A short payload gives 0, the same as a written zero. decodeWriteTag has the same limit of
    // nine bytes (field start 5 plus 4) and tells the two cases apart.
    return data.size() >= 9 ? SettingFields::get(type, data, 5) : 0;
}

std::optional<SettingReport> decodeAnswer(QByteArrayView data)
{
    if (data.size() < answerLength)
        return std::nullopt;
    SettingReport report;
    report.tag = tagAt(data);
    report.index = byteAt(data, 3);
    report.type = byteAt(data, 4);
    report.value = SettingFields::get(report.type, data, 5);
    report.min = SettingFields::get(report.type, data, 9);
    report.max = SettingFields::get(report.type, data, 13);
    report.step = SettingFields::get(report.type, data, 17);
    report.valueAvailable = SettingFields::available(report.type, data, 5);
    report.minKnown = SettingFields::available(report.type, data, 9);
    report.maxKnown = SettingFields::available(report.type, data, 13);
    report.stepKnown = SettingFields::available(report.type, data, 17);
    report.count = byteAt(data, 21);
    // The unit code sits at 22, just past the minimum length, so a 22-byte answer has none.
    // encodeAnswer writes 23 bytes and includes it.
    report.unitCode = data.size() > answerLength ? byteAt(data, 22) : 0;
    return report;
}

QByteArray encodeAnswer(const SettingReport &report)
{
    QByteArray data(answerLength + 1, '\0');
    putTag(data, report.tag);
    data[3] = static_cast<char>(report.index);
    data[4] = static_cast<char>(report.type);
    SettingFields::put(report.type, data, 5, report.value, report.valueAvailable);
    SettingFields::put(report.type, data, 9, report.min, report.minKnown);
    SettingFields::put(report.type, data, 13, report.max, report.maxKnown);
    SettingFields::put(report.type, data, 17, report.step, report.stepKnown);
    data[21] = static_cast<char>(report.count);
    data[22] = static_cast<char>(report.unitCode);
    return data;
}

} // namespace TaggedSettingCodec
