#include "fuzz_support.h"

#include "models/data_log.h"
#include "models/settings.h"

// The setting and actual-data decoders of one unit, fed a sequence of answers. The input is a
// list of records: a kind byte (0x2410 setting, 0x2411 setting, 0x2400 types, 0x2401 values),
// a length byte and that many payload bytes.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView input = Fuzz::bytes(data, size);
    Settings settings;
    DataLog log;
    qsizetype at = 0;
    while (at + 2 <= input.size()) {
        const quint8 kind = static_cast<quint8>(input[at]) % 4;
        const qsizetype length = std::min<qsizetype>(static_cast<quint8>(input[at + 1]), input.size() - at - 2);
        const QByteArrayView payload = input.sliced(at + 2, length);
        at += 2 + length;
        switch (kind) {
        case 0:
            settings.update2410(payload);
            break;
        case 1:
            settings.update2411(payload);
            break;
        case 2:
            log.updateTypes(payload.toByteArray());
            break;
        default:
            log.updateValueData(payload);
            break;
        }
    }

    Fuzz::require(settings.settingValues().size() <= 256, "a unit has at most 256 settings");
    for (int index = 0; index < static_cast<int>(settings.settingValues().size()); ++index) {
        const std::shared_ptr<SettingValue> value = settings.value(index);
        if (!value || !value->initialized)
            continue;
        const std::optional<QByteArray> current = settings.getMessageDataTag(index);
        Fuzz::require(current && current->size() == 22, "a received setting can be written back");
        for (const double candidate : {value->min, value->max, value->value + value->step, -1e12, 1e12}) {
            const std::optional<QByteArray> changed = settings.getMessageDataTagWithValue(index, candidate);
            Fuzz::require(changed && changed->size() == 22, "any value of a received setting can be written");
        }
    }
    // Positions are laid out with the first types received.
    Fuzz::require(log.positions().isEmpty() || log.positions().size() == log.types().size() + 1,
                  "every actual data index has a position");
    return 0;
}
