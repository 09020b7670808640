/*
 * Turns a player's name and game state into the chunked bytes of a slot file and back. Writing
 * puts the name, tags and states out in a fixed order. Reading walks the bytes code by code, and
 * the shape it returns tells the caller whether the name was found and the chunks were complete.
 * Without a state the same walk only checks the bytes and fetches the name.
 */
#include "script/SlotFile.h"

#include <algorithm>

#include "files/BinaryFields.h"
#include "script/GameState.h"

namespace {

constexpr std::size_t kCodeBytes = 4;
constexpr std::size_t kNameBytes = 2 * kSlotNameUnits;

// The bytes a chunk of entries claims after its code: the 16-bit count and the entries (a count
// of zero or less has none).
std::size_t ClaimedBytes(std::span<const std::uint8_t> body, std::size_t entryBytes) {
    // Claiming 2 bytes from a shorter body makes the caller see the chunk as cut short.
    if (body.size() < 2) return 2;
    const auto count = static_cast<std::int16_t>(LoadUint16(body.data()));
    // With 10-byte entries, a count of 3 would claim 32 bytes, and a count of -1 only the 2 of the
    // count itself.
    return 2 + static_cast<std::size_t>(std::max<int>(count, 0)) * entryBytes;
}

PlayerName DecodeName(std::span<const std::uint8_t> body) {
    char16_t units[kSlotNameUnits] = {};
    // The last unit stays zero whatever the file holds, so the name is always terminated.
    for (std::size_t i = 0; i + 1 < kSlotNameUnits; ++i)
        units[i] = static_cast<char16_t>(LoadUint16(&body[2 * i]));
    return PlayerName(units);
}

}  // namespace

std::vector<std::uint8_t> EncodeSlotFile(WStringView playerName, const GameState& state) {
    std::vector<std::uint8_t> out;
    AppendUint32(out, kNameChunk);
    char16_t units[kSlotNameUnits] = {};
    std::copy_n(playerName.data(), std::min(playerName.size(), kSlotNameUnits - 1), units);
    AppendWideChars(out, units, kSlotNameUnits);
    state.writeTagsChunk(out);
    state.writeStatesChunk(out);
    return out;
}

SlotFileShape ReadSlotFile(std::span<const std::uint8_t> bytes, PlayerName& name,
                           GameState* state) {
    SlotFileShape shape;
    while (!bytes.empty()) {
        if (bytes.size() < kCodeBytes) {
            shape.whole = false;
            break;
        }
        const std::uint32_t code = LoadUint32(bytes.data());
        std::span<const std::uint8_t> body = bytes.subspan(kCodeBytes);
        std::size_t claimed = 0;
        if (code == kNameChunk) {
            claimed = kNameBytes;
            if (body.size() >= kNameBytes) {
                name = DecodeName(body);
                shape.hasName = true;
            }
        } else if (code == GameState::kTagsChunk || code == GameState::kStatesChunk) {
            const bool tags = code == GameState::kTagsChunk;
            claimed =
                ClaimedBytes(body, tags ? GameState::kTagEntryBytes : GameState::kStateEntryBytes);
            if (state) {
                // A cut chunk is passed on with just the bytes present, never past the end of the
                // file.
                const auto chunk = body.first(std::min(claimed, body.size()));
                tags ? state->readTagsChunk(chunk) : state->readStatesChunk(chunk);
            }
        }
        if (claimed > body.size()) {
            shape.whole = false;
            break;
        }
        // An unknown code claims nothing, so the walk moves on by its four bytes; each pass
        // consumes at least that much and the loop ends.
        bytes = body.subspan(claimed);
    }
    return shape;
}
