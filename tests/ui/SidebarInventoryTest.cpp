// The sidebar's inventory and documents: what the box verbs add, using, taking, dropping and
// combining items, the dimmed items outside inventory scenes, the buttons and the rebuild from
// the tags.
#include <algorithm>

#include "SidebarWorld.h"

namespace {

using SidebarInventoryTest = SidebarWorld;

// The alpha of the picture drawn with its top-left corner at the point; -1 when none was.
int DrawnAlphaAt(const RecordingRenderDevice& device, float x, float y) {
    // The calls are searched in drawing order and the first match wins. The top-left corner is
    // taken as the vertex with the smallest x + y, which holds for upright pictures, and the
    // position is compared exactly, so it must be given in the whole pixels the sidebar draws at.
    for (const RecordedCall* call : device.CallsOf(RecordedCallKind::DrawTriangles)) {
        const auto left = std::min_element(
            call->vertices.begin(), call->vertices.end(),
            [](const Vertex& a, const Vertex& b) { return a.x + a.y < b.x + b.y; });
        if (left != call->vertices.end() && left->x == x && left->y == y) return left->color.a;
    }
    return -1;
}

TEST_F(SidebarInventoryTest, ClueboxAddsItsItemOnceAndNoaddAddsNothing) {
    for (const char16_t* script : {u"cluebox gem6 noadd", u"cluebox shard", u"cluebox shard"}) {
        queue.enqueueScript(script, nullptr);
        Frames(2);
        ASSERT_EQ(CurrentNumber(), 8) << Utf16ToUtf8(script);
        boxes->closeBox();
        Frames(2);
    }
    // Three boxes leave one entry: noadd kept gem6 out, and the second shard found the first
    // already there.
    EXPECT_EQ(Names(sidebar->items()), "shard");
    queue.enqueueScript(u"letterbox map, killbox, letterbox map, killbox", nullptr);
    Frames(12);
    EXPECT_EQ(Names(sidebar->documents()), "map");
    EXPECT_EQ(Utf16ToUtf8(sidebar->documents()[0]->title), "Old map");
}

// The lamp ends up with its own name as its title, unlike the rope and the hammer.
TEST_F(SidebarInventoryTest, TitlesComeFromTheTablesWithTheirOverrides) {
    const std::pair<const char16_t*, const char*> items[] = {
        {u"rope", "Coil of rope"}, {u"hammer", "Hammer"}, {u"lamp", "lamp"}};
    for (const auto& [name, title] : items) sidebar->addItem(name);
    for (std::size_t i = 0; i < std::size(items); ++i)
        EXPECT_EQ(Utf16ToUtf8(sidebar->items()[i]->title), items[i].second);
    sidebar->addDocument(u"letter");
    EXPECT_EQ(Utf16ToUtf8(sidebar->documents()[0]->title), "Sealed letter");
    EXPECT_EQ(sidebar->items()[0]->picture->imageWidth, 48) << "inventory\\rope_48.png";
}

TEST_F(SidebarInventoryTest, UseThisTakesTheHeldItemOutOfTagsInventoryAndHand) {
    // A tag value of 0 means the item is owned and -1 that it has been used up. The rebuild turns
    // the two tags into inventory entries.
    state.setTag(u"item_hammer", 0);
    state.setTag(u"item_rope", 0);
    sidebar->rebuildFromTags();
    InInventoryScene();
    // The name is given in capitals to show that the inventory is searched without regard to case.
    sidebar->takeItem(u"HAMMER");
    ASSERT_EQ(Hand(), "hammer");
    EXPECT_TRUE(EventQueue::evaluateCondition(u"use hammer"));
    queue.enqueueScript(u"use this", nullptr);
    Frames(1);
    EXPECT_EQ(state.getTag(u"item_hammer"), -1);
    EXPECT_EQ(Names(sidebar->items()), "rope");
    EXPECT_EQ(Hand(), "");
    EXPECT_FALSE(EventQueue::evaluateCondition(u"use hammer"));
    // With an empty hand "this" is a name like any other.
    state.setTag(u"item_this", 0);
    sidebar->useItem(u"this");
    EXPECT_EQ(state.getTag(u"item_this"), -1);
}

TEST_F(SidebarInventoryTest, TheHandTakesGivesBackAndMissesOnTheScene) {
    sidebar->addItem(u"rope");
    sidebar->addItem(u"hammer");
    InInventoryScene();
    ClickItem(1);
    EXPECT_EQ(Hand(), "hammer");
    ClickItem(1);
    EXPECT_EQ(Hand(), "") << "the same item again puts it back";
    ClickItem(0);
    sidebar->mouseDown(500, 300);
    EXPECT_EQ(Hand(), "rope") << "a press on the scene keeps it";
    // The one sound is that of the press on the scene; taking an item and putting it back are
    // silent.
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"sounds\\miss.wav"});
    // The scene's name alone changes the sound of a miss here.
    scene.name.assign(u"scenes\\green_puzzle.hm2");
    sidebar->mouseDown(500, 300);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"sounds\\chess.wav"});
    // This is within the sidebar's width but well below the items, so it counts as a press on the
    // sidebar and not as a miss on the scene.
    sidebar->mouseDown(150, 500);
    EXPECT_EQ(Hand(), "") << "a press on the sidebar off the items puts it back";
    ClickItem(0);
    sidebar->dropItem();
    EXPECT_EQ(Hand(), "");
}

