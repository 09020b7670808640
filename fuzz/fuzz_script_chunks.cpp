// The slot file's TAGS and STAT chunk bodies. Input: one byte choosing the chunk, then the
// bytes after the chunk code.
#include <cstddef>
#include <cstdint>
#include <span>

#include "script/GameState.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> body(data + 1, size - 1);
    GameState state;
    const std::size_t used =
        (data[0] & 1) ? state.readStatesChunk(body) : state.readTagsChunk(body);
    if (used > body.size()) __builtin_trap();
    std::vector<std::uint8_t> written;
    state.writeTagsChunk(written);
    state.writeStatesChunk(written);
    return 0;
}
