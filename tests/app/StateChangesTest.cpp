// The inspector's list of recent changes: what a frame's look at the game state keeps, and for
// how long.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/authoring/StateChanges.h"

namespace {

std::vector<std::string> Texts(const StateChanges& changes) {
    std::vector<std::string> texts;
    for (const StateChanges::Change& change : changes.Recent()) texts.push_back(change.text);
    return texts;
}

TEST(StateChangesTest, KeepsNewChangedAndRemovedEntriesNewestFirstForFiveSeconds) {
    GameState state;
    state.setTag(u"kept", 1);
    state.setTag(u"gone", 2);
    state.setState(u"door", u"shut");
    StateChanges changes;
    changes.Start(state);
    changes.Look(state, 0.5);
    EXPECT_TRUE(changes.Recent().empty()) << "what stood at the start is no change";

    state.setTag(u"kept", 3);
    state.setTag(u"fresh", 0);
    state.removeTag(u"gone");
    changes.Look(state, 1.0);
    // Setting a state again moves it to the end of the list: only its value counts.
    state.setState(u"door", u"open");
    state.setState(u"lamp", u"lit");
    state.setState(u"door", u"open");
    changes.Look(state, 2.0);
    EXPECT_EQ(Texts(changes),
              (std::vector<std::string>{"state door = \"open\"", "state lamp = \"lit\"",
                                        "tag gone removed", "tag fresh = 0", "tag kept = 3"}));
    EXPECT_EQ(changes.Recent().back().seconds, 1.0);

    changes.Look(state, 6.5);  // the changes at 1 s are more than five seconds old
    EXPECT_EQ(Texts(changes),
              (std::vector<std::string>{"state door = \"open\"", "state lamp = \"lit\""}));
    changes.Look(state, 7.5);
    EXPECT_TRUE(changes.Recent().empty());
}

TEST(StateChangesTest, KeepsAtMostItsLimit) {
    GameState state;
    StateChanges changes;
    changes.Start(state);
    for (int i = 0; i < 100; ++i)
        state.setTag(u"t" + std::u16string(1, char16_t(u'0' + i % 10)) +
                         std::u16string(1, char16_t(u'0' + i / 10)),
                     i);
    changes.Look(state, 1.0);
    EXPECT_EQ(changes.Recent().size(), StateChanges::kMaxKept);
}

}  // namespace