TEST_F(SidebarInventoryTest, CombiningQueuesTheTableScriptInEitherOrder) {
    const char* script = "use geode, use hammer, tag item_shard, sounda shard, cluebox shard";
    const std::pair<int, int> orders[] = {{0, 1}, {1, 0}};
    for (const auto& [held, clicked] : orders) {
        // Each round starts from a fresh inventory and ends with an empty queue, or the second
        // order would be compared with what the first one left. No frames run in between, so the
        // script is only queued and uses up neither item.
        sidebar->clearItems();
        sidebar->addItem(u"hammer");
        sidebar->addItem(u"geode");
        InInventoryScene();
        ClickItem(held);
        ClickItem(clicked);
        EXPECT_EQ(PendingScript(), script) << held << " then " << clicked;
        queue.clearQueue();
    }
}

TEST_F(SidebarInventoryTest, TheInkwellAndCorkEmptyTheHandAndFollowThePuzzleState) {
    const std::pair<int, const char16_t*> cases[] = {
        {2,
         u"use inkwell, use cork, sounda squeak, (!tag node6_birdcall), storybox garden_birdcall, "
         u"(1), "
         u"show flying, show birds_nest.png, hide birds_nest_bird, play flying, tag "
         u"node6_puzzlestate 3, "
         u"update, storybox garden_callworked"},
        {1, u"sounda squeak, storybox garden_birdcall, tag node6_birdcall"},
    };
    for (const auto& [puzzleState, script] : cases) {
        state.setTag(u"node6_puzzlestate", puzzleState);
        sidebar->clearItems();
        sidebar->addItem(u"cork");
        sidebar->addItem(u"inkwell");
        InInventoryScene();
        ClickItem(0);
        ClickItem(1);
        // The hand is empty at once, before the queued script has run, unlike a failed
        // combination, which leaves the item in the hand.
        EXPECT_EQ(Hand(), "");
        EXPECT_EQ(PendingScript(), Queued(script));
        queue.clearQueue();
    }
}

