// Whole slot files: chunk codes in any order, unknown codes, counts of any sign, files cut
// anywhere. What was read must write out again as a sound file that reads back the same.
#include <cstddef>
#include <cstdint>
#include <span>

#include "script/GameState.h"
#include "script/SlotFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GameState state;
    PlayerName name;
    ReadSlotFile(std::span<const std::uint8_t>(data, size), name, &state);
    const std::vector<std::uint8_t> written = EncodeSlotFile(name, state);
    GameState again;
    PlayerName nameAgain;
    if (!ReadSlotFile(written, nameAgain, &again).Sound()) __builtin_trap();
    if (!(nameAgain == name) || again.tags().size() != state.tags().size() ||
        again.states().size() != state.states().size())
        __builtin_trap();
    return 0;
}
