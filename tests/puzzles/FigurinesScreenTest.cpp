// The figurines screen: placing from the hand, swapping on an occupied pedestal, picking up with
// an empty hand, an item that is no figurine refused, the last figurine solving at once, and the
// pedestals kept across visits.
#include <gtest/gtest.h>

#include "PictureWorld.h"
#include "puzzles/FigurinesScreen.h"
#include "ui/Sidebar.h"

namespace {

using Commands = std::vector<std::string>;
// Figurine values count from 0 while the item names count from 1, so figurine3 is 2 in these
// tables and figurine5 is 4. E stands for a pedestal with nothing on it.
constexpr std::int16_t E = FigurinePedestals::kEmpty;

class FigurinesScreenTest : public ::testing::Test {
protected:
    FigurinesScreenTest() {
        // Both sounds have to be listed before Start, because Start opens the archives. The
        // sidebar is created after it, in a world that is already running.
        for (const char* sound : {"miss", "puzzle_solved"})
            world.AddSound(std::string("sounds\\") + sound + ".wav");
        world.Start();
        sidebar = std::make_unique<Sidebar>();
    }
    // The sidebar goes while the world and the globals it sets are still there. The member order
    // would give the same sequence; the reset spells it out, so keep it if the members are ever
    // reordered.
    ~FigurinesScreenTest() override { sidebar.reset(); }

    // Carrying an item takes two records that must agree: its tag at 0 in the game state and its
    // entry in the sidebar. A test that sets one without the other starts from an inventory the
    // game would not have.
    void Carry(const std::string& item) {
        world.state.setTag(Wide("item_" + item), 0);
        sidebar->addItem(Wide(item));
    }
    // An item can be taken into the hand once the sidebar has it, so it is carried first.
    void Hold(const std::string& item) {
        Carry(item);
        sidebar->takeItem(Wide(item));
    }
    // Writes the tags alone, so call it before the screen is created. An E is skipped rather than
    // written, which means that a tag from an earlier call survives unless the state is cleared in
    // between.
    void SetPedestals(std::array<std::int16_t, 5> figurines) {
        for (int p = 0; p < 5; ++p)
            if (figurines[p] != E)
                world.state.setTag(Wide("node9_index" + std::to_string(p)), figurines[p]);
    }
    // Presses at height 120, 50 pixels to the right of the left edge of the pedestal's knight.
    static void PressPedestal(FigurinesScreen& screen, int pedestal) {
        screen.OnLeftDown(FigurinePedestals::KnightLeft(pedestal) + 50, 120);
    }
    // Gives an empty string for an empty hand, so that the tables can state both outcomes as plain
    // text.
    std::string Hand() const {
        const auto hand = sidebar->itemInHand();
        return hand ? Utf16ToUtf8(*hand) : "";
    }
    // Copies the five values into an array so that one comparison covers the neighbours too, not
    // just the pedestal that was pressed.
    static std::array<std::int16_t, 5> Pedestals(const FigurinesScreen& screen) {
        std::array<std::int16_t, 5> out{};
        for (int p = 0; p < 5; ++p) out[p] = screen.Pedestals().At(p);
        return out;
    }