TEST_F(SidebarInventoryTest, ItemsThatDoNotCombineMissAndExplainOnlyTheFirstTime) {
    sidebar->addItem(u"rope");
    sidebar->addItem(u"knife");
    InInventoryScene();
    for (int round = 0; round < 2; ++round) {
        ClickItem(0);
        ClickItem(1);
        EXPECT_EQ(TakeSounds(), std::vector<std::string>{"sounds\\miss.wav"}) << round;
        EXPECT_EQ(Hand(), "rope") << "the held item stays in the hand";
        // Without this the second round's click on the rope would put it back instead of taking
        // it.
        sidebar->dropItem();
    }
    EXPECT_EQ(state.getTag(u"tutorial_nocombine"), 0);
    // Both rounds have passed and the queue holds a single explanation, because the first one set
    // the tag checked above.
    EXPECT_EQ(PendingScript(), "buttonbox 11 tutorial_nocombine");
}

TEST_F(SidebarInventoryTest, OutsideInventoryScenesItemsAreDimmedAndCannotBeTaken) {
    sidebar->addItem(u"rope");
    sidebar->addItem(u"hammer");
    sidebar->panel = kItemsPanel;
    const std::pair<std::int16_t, int> kinds[] = {
        {Screen::kPlain, 128}, {Screen::kHiddenObjectLevel, 128}, {Screen::kInventoryScene, 255}};
    for (const auto& [kind, alpha] : kinds) {
        screen.kind = kind;
        device.ClearCalls();
        sidebar->draw();
        // This is the second place, the hammer's; the first is at 34, 190. Items are drawn at half
        // alpha except in an inventory scene.
        EXPECT_EQ(DrawnAlphaAt(device, 98, 190), alpha) << kind;
    }
    screen.kind = Screen::kPlain;
    ClickItem(0);
    EXPECT_EQ(Hand(), "");
    screen.kind = Screen::kInventoryScene;
    ClickItem(0);
    device.ClearCalls();
    g_app.mouseX = 400, g_app.mouseY = 300;
    sidebar->draw();
    EXPECT_EQ(DrawnAlphaAt(device, 34, 190), 64) << "the held item, in its place";
    // The 48-pixel picture is centred on the pointer: 400 - 24 = 376 and 300 - 24 = 276. Its place
    // in the panel keeps a copy at a quarter alpha.
    EXPECT_EQ(DrawnAlphaAt(device, 376, 276), 255) << "the held item, at the pointer";
}

TEST_F(SidebarInventoryTest, TheSkipButtonNeedsTheSolveAndNoDocumentsPanel) {
    WritePicture("scenes\\sidebar\\skip.jpg", 119, 42, [](int, int) { return 0xFF202020u; });
    // The sidebar is made again because the skip picture did not exist when SetUp made the first
    // one.
    sidebar = std::make_unique<Sidebar>();
    struct Case {
        bool solveEnabled;
        std::int16_t panel;
        bool offered;
    };
    for (const Case& c : {Case{true, kListPanel, true}, Case{true, kItemsPanel, true},
                          Case{true, kDocumentsPanel, false}, Case{false, kListPanel, false}}) {
        screen.solveEnabled = c.solveEnabled;
        sidebar->panel = c.panel;
        device.ClearCalls();
        sidebar->draw();
        // Drawing and pressing must agree: the button is found at 31, 420 exactly when the press
        // at 90, 440, inside its 119 by 42 picture, queues the action.
        EXPECT_EQ(DrawnAlphaAt(device, 31, 420) != -1, c.offered)
            << c.panel << " " << c.solveEnabled;
        sidebar->mouseDown(90, 440);
        EXPECT_EQ(PendingScript(), c.offered ? "action solve" : "")
            << c.panel << " " << c.solveEnabled;
        queue.clearQueue();
    }
}

