/*
 * Builds and parses the payloads of the two actual-data messages, whose content follows a leading
 * zero byte that decoding skips.
 */
#include "actual_data_codec.h"

namespace ActualDataCodec {

QByteArray encodeRequest(Request request)
{
    QByteArray data(3, '\0');
    // Offset and count get one byte each, so both must stay within 0 to 255: 300 would go out as
    // 44.
    data[1] = static_cast<char>(request.offset);
    data[2] = static_cast<char>(request.count);
    return data;
}

std::optional<Request> decodeRequest(QByteArrayView data)
{
    if (data.size() < 3)
        return std::nullopt;
    return Request{static_cast<quint8>(data[1]), static_cast<quint8>(data[2])};
}

QByteArray encodeAnswer(QByteArrayView content)
{
    return QByteArray(1, '\0') + content.toByteArray();
}

std::optional<QByteArray> decodeAnswer(QByteArrayView data)
{
    if (data.isEmpty())
        return std::nullopt;
    return data.sliced(1).toByteArray();
}

} // namespace ActualDataCodec
