// The box manager and the button box: opening by number, the fade in and out, the notice that
// completes the command that opened a box, one box suspended under another, the pause panel.
#include "BoxWorld.h"
#include "scene/Object2D.h"

namespace {

using BoxManagerTest = BoxWorld;

TEST_F(BoxManagerTest, ButtonBoxCompletesItsCommandOnlyAfterFadingOut) {
    queue.enqueueScript(u"buttonbox 9 level_done, probe", nullptr);
    Frames(1, 0.0f);
    ASSERT_EQ(CurrentNumber(), 9);
    EXPECT_EQ(Utf16ToUtf8(boxes->current()->text), "Well done");
    EXPECT_EQ(boxes->current()->buttonCount, 1);
    // Clicks and Enter during the first quarter second do nothing.
    Frames(12);  // 0.24 s
    EXPECT_LT(boxes->current()->opacity, 255.0f);
    boxes->keyChar(13);
    const HitRect ok = boxes->current()->buttonRects[0];
    boxes->mouseDown(ok.left + 1, ok.top + 1);
    EXPECT_FALSE(boxes->closeRequested());
    Frames(1);
    EXPECT_EQ(boxes->current()->opacity, 255.0f);
    boxes->keyChar(13);
    EXPECT_TRUE(boxes->closeRequested());
    Frames(12);
    EXPECT_EQ(Running(), "buttonbox 9") << "still fading out";
    Frames(2);
    EXPECT_EQ(CurrentNumber(), -1);
    EXPECT_FALSE(boxes->isActive());
    EXPECT_EQ(Running(), "probe ");
}

TEST_F(BoxManagerTest, KeyMissingFromTheTableShowsTheNotFoundText) {
    boxes->openBox(10, u"no_such_key");
    EXPECT_EQ(Utf16ToUtf8(boxes->current()->text), "Interface Text Not Found");
    boxes->openBox(11);  // no key at all: no text
    EXPECT_TRUE(boxes->current()->text.empty());
}

TEST_F(BoxManagerTest, MenuOverAClueBoxSuspendsItAndGivesItBack) {
    queue.enqueueScript(u"cluebox key, probe", nullptr);
    Frames(20);
    ASSERT_EQ(CurrentNumber(), 8);
    boxes->openBox(6);
    EXPECT_EQ(SuspendedNumber(), 8);
    EXPECT_FALSE(boxes->suspended()->active);
    Frames(20);
    boxes->current()->secondButton();  // resume
    Frames(20);
    ASSERT_EQ(CurrentNumber(), 8);
    EXPECT_TRUE(boxes->current()->active);
    EXPECT_EQ(Running(), "cluebox key") << "closing the menu sent \"buttonbox\", not \"cluebox\"";
    boxes->keyChar(13);
    Frames(20);
    EXPECT_EQ(Running(), "probe ");
}

TEST_F(BoxManagerTest, KillboxClosesWithoutAFadeAndStillNotifies) {
    queue.enqueueScript(u"buttonbox 11 level_done", nullptr);
    Frames(20);
    queue.enqueueScript(u"killbox", nullptr);  // a second script: it waits behind the box
    EXPECT_EQ(Running(), "buttonbox 11");
    boxes->closeBox();
    EXPECT_EQ(boxes->current()->opacity, 0.0f);
    Frames(1);
    EXPECT_EQ(CurrentNumber(), -1);
    EXPECT_NE(Running(), "buttonbox 11");
}

// A box that goes without closing (replaced, or a suspended box dropped by a third box) sends its
// notice: before, the command that opened it waited for ever and every later script behind it.
TEST_F(BoxManagerTest, BoxDestroyedWithoutClosingStillCompletesItsCommand) {
    queue.enqueueScript(u"buttonbox 9 level_done, probe", nullptr);
    Frames(30);
    EXPECT_EQ(Running(), "buttonbox 9") << "the queue waits while the box is up";
    boxes->openBox(12, u"timeout", true);
    EXPECT_EQ(CurrentNumber(), 12);
    EXPECT_EQ(SuspendedNumber(), -1);
    Frames(1);
    EXPECT_EQ(Running(), "probe ");

    queue.clearQueue();
    queue.enqueueScript(u"cluebox key, probe", nullptr);
    Frames(2);
    boxes->openBox(6);  // the clue box is suspended under the menu...
    boxes->openBox(5);  // ...and dropped when the options come over the menu
    EXPECT_EQ(SuspendedNumber(), 6);
    Frames(1);
    EXPECT_EQ(Running(), "probe ");
}

TEST_F(BoxManagerTest, ButtonBoxesPlaceTheirPanelAndButtons) {
    struct Case {
        int number;
        bool sidebar;
        int panelX;
        std::vector<int> buttonLefts;
    };
    // The panel is 400 wide, a button 100: one button sits at 150 inside the panel; two move
    // 65 pixels either way from there.
    const Case cases[] = {
        {9, false, 200, {350}},      {9, true, 292, {442}}, {0, false, 200, {285, 415}},
        {13, true, 292, {377, 507}}, {20, false, 200, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        std::unique_ptr<Object2D> sidebar;
        Scene other;
        other.name.assign(u"scenes\\level.hm2");
        if (c.sidebar) {
            auto object = std::make_unique<Object2D>();
            object->name.assign(u"interface\\sidebar.png");
            other.objects->Append(std::move(object));
        }
        g_currentScene = &other;
        boxes->openBox(c.number, u"level_done", true);
        const Box& box = *boxes->current();
        EXPECT_EQ(box.background->position.x, float(c.panelX));
        EXPECT_EQ(box.background->position.y, 180.0f);
        ASSERT_EQ(box.buttonCount, int(c.buttonLefts.size()));
        for (std::size_t i = 0; i < c.buttonLefts.size(); ++i) {
            EXPECT_EQ(box.buttonRects[i].left, c.buttonLefts[i]);
            EXPECT_EQ(box.buttonRects[i].top, 180 + 240 - 70);
            EXPECT_EQ(box.buttonRects[i].right, c.buttonLefts[i] + 100);
        }
        EXPECT_EQ(box.textRect.left, c.panelX + 35);
        EXPECT_EQ(box.textRect.bottom, 180 + 240 - 80);
        g_currentScene = &scene;
    }
}

TEST_F(BoxManagerTest, ButtonActionsByNumber) {
    boxes->openBox(0, u"quit");
    Frames(15);
    boxes->current()->firstButton();  // yes: quit after a fade
    ASSERT_EQ(queue.commands().size(), 2u);
    EXPECT_EQ(Utf16ToUtf8(queue.commands().back().verb), "quit");
    queue.clearQueue();
    Frames(15);

    for (const char* sceneName : {"scenes\\hall.hm2", "scenes\\node1_map.hm2"}) {
        scene.name.assign(Utf8ToUtf16(sceneName));
        boxes->openBox(12, u"timeout");
        Frames(15);
        boxes->keyChar(27);  // Escape does what ok does
        ASSERT_EQ(queue.commands().size(), 3u);
        const EventCommand& middle = *std::next(queue.commands().begin());
        EXPECT_EQ(Utf16ToUtf8(middle.verb),
                  std::string(sceneName).find("map") != std::string::npos ? "action" : "scene");
        queue.clearQueue();
        Frames(15);
    }
}

TEST_F(BoxManagerTest, PausePanelRules) {
    // None at the main menu.
    scene.name.assign(u"scenes\\mainmenu.hm2");
    boxes->showPause();
    EXPECT_EQ(boxes->pauseState(), BoxManager::kNoPause);
    EXPECT_FALSE(boxes->isActive());
    // During play it is up at once, over a box too; the first click only takes it away.
    scene.name.assign(u"scenes\\hall.hm2");
    boxes->openBox(9, u"level_done");
    Frames(15);
    boxes->showPause();
    EXPECT_EQ(boxes->pauseState(), BoxManager::kPauseShown);
    EXPECT_EQ(boxes->pauseOpacity(), 224.0f);
    const HitRect ok = boxes->current()->buttonRects[0];
    EXPECT_EQ(boxes->current()->hitTest(ok.left + 1, ok.top + 1), -1);
    boxes->mouseDown(ok.left + 1, ok.top + 1);
    EXPECT_EQ(boxes->pauseState(), BoxManager::kPauseFading);
    EXPECT_FALSE(boxes->closeRequested()) << "the click reached no box";
    Frames(23);  // 224 at 500 a second
    EXPECT_EQ(boxes->pauseState(), BoxManager::kNoPause);
    EXPECT_EQ(CurrentNumber(), 9);
    boxes->closeBox();
    Frames(1);
    EXPECT_FALSE(boxes->isActive());
    // Alone it keeps the manager active until it has faded.
    boxes->showPause();
    EXPECT_TRUE(boxes->isActive());
    boxes->keyChar(u'a');
    Frames(23);
    EXPECT_FALSE(boxes->isActive());
    // Not while the in-game menu is up, open or suspended.
    boxes->openBox(6);
    boxes->showPause();
    EXPECT_EQ(boxes->pauseState(), BoxManager::kNoPause);
    boxes->openBox(5);
    boxes->showPause();
    EXPECT_EQ(boxes->pauseState(), BoxManager::kNoPause);
}

}  // namespace
