// The menus: the name box's limits, the options' sliders and full screen choice, the players box
// adding, continuing and deleting profiles, the mode box and the in-game menu.
#include <cstdlib>

#include "BoxWorld.h"
#include "platform/AtomicFile.h"
#include "platform/Settings.h"
#include "platform/UserFolders.h"
#include "ui/MenuBox.h"
#include "ui/NameBox.h"
#include "ui/OptionsBox.h"
#include "ui/PlayersBox.h"

namespace {

// Drives the menus with typed characters and clicks and checks the results in the app globals, the
// game state, the event queue and the files on disk. The fixture adds the menu pictures and a
// window title, which selects the profile folder and the settings file. Open brings up a box and
// waits out its fade, while Type and Click feed it input. Boxes opened over a menu suspend it, so
// a test can keep its reference and use it again once the upper box has closed.
class MenuTest : public BoxWorld {
protected:
    void SetUp() override {
        BoxWorld::SetUp();
        const auto plain = [](int, int) { return 0xFF605040u; };
        for (const char* panel : {"namebox", "optionsbox", "playersbox", "menubox", "modebox"})
            WritePicture(std::string("interface\\") + panel + ".png", 360, 300, plain);
        for (const char* button :
             {"ok_disable", "done", "done_over", "new", "new_over", "new_disable", "delete",
              "delete_over", "delete_disable", "caret", "glow", "map", "map_disable"})
            WritePicture(std::string("interface\\") + button + ".png", 80, 30, plain);
        WritePicture("interface\\slider.jpg", 8, 20, plain);
        WritePicture("interface\\check.jpg", 20, 20, plain);
        g_app.windowTitle.assign(u"Menu Test");
    }
    // Resets the globals after the boxes and the Gui are gone, so that names, slots, volumes and
    // the screen choice of one test do not reach the next.
    void TearDown() override {
        BoxWorld::TearDown();
        g_app = AppGlobals{};
    }
    // Opens a box and lets it fade in.
    template <class Kind>
    Kind& Open(int number, const char16_t* key = u"") {
        boxes->openBox(number, key);
        // 0.3 s, past the quarter second of fading in during which keys and clicks are ignored.
        Frames(15);
        auto* box = dynamic_cast<Kind*>(boxes->current());
        EXPECT_NE(box, nullptr);
        return *box;
    }
    // Sends each byte as one character, so the text has to be plain ASCII.
    void Type(const std::string& text) {
        for (const char c : text) boxes->keyChar(char16_t(c));
    }
    // Sets the pointer globals besides passing the coordinates, because a box may also read the
    // pointer from there during its update, as the sliders do. The release matters too: a slider
    // applies its value then.
    void Click(const HitRect& r) {
        g_app.mouseX = float(r.left + 2), g_app.mouseY = float(r.top + 2);
        boxes->mouseDown(r.left + 2, r.top + 2);
        boxes->mouseUp(r.left + 2, r.top + 2);
    }
    bool SlotExists(int n) const {
        return std::filesystem::exists(ProfileFolder(g_app.windowTitle) /
                                       ("slot" + std::to_string(n) + ".hm2"));
    }
    // A new player through box 2 over the players box.
    void AddPlayer(PlayersBox& players, const std::string& name) {
        // The players box is only suspended under box 2, so the reference stays valid and its row
        // count can be checked afterwards.
        Click(players.buttonRects[PlayersBox::kNew]);
        Frames(15);
        ASSERT_EQ(CurrentNumber(), 2);
        Type(name);
        boxes->keyChar(13);
        // Time for box 2 to fade out and for the players box to come back and take input again.
        Frames(15);
        ASSERT_EQ(CurrentNumber(), 3);
    }
};

TEST_F(MenuTest, NameBoxKeepsWhatFitsAndRefusesAnEmptyName) {
    NameBox& box = Open<NameBox>(2);
    EXPECT_TRUE(box.buttonDisabled[0]);
    boxes->keyChar(13);
    EXPECT_FALSE(boxes->closeRequested()) << "an empty name is refused";
    Type(std::string(40, 'i'));
    // Narrow letters reach the limit of 31 characters first. The wide ones typed further down
    // reach the 220 pixels of the text rectangle before that.
    EXPECT_EQ(box.name().size(), 31u);
    EXPECT_FALSE(box.buttonDisabled[0]);
    // Character 8 is backspace and removes one letter, so 31 of them empty the name and the button
    // is disabled again.
    for (int i = 0; i < 31; ++i) boxes->keyChar(8);
    EXPECT_TRUE(box.name().empty());
    EXPECT_TRUE(box.buttonDisabled[0]);
    Type(std::string(40, 'W'));
    EXPECT_GT(box.name().size(), 5u);
    EXPECT_LT(box.name().size(), 31u) << "wider than the text rectangle";
    EXPECT_LE(gui->Services().text.MeasureTextIn(0, box.name()).width, 220);
}

TEST_F(MenuTest, EscapeDismissesBoxTwoButNeverBoxOne) {
    Open<NameBox>(1);
    boxes->keyChar(27);
    EXPECT_FALSE(boxes->closeRequested());
    Type("Anna");
    boxes->keyChar(13);
    Frames(15);
    EXPECT_EQ(Utf16ToUtf8(g_app.playerName), "Anna");
    // The first name takes slot 1 and is written to disk as the box closes, without a separate
    // save.
    EXPECT_EQ(g_app.currentSlot, 1);
    EXPECT_TRUE(SlotExists(1));
    Open<NameBox>(2);
    boxes->keyChar(27);
    Frames(15);
    EXPECT_EQ(CurrentNumber(), -1);
    EXPECT_EQ(Utf16ToUtf8(g_app.playerName), "Anna");
}

TEST_F(MenuTest, FirstProfileKeepsADamagedSlotOneBeside) {
    const std::filesystem::path profiles = ProfileFolder(g_app.windowTitle);
    std::filesystem::create_directories(profiles);
    WriteBytes(profiles / "slot1.hm2", {'b', 'a', 'd'});
    // A tag left in the running game; it must not end up in the new profile.
    state.setTag(u"stale", 1);
    Open<NameBox>(1);
    Type("Bo");
    boxes->keyChar(13);
    // No frame has run since Enter, so the damaged file is put aside and the new slot written
    // while the key is handled, not after the fade.
    EXPECT_EQ(ReadBytes(profiles / "slot1.hm2.damaged"),
              (std::vector<std::uint8_t>{'b', 'a', 'd'}));
    EXPECT_TRUE(state.loadSlot(1));
    EXPECT_EQ(state.getTag(u"stale"), -1);
    EXPECT_EQ(Utf16ToUtf8(g_app.playerName), "Bo");
}

TEST_F(MenuTest, SlidersSnapToTheNearestStepAndApplyOnRelease) {
    OptionsBox& box = Open<OptionsBox>(5);
    const HitRect music = box.sliderRect(OptionsBox::kMusic);
    // The track less the 8 pixels of the slider picture, split into ten steps for volumes 0 to 10.
    const int step = (music.right - music.left - 8) / 10;  // 20
    struct Case {
        double steps;
        int volume;
    };
    // 3.6 steps put the pointer 72 pixels in, nearest to step 4; 3.4 steps are 68 pixels, nearest
    // to 3. Positions beyond either end are held at 0 and 10.
    for (const Case c : {Case{3.6, 4}, Case{3.4, 3}, Case{-2, 0}, Case{30, 10}}) {
        SCOPED_TRACE(c.steps);
        g_app.mouseX = float(music.left + 5), g_app.mouseY = float(music.top + 5);
        // A press near the left end starts the drag wherever the slider stands, for instance at 4
        // after the first case.
        boxes->mouseDown(music.left + 5, music.top + 5);
        EXPECT_EQ(box.dragging(), OptionsBox::kMusic);
        g_app.mouseX = float(music.left + c.steps * step);
        // The drag follows the pointer globals in the box's update, so a frame has to run before
        // the release.
        Frames(1);
        boxes->mouseUp(int(g_app.mouseX), music.top);
        EXPECT_EQ(g_app.musicVolume, c.volume);
        EXPECT_EQ(box.dragging(), OptionsBox::kNotDragging);
    }
    // Dragging the music slider leaves the sound volume alone.
    EXPECT_EQ(g_app.soundVolume, 7);
    std::string settings;
    // The box is still open, so the settings were written on release. The value is that of the
    // last case, 10.
    ASSERT_TRUE(ReadWholeFile(SettingsFilePath(g_app.windowTitle), settings));
    EXPECT_NE(settings.find("Music dword 10"), std::string::npos) << settings;
}

TEST_F(MenuTest, FullScreenChoiceIsAppliedByDoneOnly) {
    g_app.fullscreen = false;
    // Escape goes first: it leaves the setting off, so the second round starts from the same state
    // and the click again chooses full screen.
    for (const bool done : {false, true}) {
        OptionsBox& box = Open<OptionsBox>(5);
        Click(box.fullscreenRect());
        EXPECT_TRUE(box.fullscreenChoice());
        boxes->keyChar(done ? 13 : 27);
        Frames(15);
        EXPECT_EQ(g_app.fullscreen, done);
    }
}

TEST_F(MenuTest, PlayersBoxAddsUpToFiveContinuesAndDeletesMovingHigherSlotsDown) {
    g_app.playerName.assign(u"Ann");
    g_app.currentSlot = 1;
    // The list is built from the slot files, so Ann's has to exist before the box opens.
    ASSERT_TRUE(state.saveSlot(1));
    PlayersBox& players = Open<PlayersBox>(3);
    EXPECT_EQ(players.playerCount(), 1);
    // The only player cannot be deleted.
    EXPECT_TRUE(players.buttonDisabled[PlayersBox::kDelete]);
    for (const char* name : {"Ben", "Cid", "Dot", "Eve"}) AddPlayer(players, name);
    EXPECT_EQ(players.playerCount(), 5);
    EXPECT_EQ(g_app.currentSlot, 5);
    EXPECT_TRUE(players.buttonDisabled[PlayersBox::kNew]);
    EXPECT_FALSE(players.buttonDisabled[PlayersBox::kDelete]);

    // A row continues its player; the player who leaves is saved first.
    state.setTag(u"eve_progress", 3);
    // Rows count from 0 and slots from 1, so row 2 is slot 3.
    Click(players.rowRect(2));
    EXPECT_EQ(g_app.currentSlot, 3);
    EXPECT_EQ(Utf16ToUtf8(g_app.playerName), "Cid");
    // Eve's tag is gone because Cid's state replaced the whole game state.
    EXPECT_EQ(state.getTag(u"eve_progress"), -1);
    state.setTag(u"cid_progress", 8);
    ASSERT_TRUE(state.saveSlot(3));

    // The name of a listed player continues that player.
    Click(players.rowRect(1));
    // Opened directly, since the New button is disabled with five players. Continuing a listed
    // name adds none, so it works even with a full list, and case is ignored.
    boxes->openBox(2);
    Frames(15);
    Type("cid");
    boxes->keyChar(13);
    Frames(15);
    EXPECT_EQ(g_app.currentSlot, 3);
    EXPECT_EQ(state.getTag(u"cid_progress"), 8);
    EXPECT_EQ(players.playerCount(), 5);

    // Deleting slot 2 moves slots 3 to 5 down and loads the new slot 2, the former slot 3.
    Click(players.rowRect(1));
    // Deleting only opens box 4, which asks first; nothing is removed until it is answered.
    Click(players.buttonRects[PlayersBox::kDelete]);
    Frames(15);
    ASSERT_EQ(CurrentNumber(), 4);
    boxes->keyChar(13);  // yes
    Frames(15);
    ASSERT_EQ(CurrentNumber(), 3);
    EXPECT_EQ(players.playerCount(), 4);
    EXPECT_EQ(g_app.currentSlot, 2);
    EXPECT_EQ(Utf16ToUtf8(g_app.playerName), "Cid");
    EXPECT_EQ(state.getTag(u"cid_progress"), 8);
    EXPECT_FALSE(players.buttonDisabled[PlayersBox::kNew]);
    // After the move down the last file must go, or Eve would be listed twice.
    EXPECT_FALSE(SlotExists(5));
    const char* expected[] = {"Ann", "Cid", "Dot", "Eve"};
    // Compares the slot files and the rows on screen separately, since both have to follow the
    // move.
    for (int row = 0; row < 4; ++row) {
        PlayerName name;
        ASSERT_TRUE(state.readSlotName(row + 1, name));
        EXPECT_EQ(Utf16ToUtf8(name), expected[row]);
        EXPECT_EQ(Utf16ToUtf8(players.playerName(row)), expected[row]);
    }
}

TEST_F(MenuTest, ModeBoxStartsARelaxedOrTimedGame) {
    // Enter is the relaxed choice and Escape the timed one, so here Escape starts a game instead
    // of dismissing the box.
    for (const char16_t key : {u'\r', u'\x1b'}) {
        queue.clearQueue();
        Open<Box>(7);
        boxes->keyChar(key);
        EXPECT_EQ(state.getTag(u"timed_mode"), key == 27 ? 1 : 0);
        EXPECT_EQ(state.getTag(u"current_node"), 1);
        EXPECT_EQ(state.getTag(u"hint_count"), 10);
        EXPECT_EQ(state.getTag(u"level_time"), 1200);
        // No frame has run yet, so all three commands are still queued; the middle one names the
        // scene to go to.
        ASSERT_EQ(queue.commands().size(), 3u);
        EXPECT_EQ(Utf16ToUtf8(std::next(queue.commands().begin())->word1), "node1_map");
        Frames(15);
    }
}

TEST_F(MenuTest, InGameMenuOptionsComeBackToTheMenuAndMapIsDisabledOnTheMap) {
    MenuBox& menu = Open<MenuBox>(6);
    // The scene is still the hall from the base fixture, so the map can be reached.
    EXPECT_FALSE(menu.buttonDisabled[MenuBox::kMap]);
    Click(menu.buttonRects[MenuBox::kOptions]);
    EXPECT_EQ(CurrentNumber(), 5);
    EXPECT_EQ(SuspendedNumber(), 6);
    Frames(15);
    boxes->keyChar(13);
    Frames(15);
    EXPECT_EQ(CurrentNumber(), 6);
    // Quit leaves through the main menu.
    Click(menu.buttonRects[MenuBox::kQuit]);
    ASSERT_EQ(queue.commands().size(), 4u);
    EXPECT_EQ(Utf16ToUtf8(std::next(queue.commands().begin(), 2)->word1), "mainmenu");
    // Closes without a fade, so two frames are enough to clear the menu before it is opened anew
    // on the map.
    boxes->closeBox();
    Frames(2);

    scene.name.assign(u"scenes\\node1_map.hm2");
    // Drops what quitting queued; otherwise the check for an empty queue below would say nothing
    // about the map button.
    queue.clearQueue();
    MenuBox& onMap = Open<MenuBox>(6);
    EXPECT_TRUE(onMap.buttonDisabled[MenuBox::kMap]);
    // A disabled button takes the click without queuing a command or closing the menu.
    Click(onMap.buttonRects[MenuBox::kMap]);
    EXPECT_TRUE(queue.commands().empty());
    EXPECT_EQ(CurrentNumber(), 6);
}

}  // namespace
