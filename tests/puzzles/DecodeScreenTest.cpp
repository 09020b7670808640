// The decode screen: the message by node, slots that can always be chosen, dragging letters
// onto slots, clearing them, hints and the way out when the cryptogram is solved.
#include <gtest/gtest.h>

#include "PuzzleWorld.h"
#include "files/TextEncoding.h"
#include "platform/Random.h"
#include "puzzles/DecodeLayout.h"
#include "puzzles/DecodeScreen.h"

namespace {

// Holds 19 different small letters, ten common and nine others, so nodes 9 and 12 both end with 19
// slots. It mixes both kinds of line end and has a blank line.
constexpr char16_t kMessage[] =
    u"The old keeper hid the key\r\nbeneath the third stone of the quay.\n\nFind it by night.";

// Must exist before the screen, which reads the node, chooses the message and draws its letters
// when it is constructed; tags, states, objects and seed are therefore set here.
struct DecodeWorld : PuzzleWorld {
    DecodeWorld(int node, const PuzzleWorld::Files& contents) : PuzzleWorld(contents) {
        state.setTag(u"current_node", node);
        state.setState(u"decode_location", u"n1_harbour");
        scene.name = WStringView(u"scenes\\decode_puzzle.hm2");
        AddObject(u"letter.png");
        AddObject(u"symbol.png");
        SeedRandom(3);
    }
    // The node is part of the file name, so a world finds its message only when both are given the
    // same number. Being static, it can fill a table of cases before there is a world.
    static PuzzleWorld::Files MessageFile(int node, WStringView text) {
        return {
            {"scenes\\decode\\decode" + std::to_string(node) + ".txt", EncodeUtf16TextFile(text)}};
    }
};

// Picks up a tile 5 pixels inside its corner and lets go at the given point. No move is needed in
// between, as the place of the release alone decides. The letter is no longer held afterwards,
// wherever it was dropped.
void Drag(DecodeScreen& screen, char16_t capital, int toX, int toY) {
    const int letter = capital - u'A';
    screen.OnLeftDown(LetterLeft(letter) + 5, kLetterTop + 5);
    EXPECT_EQ(screen.draggedLetter(), capital);
    screen.OnLeftUp(toX, toY);
    EXPECT_EQ(screen.draggedLetter(), 0);
}

void DragToSlot(DecodeScreen& screen, char16_t capital, int slot) {
    Drag(screen, capital, SlotLeft(screen.cryptogram().slotCount(), slot) + 10, kSlotTop + 10);
}

// Whatever the node and message, the puzzle can be played or is over by the first frame.
TEST(DecodeScreen, EveryNodeAndMessageGivesASolvableOrSolvedPuzzleAtOnce) {
    const struct {
        const char* name;
        int node;
        PuzzleWorld::Files files;
        int slots;
    } cases[] = {
        {"node 1", 1, DecodeWorld::MessageFile(1, kMessage), 6},
        {"node 5", 5, DecodeWorld::MessageFile(5, kMessage), 14},
        {"node 9", 9, DecodeWorld::MessageFile(9, kMessage), 19},
        {"node 12", 12, DecodeWorld::MessageFile(12, kMessage), 19},
        {"empty message", 2, DecodeWorld::MessageFile(2, u""), 0},
        {"no letters", 2, DecodeWorld::MessageFile(2, u"1861 - 1865\n\n"), 0},
        {"missing file", 3, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DecodeWorld world(c.node, c.files);
        DecodeScreen screen;
        // One frame is enough: a puzzle with no slots has to be on its way out by now, since the
        // player could do nothing to solve it.
        screen.Update(0.02f);
        EXPECT_EQ(screen.cryptogram().slotCount(), c.slots);
        EXPECT_EQ(screen.cryptogram().IsSolved(), c.slots == 0);
        if (c.slots == 0) {
            ASSERT_FALSE(world.Queued().empty());
            // Only the first and last scripts are compared, because those between depend on the
            // node.
            EXPECT_EQ(world.Queued().front(), "wait .5");
            EXPECT_EQ(world.Queued().back(), "fade in");
        } else {
            EXPECT_TRUE(world.Queued().empty());
        }
        GameState::Value last;
        ASSERT_TRUE(world.state.getState(u"last_location", &last));
        // The name of the scene without its folder and extension. It is set for solved puzzles
        // too, whose own scripts are still waiting in the queue.
        EXPECT_EQ(last.view(), u"decode_puzzle");
    }
}

TEST(DecodeScreen, DraggedLettersLandOnSlotsAndARightPressClearsOne) {
    DecodeWorld world(1, DecodeWorld::MessageFile(1, kMessage));
    DecodeScreen screen;
    screen.OnLeftDown(100, 100);  // no letter tile there
    EXPECT_EQ(screen.draggedLetter(), 0);

    DragToSlot(screen, u'Q', 2);
    EXPECT_EQ(screen.cryptogram().slots()[2].guess, u'Q');
    EXPECT_TRUE(screen.cryptogram().revealing());
    // The letter tiles are not used up, and a slot takes a letter whether it is right or wrong.
    DragToSlot(screen, u'Q', 3);  // the same letter on two slots
    EXPECT_EQ(screen.cryptogram().slots()[3].guess, u'Q');
    DragToSlot(screen, u'W', 2);  // a new letter replaces the old one
    EXPECT_EQ(screen.cryptogram().slots()[2].guess, u'W');

    // The height 300 is well above the slots, so the letter is let go without changing a guess.
    Drag(screen, u'E', 700, 300);  // outside every slot
    for (const CipherSlot& slot : screen.cryptogram().slots()) EXPECT_NE(slot.guess, u'E');

    // The last pixel of slot 3 at its lower right, 39 and 24 in from the corner. One pixel further
    // right is the gap, where a press must clear nothing.
    const int x = SlotLeft(6, 3) + 39, y = kSlotTop + 24;
    screen.OnRightDown(x + 1, y);  // beside the slot
    EXPECT_EQ(screen.cryptogram().slots()[3].guess, u'Q');
    screen.OnRightDown(x, y);
    EXPECT_EQ(screen.cryptogram().slots()[3].guess, 0);
    EXPECT_TRUE(world.Queued().empty());
}

TEST(DecodeScreen, HintsPointAtAWrongSlotAndCostAHint) {
    DecodeWorld world(1, DecodeWorld::MessageFile(1, kMessage));
    DecodeScreen screen;
    // Every slot is still empty, so there is surely one for the hint to point at.
    screen.Action(u"hint", u"", u"");
    EXPECT_FLOAT_EQ(screen.hintFlash(), 3.0f);
    // The price is paid through a queued script and not by changing the tag directly.
    EXPECT_EQ(world.Queued(), std::vector<std::string>{"tag hint_count -1"});
    screen.Update(1.0f);
    // The blink counts down in seconds, 3 - 1 = 2.
    EXPECT_FLOAT_EQ(screen.hintFlash(), 2.0f);
    screen.OnLeftDown(LetterLeft(0), kLetterTop);  // picking up a letter ends the blink
    EXPECT_EQ(screen.hintFlash(), 0);
    screen.OnLeftUp(0, 0);
}

TEST(DecodeScreen, TheSolvedPuzzleLeadsBackToItsLocationOrTheMap) {
    // A node with a letter first notes its place, sets the clue and shows the letter in a box.
    // Node 7 goes straight from the wait to the fade.
    const struct {
        const char* name;
        int node;
        bool locationDone;
        std::vector<std::string> scripts;
    } cases[] = {
        {"node 1, back",
         1,
         false,
         {"wait .5", "state last_location node1", "tag clue1861_wwletter1", "buttonbox 9 wwletter1",
          "fade out", "scene n1_harbour", "fade in"}},
        {"node 4, location done",
         4,
         true,
         {"wait .5", "state last_location node4", "tag clue1864_wwletter5", "buttonbox 9 wwletter5",
          "fade out", "scene map", "fade in"}},
        {"node 7 has no letter", 7, false, {"wait .5", "fade out", "scene n1_harbour", "fade in"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DecodeWorld world(c.node, DecodeWorld::MessageFile(c.node, kMessage));
        // The tag is the location's name with "_done" added, and it turns the way back into a way
        // to the map.
        if (c.locationDone) world.state.setTag(u"n1_harbour_done", 1);
        DecodeScreen screen;
        const auto& slots = screen.cryptogram().slots();
        for (int i = 0; i < screen.cryptogram().slotCount(); ++i) {
            // Asked before each letter, so the way out may start only with the last slot and not
            // with a part of the solution.
            EXPECT_TRUE(world.Queued().empty());
            DragToSlot(screen, static_cast<char16_t>(slots[i].plain - 32), i);
        }
        EXPECT_TRUE(screen.cryptogram().IsSolved());
        // No Update has run since the last drop, so the drop itself queues the scripts, before
        // that letter is fully revealed.
        EXPECT_EQ(world.Queued(), c.scripts);
    }
}

}  // namespace
