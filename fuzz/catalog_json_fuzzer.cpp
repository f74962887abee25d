#include "fuzz_support.h"

#include "models/dto/json_reader.h"
#include "models/dto/synchronization_response.h"
#include "models/localized_string.h"
#include "service/catalog_check.h"

#include <QJsonDocument>

// The backend's synchronization answer as the tool reads it: the JSON document, the strict
// record reader (which may only refuse with InvalidResponse) and the soundness check of the
// catalog. The same bytes are also read as a stored translated text, the JSON form in which
// the catalog tables keep them.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Fuzz::bytes(data, size).toByteArray();
    try {
        const LocalizedString text = LocalizedString::fromJson(QString::fromUtf8(input));
        Fuzz::require(LocalizedString::fromJson(text.toJson()) == text, "a stored text reads back as it was written");
    } catch (const std::invalid_argument &) {
        // JSON that is not an object of texts: the row reader refuses the row.
    }

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(input, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return 0;
    try {
        const SynchronizationResponse response = SynchronizationResponse::fromJson(document.object());
        CatalogCheck::problemIn(response.data);
    } catch (const InvalidResponse &) {
        // The answer does not have the agreed form: refused, as the synchronization does.
    }
    return 0;
}
