#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// 0x2400 (the unit's actual data types, one byte each) and 0x2401 (their values, packed by
// type) share one layout:
//  request: 00 offset count (count: bytes of types, or values)
//  answer: 00, then the types or values from the offset
namespace ActualDataCodec {

constexpr int typesClass = 0x2400;
constexpr int valuesClass = 0x2401;

struct Request
{
    int offset = 0;
    int count = 0;
    friend bool operator==(const Request &, const Request &) = default;
};

QByteArray encodeRequest(Request request);
// None for fewer than three bytes.
std::optional<Request> decodeRequest(QByteArrayView data);

QByteArray encodeAnswer(QByteArrayView content);
// The types or values an answer carries; none for an empty answer.
std::optional<QByteArray> decodeAnswer(QByteArrayView data);

} // namespace ActualDataCodec
