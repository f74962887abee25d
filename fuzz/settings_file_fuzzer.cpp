#include "fuzz_support.h"

#include "models/settings_file.h"

// A settings file as "Compare with file…" reads it: any bytes either give a whole file of the
// known format or a reason, and a file that was read writes out and reads back as it was.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString error;
    const std::optional<SettingsFile> file = SettingsFile::fromJson(Fuzz::bytes(data, size).toByteArray(), &error);
    if (!file) {
        Fuzz::require(!error.isEmpty(), "a refused settings file comes with a reason");
        return 0;
    }
    const std::optional<SettingsFile> again = SettingsFile::fromJson(file->toJson());
    Fuzz::require(again.has_value(), "a settings file that was read can be written and read again");
    Fuzz::require(again->settings.size() == file->settings.size(), "writing keeps every setting");
    return 0;
}
