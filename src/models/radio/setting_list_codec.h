#pragma once

#include "setting_report.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// 0x2410, a setting with its limits and step, as older boards answer a setting read:
// 00, value, min, max, step (4-byte fields, each right-aligned by its type's width), type,
// index, count.
namespace SettingListCodec {

constexpr int messageClass = 0x2410;
constexpr qsizetype answerLength = 20;

// None for fewer than 20 bytes.
std::optional<SettingReport> decodeAnswer(QByteArrayView data);
QByteArray encodeAnswer(const SettingReport &report);

} // namespace SettingListCodec