TEST_F(SidebarInventoryTest, ButtonsSwitchPanelsOpenTheMenuAndCloseThePrompt) {
    HiddenItem item;
    state.setTag(u"hint_count", 5);
    const struct {
        int x, y;
        std::int16_t panel;
        const char* script;
        // The panel carries over from row to row, so the last two rows expect the list panel that
        // the third one opened. The prompt is opened anew for each press; the list button is the
        // only one of the four that leaves it open.
        bool promptStays;
    } presses[] = {
        {45, 82, kDocumentsPanel, "", false},         // documents
        {134, 84, kItemsPanel, "", false},            // items
        {90, 48, kListPanel, "", true},               // list
        {90, 558, kListPanel, "buttonbox 6", false},  // menu
        {21, 57, kListPanel, "", true},  // the documents button's edge: outside its hit area
    };
    for (const auto& press : presses) {
        sidebar->RequestHint(item, 300);
        sidebar->mouseDown(press.x, press.y);
        EXPECT_EQ(sidebar->panel, press.panel) << press.x << "," << press.y;
        EXPECT_EQ(PendingScript(), press.script) << press.x << "," << press.y;
        EXPECT_EQ(sidebar->hints().promptY() != 0, press.promptStays) << press.x << "," << press.y;
        queue.clearQueue();
        sidebar->CloseHintPrompt();
    }
    // While a hint highlight shows, the panel buttons do nothing.
    item.hintLevel = 1;
    sidebar->RequestHint(item, 300);
    sidebar->mouseDown(45, 82);
    EXPECT_EQ(sidebar->panel, kListPanel);
}

TEST_F(SidebarInventoryTest, HoveringAButtonPlaysOnceAndNothingMovesWhileABoxIsUp) {
    g_app.mouseX = 90, g_app.mouseY = 48;
    sidebar->update(0.02f);
    sidebar->update(0.02f);
    EXPECT_EQ(sidebar->hoveredButton(), kListButton);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"sounds\\mouseover.wav"});
    boxes->openBox(11, u"tutorial_nocombine");
    // The pointer is now over the menu button, but the hover stays on the list button until the
    // box has closed and the sidebar is updated again.
    g_app.mouseX = 90, g_app.mouseY = 558;
    sidebar->update(0.02f);
    EXPECT_EQ(sidebar->hoveredButton(), kListButton);
    boxes->closeBox();
    Frames(2);
    sidebar->update(0.02f);
    EXPECT_EQ(sidebar->hoveredButton(), kMenuButton);
}

TEST_F(SidebarInventoryTest, ADocumentTitleOpensTheLetterBox) {
    sidebar->addDocument(u"map");
    sidebar->addDocument(u"letter");
    sidebar->panel = kDocumentsPanel;
    // Only the title's own width can be pressed, not the whole row.
    sidebar->mouseDown(27, 195);  // left of the centred title "Old map"
    EXPECT_FALSE(boxes->isActive());
    const TextExtent first = gui->Services().text.MeasureTextIn(6, u"Old map");
    // Titles are stacked from 190 downwards, each as high as its text, so two pixels past the
    // first one's height lands on the second title, the letter.
    sidebar->mouseDown(90, 190 + first.height + 2);
    EXPECT_EQ(CurrentNumber(), 15);
}

TEST_F(SidebarInventoryTest, RebuildingPutsDocumentsByNumberThenItemsInTagOrder) {
    for (const char16_t* tag :
         {u"doc2_letter", u"item_rope", u"doc1_map", u"doc11_deed", u"hint_count"})
        state.setTag(tag, 0);
    sidebar->addItem(u"hammer");
    sidebar->takeItem(u"hammer");
    sidebar->rebuildFromTags();
    // The documents follow the number in the tag, not its spelling, which would put doc11 before
    // doc2. The hammer had no tag, so the rebuild drops it from the inventory and from the hand,
    // and hint_count adds nothing.
    EXPECT_EQ(Names(sidebar->documents()), "map letter deed");
    EXPECT_EQ(Names(sidebar->items()), "rope");
    EXPECT_EQ(Hand(), "");
    // Clearing the game state empties both lists through the same rebuild.
    state.setClearedHandler([this] { sidebar->rebuildFromTags(); });
    state.clearAll();
    EXPECT_EQ(Names(sidebar->documents()) + Names(sidebar->items()), "");
}

}  // namespace
