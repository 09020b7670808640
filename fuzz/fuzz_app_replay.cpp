// The replay file reader: any bytes give events or a line number, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ReplayParse parsed =
        ParseReplay(std::string_view(reinterpret_cast<const char*>(data), size));
    if (parsed.errorLine != 0 && !parsed.events.empty()) __builtin_trap();
    return 0;
}
