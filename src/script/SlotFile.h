#pragma once
// The bytes of a slot file: chunks, each a four-character code as a little-endian 32-bit value
// and its body. The writer writes the player's name ('NAME', 32 UTF-16 units), the tags and the
// states; the reader takes the chunks in any order and skips every other code in steps of four
// bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Text.h"

class GameState;

inline constexpr std::uint32_t kNameChunk = 0x4E414D45;  // 'NAME'
inline constexpr std::size_t kSlotNameUnits = 32;        // 31 characters and the terminator
using PlayerName = FixedWString<kSlotNameUnits>;

std::vector<std::uint8_t> EncodeSlotFile(WStringView playerName, const GameState& state);

struct SlotFileShape {
    bool hasName = false;  // a whole 'NAME' chunk was read
    bool whole = true;     // no chunk (nor code) is cut short by the end of the file
    bool Sound() const { return hasName && whole; }
};

// Walks the chunks: the name (of the last 'NAME' chunk) into `name`, and when `state` is given,
// every tag and state entry through setTag and setState in file order (a chunk cut short keeps
// the entries before the cut).
SlotFileShape ReadSlotFile(std::span<const std::uint8_t> bytes, PlayerName& name, GameState* state);
