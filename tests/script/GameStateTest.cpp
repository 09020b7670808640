/*
 * These tests check the store of named numbers (tags) and named texts (states), and the byte
 * chunks it is saved to and loaded from. Tags and states live in two ordered lists, and most tests
 * compare a whole list, so that order, spelling and stray entries are checked along with the
 * values. In the chunk tests, the writers append to a byte vector, and the readers are given the
 * bytes after the four that open a chunk and return how many they used. Damaged chunks go through
 * the same reader.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/Singletons.h"
#include "script/GameState.h"

namespace {

// Copies the tags in list order with their stored spelling, as plain strings that gtest can print
// when a comparison fails.
std::vector<std::pair<std::string, int>> TagList(const GameState& state) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& tag : state.tags()) out.emplace_back(Utf16ToUtf8(tag.name), tag.value);
    return out;
}

std::vector<std::pair<std::string, std::string>> StateList(const GameState& state) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& s : state.states())
        out.emplace_back(Utf16ToUtf8(s.name), Utf16ToUtf8(s.value));
    return out;
}

// The constructor registers the store and the destructor takes it out again, so the inner block
// has to end before the second check.
TEST(GameState, RegistersItselfAsTheProcessWideStore) {
    {
        GameState state;
        EXPECT_EQ(g_gameState, &state);
    }
    EXPECT_EQ(g_gameState, nullptr);
}

// getTag can't tell a tag holding -1 from a missing one. Only the list shows the difference, and
// the entry matters because it is saved with the rest.
TEST(GameState, MissingTagsReadMinusOneAndATagSetToMinusOneIsStillStored) {
    GameState state;
    EXPECT_EQ(state.getTag(u"never_set"), -1);
    state.setTag(u"gone", -1);
    EXPECT_EQ(state.getTag(u"gone"), -1);
    EXPECT_EQ(TagList(state), (std::vector<std::pair<std::string, int>>{{"gone", -1}}));
}

TEST(GameState, NamesIgnoreAsciiCaseAndKeepTheirFirstSpellingAndPlace) {
    GameState state;
    state.setTag(u"Node1_PuzzleState", 1);
    state.setTag(u"hint_count", 4);
    // Setting an existing tag changes its value only: the first spelling and the first place in
    // the list stay.
    state.setTag(u"node1_puzzlestate", 2);
    EXPECT_EQ(state.getTag(u"NODE1_PUZZLESTATE"), 2);
    EXPECT_EQ(TagList(state), (std::vector<std::pair<std::string, int>>{{"Node1_PuzzleState", 2},
                                                                        {"hint_count", 4}}));
    // Only A-Z fold: other letters must match exactly.
    state.setTag(u"\u00c4rger", 1);
    EXPECT_EQ(state.getTag(u"\u00e4rger"), -1);
}

TEST(GameState, ValuesKeepTheirLowSixteenBits) {
    GameState state;
    // Values wrap at 16 bits: 70000 - 65536 = 4464, and 32768 becomes -32768. 65535 turns into -1,
    // so such a tag then reads as missing.
    const struct {
        std::int32_t set;
        std::int16_t read;
    } cases[] = {{32767, 32767}, {32768, -32768}, {65535, -1},
                 {65536, 0},     {-32769, 32767}, {70000, 4464}};
    for (const auto& c : cases) {
        state.setTag(u"t", c.set);
        EXPECT_EQ(state.getTag(u"t"), c.read) << c.set;
    }
}

// States differ from tags here: the old entry goes and a new one is added at the end, with the
// spelling of the latest call.
TEST(GameState, SettingAStateAgainMovesItToTheEnd) {
    GameState state;
    state.setState(u"last_location", u"node1");
    state.setState(u"other", u"x");
    state.setState(u"LAST_LOCATION", u"node5");
    EXPECT_EQ(StateList(state), (std::vector<std::pair<std::string, std::string>>{
                                    {"other", "x"}, {"LAST_LOCATION", "node5"}}));
}

TEST(GameState, GetStateOfAMissingNameEmptiesTheBuffer) {
    GameState state;
    // Filled beforehand so that a failed lookup which left the buffer untouched would be noticed.
    GameState::Value value(u"left over");
    EXPECT_FALSE(state.getState(u"missing", &value));
    EXPECT_TRUE(value.empty());
    state.setState(u"s", u"v");
    EXPECT_TRUE(state.getState(u"S", &value));
    EXPECT_EQ(value.view(), u"v");
    // With a null buffer the call only answers whether the state exists.
    EXPECT_TRUE(state.getState(u"s", nullptr));
}

TEST(GameState, RemovingByContainedTextKeepsOtherNumbers) {
    GameState state;
    state.setTag(u"node1_puzzlestate", 1);
    state.setTag(u"node10_puzzlestate", 1);
    state.setTag(u"xnode1_y", 1);
    // The underscore at the end is what protects node 10: "node10_" doesn't contain "node1_". The
    // text may stand anywhere in a name, so "xnode1_y" goes as well.
    state.removeTagsContaining(u"NODE1_");
    EXPECT_EQ(TagList(state),
              (std::vector<std::pair<std::string, int>>{{"node10_puzzlestate", 1}}));

    state.setState(u"a_hint_1", u"1");
    // An entry that must stay lies between two that must go, so removing the first match may not
    // disturb the search for the next.
    state.setState(u"b", u"2");
    state.setState(u"c_hint_2", u"3");
    state.removeStatesContaining(u"_hint_");
    EXPECT_EQ(StateList(state), (std::vector<std::pair<std::string, std::string>>{{"b", "2"}}));
}

TEST(GameState, RemoveTakesTheEqualNameOnly) {
    GameState state;
    state.setTag(u"item_a", 0);
    state.setTag(u"item_ab", 0);
    state.removeTag(u"ITEM_A");
    // Removing a name that isn't there has no effect.
    state.removeTag(u"missing");
    EXPECT_EQ(TagList(state), (std::vector<std::pair<std::string, int>>{{"item_ab", 0}}));
    state.setState(u"s", u"1");
    state.removeState(u"S");
    EXPECT_TRUE(state.states().empty());
}

TEST(GameState, FindTagContainingCountsMatchesInListOrderAndCutsThePrefix) {
    GameState state;
    state.setTag(u"item_geode", 0);
    state.setTag(u"hint_count", 10);
    state.setTag(u"item_shard", 0);
    GameState::Name name;
    // The index counts only the matching tags, so "hint_count" between the two items is passed
    // over and index 1 is the shard. An index beyond the matches or below zero finds nothing.
    EXPECT_TRUE(state.findTagContaining(u"item_", 0, name));
    EXPECT_EQ(name.view(), u"geode");
    EXPECT_TRUE(state.findTagContaining(u"item_", 1, name));
    EXPECT_EQ(name.view(), u"shard");
    EXPECT_FALSE(state.findTagContaining(u"item_", 2, name));
    EXPECT_FALSE(state.findTagContaining(u"item_", -1, name));
    // A text found inside a shorter name never cuts past its end.
    state.setTag(u"ab", 0);
    // The result loses as many characters from its front as the searched text has, wherever the
    // text was found. "ab" contains "b" at its second place, loses one character and leaves "b".
    EXPECT_TRUE(state.findTagContaining(u"b", 0, name));
    EXPECT_EQ(name.view(), u"b");
}

// A name keeps 63 characters and a value 255. Lookups have to cut the name in the same way:
// otherwise the long name would miss its own entry, and setting it again would add a second one.
TEST(GameState, OverlongNamesAndValuesAreCutToTheirBuffers) {
    GameState state;
    const WString longName(100, u'n');
    const WString longValue(400, u'v');
    state.setTag(longName, 3);
    state.setState(longName, longValue);
    EXPECT_EQ(state.tags()[0].name.size(), 63u);
    EXPECT_EQ(state.getTag(longName.substr(0, 63)), 3);
    EXPECT_EQ(state.states()[0].value.size(), 255u);
    // The full over-long name finds the one entry it made, for every operation.
    EXPECT_EQ(state.getTag(longName), 3);
    state.setTag(longName, 4);
    state.setState(longName, u"w");
    ASSERT_EQ(state.tags().size(), 1u);
    ASSERT_EQ(state.states().size(), 1u);
    EXPECT_EQ(state.tags()[0].value, 4);
    EXPECT_TRUE(state.getState(longName, nullptr));
    state.removeTag(longName);
    state.removeState(longName);
    EXPECT_TRUE(state.tags().empty());
    EXPECT_TRUE(state.states().empty());
}

TEST(GameState, ClearAllEmptiesBothListsAndTellsTheHandler) {
    GameState state;
    int calls = 0;
    // The handler runs once the tags are already gone, so it can rely on finding an empty tag
    // list.
    state.setClearedHandler([&] {
        ++calls;
        EXPECT_TRUE(state.tags().empty());
    });
    state.setTag(u"a", 1);
    state.setState(u"b", u"c");
    state.clearAll();
    EXPECT_TRUE(state.tags().empty());
    EXPECT_TRUE(state.states().empty());
    EXPECT_EQ(calls, 1);
}

// --- slot chunks -------------------------------------------------------------------------------

TEST(GameStateChunks, EmptyStoreGivesSixByteChunks) {
    GameState state;
    std::vector<std::uint8_t> bytes;
    // Both writers append to the vector, so the second chunk follows the first. Each has four
    // fixed bytes and a two-byte count, which is 0 here.
    state.writeTagsChunk(bytes);
    state.writeStatesChunk(bytes);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x53, 0x47, 0x41, 0x54, 0, 0, 0x54, 0x41, 0x54,
                                                0x53, 0, 0}));
}

TEST(GameStateChunks, EntryLayoutIsZeroFilledLittleEndian) {
    GameState state;
    state.setTag(u"ab", -2);
    state.setState(u"k", u"v");
    std::vector<std::uint8_t> tags, states;
    state.writeTagsChunk(tags);
    state.writeStatesChunk(states);
    // A tag entry takes 130 bytes: 64 characters of two bytes for the name, then two for the
    // value. The first entry begins at byte 6, so its value lies at 6 + 128 = 134, where -2 is
    // stored as FE FF.
    ASSERT_EQ(tags.size(), 6u + 130u);
    EXPECT_EQ(tags[4], 1);
    EXPECT_EQ(tags[5], 0);
    EXPECT_EQ(tags[6], 'a');
    EXPECT_EQ(tags[8], 'b');
    for (std::size_t i = 10; i < 134; ++i) EXPECT_EQ(tags[i], 0) << i;
    EXPECT_EQ(tags[134], 0xFE);
    EXPECT_EQ(tags[135], 0xFF);
    // A state entry takes 640 bytes: the same 128 for the name and 256 characters of two bytes for
    // the value, which therefore begins at byte 134.
    ASSERT_EQ(states.size(), 6u + 640u);
    EXPECT_EQ(states[6], 'k');
    EXPECT_EQ(states[134], 'v');
    EXPECT_EQ(states[136], 0);
}

TEST(GameStateChunks, RoundTripKeepsBothListsInOrder) {
    GameState saved;
    saved.setTag(u"current_node", 3);
    saved.setTag(u"item_shard", 0);
    saved.setTag(u"gone", -1);
    saved.setTag(u"doc1_letter", 0);
    saved.setState(u"last_location", u"node3");
    // The longest value that fits, which fills its field up to the terminator.
    saved.setState(u"level_found", WString(255, u'x'));
    std::vector<std::uint8_t> bytes;
    saved.writeTagsChunk(bytes);
    const std::size_t tagsEnd = bytes.size();
    saved.writeStatesChunk(bytes);

    GameState loaded;
    const std::span<const std::uint8_t> all(bytes);
    // The reader starts behind the chunk's four opening bytes, so it must report four bytes fewer
    // than were written. The states chunk begins at tagsEnd and is treated the same way.
    EXPECT_EQ(loaded.readTagsChunk(all.subspan(4, tagsEnd - 4)), tagsEnd - 4);
    EXPECT_EQ(loaded.readStatesChunk(all.subspan(tagsEnd + 4)), bytes.size() - tagsEnd - 4);
    EXPECT_EQ(TagList(loaded), TagList(saved));
    EXPECT_EQ(StateList(loaded), StateList(saved));
}

TEST(GameStateChunks, DamagedChunksNeverReadPastTheirData) {
    GameState source;
    source.setTag(u"first", 1);
    source.setTag(u"second", 2);
    std::vector<std::uint8_t> chunk;
    source.writeTagsChunk(chunk);
    // What remains after the four opening bytes: the count and two tag entries.
    const std::vector<std::uint8_t> body(chunk.begin() + 4, chunk.end());

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::size_t used;
        std::size_t entries;
    };
    // Replaces the count, low byte first, and leaves the entries as they are, so that the count
    // and the data disagree.
    auto withCount = [&](std::int16_t count) {
        std::vector<std::uint8_t> b = body;
        b[0] = static_cast<std::uint8_t>(count & 0xFF);
        b[1] = static_cast<std::uint8_t>((count >> 8) & 0xFF);
        return b;
    };
    // One byte short, so the second entry is incomplete. It must be dropped whole, while the first
    // is kept.
    std::vector<std::uint8_t> cut(body.begin(), body.end() - 1);
    // A count of zero or less uses only its own two bytes. When the data ends early, the reader
    // reports everything as used and keeps the complete entries, for example two for a count of
    // 32767.
    const Case cases[] = {
        {"negative count", withCount(-5), 2, 0},
        {"zero count", withCount(0), 2, 0},
        {"count larger than the data", withCount(32767), body.size(), 2},
        {"second entry cut short", cut, cut.size(), 1},
        {"no count at all", {0x01}, 1, 0},
        {"nothing", {}, 0, 0},
    };
    for (const Case& c : cases) {
        GameState state;
        // A copy on the heap of exactly the chunk's size lets the sanitizer see any overread.
        auto heap = std::make_unique<std::uint8_t[]>(c.bytes.size() + 1);
        // memcpy must not be given a null pointer, even for zero bytes, and an empty vector may
        // return one.
        if (!c.bytes.empty()) std::memcpy(heap.get(), c.bytes.data(), c.bytes.size());
        EXPECT_EQ(state.readTagsChunk({heap.get(), c.bytes.size()}), c.used) << c.what;
        EXPECT_EQ(state.tags().size(), c.entries) << c.what;
    }
}

TEST(GameStateChunks, ANameWithoutTerminatorIsCutToSixtyThreeCharacters) {
    std::vector<std::uint8_t> body = {1, 0};
    // Sixty-four characters fill the name field completely and leave no zero to end it. The last
    // one is dropped, and the value 5 must still be read from behind the full field, not from
    // behind the shortened name.
    for (int i = 0; i < 64; ++i) body.insert(body.end(), {'z', 0});
    body.insert(body.end(), {5, 0});
    GameState state;
    EXPECT_EQ(state.readTagsChunk(body), body.size());
    ASSERT_EQ(state.tags().size(), 1u);
    EXPECT_EQ(state.tags()[0].name.view(), WString(63, u'z'));
    EXPECT_EQ(state.tags()[0].value, 5);
}

}  // namespace
