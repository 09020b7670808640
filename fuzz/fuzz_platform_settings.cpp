// The settings file reader: any bytes give some set of values, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const SettingValues values =
        ParseSettings(std::string_view(reinterpret_cast<const char*>(data), size));
    // A value never holds more than its text as UTF-16 with a terminator.
    for (const auto& [name, bytes] : values)
        if (bytes.size() > 2 * size + 2) __builtin_trap();
    return 0;
}
