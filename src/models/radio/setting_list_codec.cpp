/*
 * Converts the 20-byte setting answer to and from a SettingReport through the four-byte fields of
 * SettingFields. This layout has no tag or unit code, so both stay 0 in a decoded report.
 */
#include "setting_list_codec.h"

#include "setting_fields.h"

namespace SettingListCodec {

std::optional<SettingReport> decodeAnswer(QByteArrayView data)
{
    if (data.size() < answerLength)
        return std::nullopt;
    SettingReport report;
    // Read before the fields because the type decides how their bytes are decoded and which bytes
    // count as the placeholder.
    report.type = SettingFields::byteAt(data, 17);
    report.value = SettingFields::get(report.type, data, 1);
    report.min = SettingFields::get(report.type, data, 5);
    report.max = SettingFields::get(report.type, data, 9);
    report.step = SettingFields::get(report.type, data, 13);
    report.valueAvailable = SettingFields::available(report.type, data, 1);
    report.minKnown = SettingFields::available(report.type, data, 5);
    report.maxKnown = SettingFields::available(report.type, data, 9);
    report.stepKnown = SettingFields::available(report.type, data, 13);
    report.index = SettingFields::byteAt(data, 18);
    report.count = SettingFields::byteAt(data, 19);
    return report;
}

QByteArray encodeAnswer(const SettingReport &report)
{
    // The zero fill supplies the padding: a two-byte type in the field at 1 is written to 3 and 4,
    // leaving 1 and 2 zero.
    QByteArray data(answerLength, '\0');
    SettingFields::put(report.type, data, 1, report.value, report.valueAvailable);
    SettingFields::put(report.type, data, 5, report.min, report.minKnown);
    SettingFields::put(report.type, data, 9, report.max, report.maxKnown);
    SettingFields::put(report.type, data, 13, report.step, report.stepKnown);
    data[17] = static_cast<char>(report.type);
    data[18] = static_cast<char>(report.index);
    data[19] = static_cast<char>(report.count);
    return data;
}

} // namespace SettingListCodec
