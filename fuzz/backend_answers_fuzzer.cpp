#include "fuzz_support.h"

#include "models/dto/json_reader.h"
#include "models/dto/sign_in.h"
#include "models/dto/support_request_data.h"

#include <QJsonDocument>

// The backend's answers to the sign-in and to the support calls, read as the client reads
// them: the envelope ("success", "error", "data"), then the sign-in or the support request in
// it. Strict readers may only refuse with InvalidResponse.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(Fuzz::bytes(data, size).toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return 0;
    try {
        const JsonReader envelope(document.object(), "answer");
        if (!envelope.requiredBool("success")) {
            envelope.requiredString("error");
            return 0;
        }
        const QJsonValue body = envelope.value("data");
        if (!body.isObject())
            return 0;
        try {
            SignInData::fromJson(body.toObject());
        } catch (const InvalidResponse &) {
        }
        SupportRequestData::fromJson(body.toObject());
    } catch (const InvalidResponse &) {
        // Not of the agreed form: the call fails with a clear error.
    }
    return 0;
}
