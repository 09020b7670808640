#pragma once
// The store of the player's progress: tags (named signed 16-bit integers) and states (named
// texts), each in an ordered list. Names are compared ignoring ASCII letter case. A missing tag
// reads -1, so a tag set to -1 cannot be told from a missing one.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/ScopedGlobal.h"
#include "platform/Singletons.h"
#include "platform/Text.h"
#include "script/SlotFile.h"

class GameState {
public:
    static constexpr std::size_t kNameUnits = 64;    // 63 characters and the terminator
    static constexpr std::size_t kValueUnits = 256;  // 255 characters and the terminator
    using Name = FixedWString<kNameUnits>;
    using Value = FixedWString<kValueUnits>;

    struct Tag {
        Name name;
        std::int16_t value = -1;
    };
    struct State {
        Name name;
        Value value;
    };

    // The chunk codes of the slot file, as 32-bit values (stored little-endian).
    static constexpr std::uint32_t kTagsChunk = 0x54414753;    // 'TAGS'
    static constexpr std::uint32_t kStatesChunk = 0x53544154;  // 'STAT'
    // Bytes of one chunk entry: a name and a 16-bit value; a name and a value text.
    static constexpr std::size_t kTagEntryBytes = 2 * kNameUnits + 2;
    static constexpr std::size_t kStateEntryBytes = 2 * (kNameUnits + kValueUnits);

    // Registers itself as g_gameState; the destructor clears the pointer again.
    GameState();
    ~GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    // Over-long names are cut to 63 characters and values to 255.
    void setTag(WStringView name, std::int32_t value);  // stores the low 16 bits
    std::int16_t getTag(WStringView name) const;        // -1 when there is none
    void removeTag(WStringView name);
    void removeTagsContaining(WStringView text);
    // The k-th tag (from 0) whose name contains the text, with the first text.size() characters
    // cut off; false when fewer than k+1 tags match.
    bool findTagContaining(WStringView text, int index, Name& out) const;

    void setState(WStringView name, WStringView value);  // removes an old one, appends anew
    // Writes the value, or the empty text when there is none, into out (which may be null).
    bool getState(WStringView name, Value* out) const;
    void removeState(WStringView name);
    void removeStatesContaining(WStringView text);

    // Empties both lists, then calls the cleared handler (the sidebar rebuilds its lists).
    void clearAll();
    void setClearedHandler(std::function<void()> handler) { clearedHandler_ = std::move(handler); }

    const std::vector<Tag>& tags() const { return tags_; }
    const std::vector<State>& states() const { return states_; }

    // Slot-file chunks: writing appends the whole chunk (code, count, entries in list order).
    // At most 32767 entries fit the signed 16-bit count; later ones are not written.
    void writeTagsChunk(std::vector<std::uint8_t>& out) const;
    void writeStatesChunk(std::vector<std::uint8_t>& out) const;
    // Reading takes the bytes after the chunk code, passes every complete entry to setTag or
    // setState in file order and returns how many bytes the chunk used. A count of zero or less
    // reads nothing; a chunk cut short keeps the entries read so far and uses all the bytes.
    std::size_t readTagsChunk(std::span<const std::uint8_t> bytes);
    std::size_t readStatesChunk(std::span<const std::uint8_t> bytes);

    // Player profiles: the slot file "slot<n>.hm2" in the game's profile folder holds the current
    // player name (g_app.playerName) and the whole store. Saving replaces the file atomically and
    // keeps the previous one as "slot<n>.hm2.bak"; a file cut short or without a name whose
    // backup reads whole is loaded from the backup.
    // False, with the reason in lastSlotError, when the file could not be written whole (the old
    // file stays).
    bool saveSlot(int n);
    // Empties the store and reads the slot into it and the player name; false (and nothing
    // changed) when there is no readable file with a player name.
    bool loadSlot(int n);
    // Only the player name; emptied and false when the file cannot be read.
    bool readSlotName(int n, PlayerName& name) const;
    // The file of the slot goes, with its backup.
    void deleteSlot(int n);
    // The file of slot n (and its backup) takes the place of slot m's.
    bool renameSlot(int n, int m);
    // A slot file that exists but cannot be loaded is renamed to "slot<n>.hm2.damaged" before
    // anything is written over it; true when it was.
    bool keepDamagedSlot(int n);
    const std::string& lastSlotError() const { return lastSlotError_; }
    // Called after a slot has been loaded (the sidebar rebuilds its lists from the tags).
    void setLoadedHandler(std::function<void()> handler) { loadedHandler_ = std::move(handler); }

private:
    std::vector<Tag> tags_;
    std::vector<State> states_;
    std::function<void()> clearedHandler_;
    std::function<void()> loadedHandler_;
    std::string lastSlotError_;
    ScopedGlobal<GameState> global_{g_gameState, this};  // last: the pointer goes first
};
