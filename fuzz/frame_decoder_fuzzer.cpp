#include "fuzz_support.h"

#include "communication/dongle_frame_decoder.h"

#include <QByteArrayList>

// The bytes of the serial line, cut into frames. The first byte of the input chooses how the
// rest arrives in reads; however it is split, the same frames must come out.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView input = Fuzz::bytes(data, size);
    if (input.isEmpty())
        return 0;
    const qsizetype readSize = 1 + static_cast<quint8>(input[0]) % 32;
    const QByteArrayView stream = input.sliced(1);

    QByteArrayList whole;
    DongleFrameDecoder atOnce([&whole](QByteArrayView body) { whole.append(body.toByteArray()); });
    atOnce.feed(stream);

    QByteArrayList split;
    DongleFrameDecoder inReads([&split](QByteArrayView body) { split.append(body.toByteArray()); });
    for (qsizetype at = 0; at < stream.size(); at += readSize)
        inReads.feed(stream.sliced(at, std::min(readSize, stream.size() - at)));

    Fuzz::require(whole == split, "the frames do not depend on how the bytes were read");
    qsizetype bodyBytes = 0;
    for (const QByteArray &body : whole)
        bodyBytes += body.size();
    // Every frame costs at least its four marker bytes, and unstuffing only shrinks.
    Fuzz::require(bodyBytes + 4 * whole.size() <= stream.size(), "frames come only from the bytes read");
    return 0;
}