    PictureWorld world;
    std::unique_ptr<Sidebar> sidebar;
};

TEST_F(FigurinesScreenTest, APressOnAPedestalPlacesSwapsPicksUpOrRefuses) {
    struct Case {
        const char* what;
        std::array<std::int16_t, 5> before;
        const char* held;  // empty: nothing in the hand
        std::array<std::int16_t, 5> after;
        const char* handAfter;
        // itemsPanel expects the sidebar to have turned to panel 2, which the table asks for when
        // a figurine comes off a pedestal into the hand. miss expects the refusal sound.
        bool itemsPanel, miss;
    };
    // In the second case pedestal 2 holds 4, which is figurine5. Pressing it with FIGURINE3 leaves
    // 2 there and figurine5 in the hand. The capitals check that the item's name is matched
    // whatever its case.
    const Case cases[] = {
        {"onto an empty pedestal", {E, E, E, E, E}, "figurine3", {E, E, 2, E, E}, "", false, false},
        {"onto an occupied pedestal",
         {E, E, 4, E, E},
         "FIGURINE3",
         {E, E, 2, E, E},
         "figurine5",
         true,
         false},
        {"with an empty hand", {E, E, 4, E, E}, "", {E, E, E, E, E}, "figurine5", true, false},
        {"an empty pedestal, empty hand", {E, E, E, E, E}, "", {E, E, E, E, E}, "", false, false},
        {"an item that is no figurine",
         {E, E, 4, E, E},
         "hammer",
         {E, E, 4, E, E},
         "hammer",
         false,
         true},
    };
    for (const Case& c : cases) {
        // One world serves all the cases, so tags, items and panel go back to a known start.
        // Without this, a figurine placed by one case would still be on its pedestal in the next.
        world.state.clearAll();
        sidebar->clearItems();
        sidebar->panel = 0;
        // Lets the sounds of the previous case leave their channels, so that SoundsPlaying below
        // reports this press alone.
        world.sounds->Update(0);
        world.sounds->Update(0);
        SetPedestals(c.before);
        if (*c.held) Hold(c.held);
        FigurinesScreen screen;
        PressPedestal(screen, 2);
        EXPECT_EQ(Pedestals(screen), c.after) << c.what;
        EXPECT_EQ(Hand(), c.handAfter) << c.what;
        EXPECT_EQ(sidebar->panel, c.itemsPanel ? 2 : 0) << c.what;
        // Whatever is in the hand still counts as carried, so its tag must be 0. That holds for a
        // figurine just picked up as well as for the refused hammer.
        if (*c.handAfter) {
            EXPECT_EQ(world.state.getTag(Wide(std::string("item_") + c.handAfter)), 0) << c.what;
        }
        // True for the two cases that put figurine3 down. Its tag must then be -1. The item count
        // is 0 on the empty pedestal and 1 after the swap, because the held figurine5 still counts
        // among the sidebar's items.
        const bool placed = *c.held && !c.miss;
        if (placed) {
            EXPECT_EQ(world.state.getTag(u"item_figurine3"), -1) << c.what;
            EXPECT_TRUE(sidebar->items().size() == (*c.handAfter ? 1u : 0u)) << c.what;
        }
        EXPECT_EQ(world.SoundsPlaying(), c.miss ? Commands{"sounds\\miss.wav"} : Commands{})
            << c.what;
    }
}

// Runs the same press with the items panel already open, where the press must still reach the
// pedestal. A figurine is placed without a sound; the hammer leaves the pedestal empty and sounds
// the miss.
TEST_F(FigurinesScreenTest, WithTheItemsShowingOnlyARefusedItemSoundsAMiss) {
    struct Case {
        const char* held;
        std::int16_t pedestalAfter;
        Commands sounds;
    };
    const Case cases[] = {
        {"figurine3", 2, {}},
        {"hammer", E, {"sounds\\miss.wav"}},
    };
    for (const Case& c : cases) {
        world.state.clearAll();
        sidebar->clearItems();
        world.sounds->Update(0);
        world.sounds->Update(0);
        Hold(c.held);
        FigurinesScreen screen;
        g_currentScreen = &screen;  // the items panel answers only in an inventory scene
        sidebar->panel = 2;
        // Starts from 5 so that the 0 expected below proves that the press reset the timer.
        screen.idleTime = 5;
        PressPedestal(screen, 2);
        // The screen is a local of this loop, so the global must let go of it before the iteration
        // ends.
        g_currentScreen = nullptr;
        EXPECT_EQ(screen.Pedestals().At(2), c.pedestalAfter) << c.held;
        EXPECT_EQ(screen.idleTime, 0) << c.held;
        EXPECT_EQ(world.SoundsPlaying(), c.sounds) << c.held;
    }
}

TEST_F(FigurinesScreenTest, TheLastCorrectFigurineSolvesAtOnce) {
    // The puzzle is solved when pedestal p holds figurine p. Four are right already, and
    // figurine5, value 4, belongs on pedestal 4, so a single press completes the row.
    SetPedestals({0, 1, 2, 3, E});
    Hold("figurine5");
    // An item with no part in the puzzle, to show that solving takes away the figurine and nothing
    // else.
    Carry("rope");
    FigurinesScreen screen;
    EXPECT_TRUE(screen.solveEnabled);
    EXPECT_EQ(screen.kind, Screen::kInventoryScene);
    PressPedestal(screen, 4);
    EXPECT_TRUE(screen.Pedestals().IsSolved());
    EXPECT_FALSE(screen.solveEnabled);
    EXPECT_EQ(world.Queued(), (Commands{"fade in green_letter", "storybox green_chimney",
                                        "tag node9_solved", "update"}));
    EXPECT_EQ(world.SoundsPlaying(), Commands{"sounds\\puzzle_solved.wav"});
    EXPECT_EQ(Hand(), "");
    ASSERT_EQ(sidebar->items().size(), 1u);  // the rope stays

    PressPedestal(screen, 0);  // solved: the figurines stay
    EXPECT_EQ(Hand(), "");
    EXPECT_TRUE(screen.Pedestals().IsSolved());
}

TEST_F(FigurinesScreenTest, SkipUsesEveryFigurineAndASolvedVisitOffersNoSkip) {
    // Spreads the figurines over a pedestal, the sidebar and the hand, since the skip has to clear
    // all three places.
    SetPedestals({E, 0, E, E, E});
    for (const char* item : {"figurine2", "figurine3", "figurine4", "figurine5"}) Carry(item);
    Hold("figurine1");
    {
        FigurinesScreen screen;
        screen.Action(u"solve", {}, {});
        EXPECT_TRUE(screen.Pedestals().IsSolved());
        EXPECT_TRUE(sidebar->items().empty());
        EXPECT_EQ(Hand(), "");
    }
    // A second visit. The test itself runs no queued command in between, so this screen must
    // recognise the solution from what the first one left in the state.
    EXPECT_FALSE(FigurinesScreen().solveEnabled);
}

// The profile is also saved while the scene is showing (when the game is closed): the
// pedestals' tags must match the inventory at every moment, or a figurine is lost or doubled.
TEST_F(FigurinesScreenTest, ThePedestalTagsFollowEveryPressWhileTheSceneShows) {
    Hold("figurine2");
    FigurinesScreen screen;
    PressPedestal(screen, 3);
    EXPECT_EQ(world.state.getTag(u"node9_index3"), 1);
    EXPECT_EQ(world.state.getTag(u"item_figurine2"), -1);
    PressPedestal(screen, 3);
    EXPECT_EQ(world.state.getTag(u"node9_index3"), -1);
    EXPECT_EQ(world.state.getTag(u"item_figurine2"), 0);
    // figurine2 is back in the hand here and the other four were not carried at all. The skip must
    // still write value p to the tag of pedestal p.
    screen.Action(u"solve", {}, {});
    for (int p = 0; p < 5; ++p)
        EXPECT_EQ(world.state.getTag(Wide("node9_index" + std::to_string(p))), p) << p;
}

TEST_F(FigurinesScreenTest, PlacedFigurinesStayAcrossVisits) {
    Hold("figurine2");
    {
        FigurinesScreen screen;
        PressPedestal(screen, 3);
    }
    EXPECT_EQ(world.state.getTag(u"node9_index3"), 1);
    // A pedestal that was not touched reads -1, the same value as one that was emptied.
    EXPECT_EQ(world.state.getTag(u"node9_index0"), -1);
    // Built after the first screen is gone, so the tags are its one source for the pedestals. The
    // figurine must come back as 1 on pedestal 3.
    FigurinesScreen again;
    nlohmann::json dump;
    again.AddStateJson(dump);
    EXPECT_EQ(dump["pedestals"], nlohmann::json::parse("[-1, -1, -1, 1, -1]"));
    PressPedestal(again, 3);  // picked up again: the pedestal's tag goes when the scene is left
    EXPECT_EQ(Hand(), "figurine2");
}

}  // namespace
