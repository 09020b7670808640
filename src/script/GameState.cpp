/*
 * Keeps tags and states in two vectors searched from the front, and converts them to and from
 * slot-file chunks of fixed-size entries. Lookups by full name cut the name to its stored length
 * first. The chunk readers go through setTag and setState, so entries merge into what the store
 * already holds, and of two entries with the same name the later value stays.
 */
#include "script/GameState.h"

#include <algorithm>
#include <limits>

#include "files/BinaryFields.h"
#include "platform/NameMatch.h"
#include "platform/Singletons.h"

namespace {

// The count is read back as a signed 16-bit value: 32768 would come back as -32768 and the whole
// chunk would be taken as empty.
constexpr std::size_t kMaxChunkEntries = std::numeric_limits<std::int16_t>::max();

// A text field of `units` UTF-16 units: the text, its terminator, zeros after it.
void WriteTextField(std::vector<std::uint8_t>& out, WStringView text, std::size_t units) {
    for (std::size_t i = 0; i < units; ++i) AppendUint16(out, i < text.size() ? text[i] : 0);
}

// Reads a text field up to its terminator; a field without one gives all but its last unit, as
// the entry's buffer holds no more.
template <std::size_t Units>
FixedWString<Units> ReadTextField(std::span<const std::uint8_t> bytes, std::size_t at) {
    // The caller must supply the whole field, 2 * Units bytes from `at`; ReadChunkEntries ensures
    // this by passing complete entries only. A 64-unit field without a zero stops at length 64 and
    // gives 63 characters.
    char16_t units[Units];
    std::size_t length = 0;
    while (length < Units && (units[length] = LoadUint16(bytes.data() + at + 2 * length)) != 0)
        ++length;
    return FixedWString<Units>(WStringView(units, std::min(length, Units - 1)));
}

// The entries of a chunk whose body starts with the count; calls read(entryBytes) for each
// complete entry and returns the bytes used.
template <class ReadEntry>
std::size_t ReadChunkEntries(std::span<const std::uint8_t> bytes, std::size_t entrySize,
                             ReadEntry read) {
    if (bytes.size() < 2) return bytes.size();
    const auto count = static_cast<std::int16_t>(LoadUint16(bytes.data()));
    std::size_t at = 2;
    for (std::int16_t i = 0; i < count; ++i) {
        // `at` never passes the end, so the subtraction cannot wrap. With 130-byte tag entries, a
        // count of 2 and 200 bytes, the first entry ends at 132; the 68 bytes left are too few, so
        // one entry is read and 200 is returned.
        if (bytes.size() - at < entrySize) return bytes.size();
        read(bytes.subspan(at, entrySize));
        at += entrySize;
    }
    return at;
}

// An over-long name is stored cut to its field, so it is looked up cut the same way: setting it
// again finds the one entry instead of adding a second one under the same stored name.
template <class List>
auto FindEqual(List& list, WStringView name) {
    const WStringView stored = name.substr(0, GameState::kNameUnits - 1);
    return std::find_if(list.begin(), list.end(),
                        [&](const auto& entry) { return EqualsNoCase(entry.name, stored); });
}

template <class List>
void EraseContaining(List& list, WStringView text) {
    std::erase_if(list, [&](const auto& entry) { return ContainsNoCase(entry.name, text); });
}

}  // namespace

GameState::GameState() = default;

GameState::~GameState() = default;

void GameState::setTag(WStringView name, std::int32_t value) {
    // Keeps the low 16 bits as a signed number: 70000 becomes 4464, 40000 becomes -25536, and
    // 65535 becomes -1, which reads like a missing tag.
    const auto stored = static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
    const auto found = FindEqual(tags_, name);
    if (found != tags_.end()) {
        // Changed in place, so the tag keeps its position, which findTagContaining and the written
        // chunk depend on.
        found->value = stored;
    } else {
        tags_.push_back({Name(name), stored});
    }
}

std::int16_t GameState::getTag(WStringView name) const {
    const auto found = FindEqual(tags_, name);
    return found != tags_.end() ? found->value : std::int16_t{-1};
}

void GameState::removeTag(WStringView name) {
    const auto found = FindEqual(tags_, name);
    if (found != tags_.end()) tags_.erase(found);
}

void GameState::removeTagsContaining(WStringView text) {
    EraseContaining(tags_, text);
}

bool GameState::findTagContaining(WStringView text, int index, Name& out) const {
    if (index < 0) return false;
    for (const Tag& tag : tags_) {
        if (!ContainsNoCase(tag.name, text)) continue;
        // The index counts down on matches only, so it reaches 0 at the wanted one.
        if (index-- == 0) {
            // The cut goes by length from the start of the name, not from where the match lies:
            // the text "ab" found in "xabc" gives "bc".
            out = tag.name.view().substr(std::min(text.size(), tag.name.size()));
            return true;
        }
    }
    return false;
}

void GameState::setState(WStringView name, WStringView value) {
    // Unlike a tag, a state that is set again moves to the end of the list: setting A in the order
    // A, B leaves B, A.
    removeState(name);
    states_.push_back({Name(name), Value(value)});
}

bool GameState::getState(WStringView name, Value* out) const {
    const auto found = FindEqual(states_, name);
    if (out) *out = found != states_.end() ? found->value.view() : WStringView();
    // The result tells a state with an empty value from a missing one; the text in out is empty
    // for both.
    return found != states_.end();
}

void GameState::removeState(WStringView name) {
    const auto found = FindEqual(states_, name);
    if (found != states_.end()) states_.erase(found);
}

void GameState::removeStatesContaining(WStringView text) {
    EraseContaining(states_, text);
}

void GameState::clearAll() {
    tags_.clear();
    states_.clear();
    if (clearedHandler_) clearedHandler_();
}

void GameState::writeTagsChunk(std::vector<std::uint8_t>& out) const {
    // The same capped count goes into the header and bounds the loop, so the two agree. Two tags
    // take 4 + 2 + 2 * 130 = 266 bytes.
    const std::size_t count = std::min(tags_.size(), kMaxChunkEntries);
    AppendUint32(out, kTagsChunk);
    AppendUint16(out, static_cast<std::uint16_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        WriteTextField(out, tags_[i].name, kNameUnits);
        AppendUint16(out, static_cast<std::uint16_t>(tags_[i].value));
    }
}

void GameState::writeStatesChunk(std::vector<std::uint8_t>& out) const {
    const std::size_t count = std::min(states_.size(), kMaxChunkEntries);
    AppendUint32(out, kStatesChunk);
    AppendUint16(out, static_cast<std::uint16_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        WriteTextField(out, states_[i].name, kNameUnits);
        WriteTextField(out, states_[i].value, kValueUnits);
    }
}

std::size_t GameState::readTagsChunk(std::span<const std::uint8_t> bytes) {
    return ReadChunkEntries(bytes, kTagEntryBytes, [this](std::span<const std::uint8_t> entry) {
        // The value follows the name at byte 128. The signed cast keeps negative values: stored
        // 0xFFFF comes back as -1.
        setTag(ReadTextField<kNameUnits>(entry, 0),
               static_cast<std::int16_t>(LoadUint16(entry.data() + 2 * kNameUnits)));
    });
}

std::size_t GameState::readStatesChunk(std::span<const std::uint8_t> bytes) {
    return ReadChunkEntries(bytes, kStateEntryBytes, [this](std::span<const std::uint8_t> entry) {
        // The value text starts at byte 128, after the 64 units of the name.
        setState(ReadTextField<kNameUnits>(entry, 0),
                 ReadTextField<kValueUnits>(entry, 2 * kNameUnits));
    });
}
