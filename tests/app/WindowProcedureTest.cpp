/*
 * Feeds window messages to a WindowProcedure and checks what comes out: calls on its input targets
 * and changes to the shared g_app. The fixture resets g_app and puts a recording render device in
 * the global before each of its tests. The targets write input, activation and repaint calls to a
 * log as text, so comparing the whole log catches a missing, an extra and a misplaced call alike.
 * Their two flags, boxes and gui, decide which receiver a message may reach.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/WindowProcedure.h"
#include "platform/AppControl.h"
#include "platform/Clock.h"
#include "platform/RecordingRenderDevice.h"
#include "platform/ScopedGlobal.h"
#include "platform/Singletons.h"

namespace {

struct RecordingTargets final : InputTargets {
    bool boxes = false;
    bool gui = true;
    std::vector<std::string> log;
    // Both numbers are written even when a call has none, so key 81 reads "key 81 0" and an
    // activation reads "activated 0 0".
    void Note(const std::string& what, int a = 0, int b = 0) {
        log.push_back(what + " " + std::to_string(a) + " " + std::to_string(b));
    }
    bool BoxesActive() override { return boxes; }
    void BoxMouseDown(int x, int y) override { Note("boxdown", x, y); }
    void BoxMouseUp(int x, int y) override { Note("boxup", x, y); }
    void BoxChar(char16_t c) override { Note("boxchar", c); }
    bool HasGui() override { return gui; }
    void GuiLeftDown(int x, int y) override { Note("leftdown", x, y); }
    void GuiLeftUp(int x, int y) override { Note("leftup", x, y); }
    void GuiRightDown(int x, int y) override { Note("rightdown", x, y); }
    void GuiKey(int key) override { Note("key", key); }
    void Deactivated() override { Note("deactivated"); }
    void Activated() override { Note("activated"); }
    void Repaint() override { Note("repaint"); }
};

class WindowProcedureTest : public testing::Test {
protected:
    // g_app outlives a test, so it is reset here to keep one test's changes out of the next. Tests
    // that depend on full screen set that flag themselves.
    void SetUp() override {
        g_app = AppGlobals{};
        g_app.active = true;
    }
    void Send(MessageKind kind, int key = 0, bool repeat = false) {
        WindowMessage m;
        m.kind = kind;
        m.key = key;
        m.repeat = repeat;
        procedure.Handle(m);
    }
    void SendMouse(MessageKind kind, float x, float y) {
        WindowMessage m;
        m.kind = kind;
        m.x = x;
        m.y = y;
        procedure.Handle(m);
    }
    // The order of these members matters: the device must exist before the global points to it and
    // the targets before the procedure uses them. Destruction runs the other way, so each user
    // goes before what it refers to.
    RecordingRenderDevice device;
    ScopedGlobal<RenderDevice> deviceGlobal{g_renderDevice, &device};
    RecordingTargets targets;
    WindowProcedure procedure{targets};
};

TEST(GameKeyFilterTest, OnlyTheGameKeysPass) {
    // Zero means the key is held back. Delete comes out as 8, the same as Backspace. Letters pass
    // by their capital codes only, so 'a' (97) is stopped although 'A' (65) passes.
    const std::pair<int, int> cases[] = {
        {vk::kEscape, 27}, {vk::kReturn, 13}, {vk::kSpace, 32}, {vk::kBack, 8},
        {vk::kDelete, 8},  {'0', '0'},        {'9', '9'},       {'A', 'A'},
        {'Z', 'Z'},        {vk::kTab, 0},     {vk::kShift, 0},  {vk::kLeft, 0},
        {vk::kF1, 0},      {vk::kF4, 0},      {0, 0},           {'a', 0},
    };
    for (const auto& [key, passed] : cases) EXPECT_EQ(FilterGameKey(key), passed) << key;
}

TEST_F(WindowProcedureTest, KeyPressesGoToTheGuiOnceAndOnlyWithoutABox) {
    Send(MessageKind::KeyDown, 'Q');
    Send(MessageKind::KeyDown, 'Q', /*repeat=*/true);
    Send(MessageKind::KeyDown, vk::kDelete);
    Send(MessageKind::KeyDown, vk::kF1);
    Send(MessageKind::KeyUp, 'Q');
    targets.boxes = true;
    // Escape passes the key filter, so its absence from the log is due to the open box here and to
    // the missing Gui below.
    Send(MessageKind::KeyDown, vk::kEscape);
    targets.boxes = false;
    targets.gui = false;
    Send(MessageKind::KeyDown, vk::kEscape);
    // Of the five messages sent before the box opens, two arrive: the first Q (81) and Delete (as
    // 8). The repeat, F1 and the release of Q leave no trace.
    EXPECT_EQ(targets.log, (std::vector<std::string>{"key 81 0", "key 8 0"}));
}

TEST_F(WindowProcedureTest, TypedCharactersGoOnlyToAnOpenBox) {
    WindowMessage c;
    c.kind = MessageKind::Char;
    c.character = u'x';
    procedure.Handle(c);
    targets.boxes = true;
    // The same message again, now with a box open: the single log entry comes from this call, and
    // 120 is the code of 'x'.
    procedure.Handle(c);
    EXPECT_EQ(targets.log, (std::vector<std::string>{"boxchar 120 0"}));
}

TEST_F(WindowProcedureTest, MouseButtonsGoToTheBoxesOrTheGuiAtTheTruncatedPointer) {
    SendMouse(MessageKind::MouseMove, 10.9f, 20.2f);
    // The stored position keeps its fraction, and the move itself logs nothing; only the button
    // calls cut it to whole pixels. So 30.7, 40.5 arrives as 30 40, where rounding would make the
    // first 31.
    EXPECT_FLOAT_EQ(g_app.mouseX, 10.9f);
    SendMouse(MessageKind::LeftDown, 30.7f, 40.5f);
    SendMouse(MessageKind::LeftUp, 31.0f, 41.0f);
    SendMouse(MessageKind::RightDown, 1.5f, 2.5f);
    targets.boxes = true;
    SendMouse(MessageKind::LeftDown, 5, 6);
    SendMouse(MessageKind::LeftUp, 7, 8);
    SendMouse(MessageKind::RightDown, 9, 9);  // the right button always goes to the Gui
    SendMouse(MessageKind::RightUp, 9, 9);
    SendMouse(MessageKind::MiddleDown, 9, 9);
    EXPECT_EQ(targets.log,
              (std::vector<std::string>{"leftdown 30 40", "leftup 31 41", "rightdown 1 2",
                                        "boxdown 5 6", "boxup 7 8", "rightdown 9 9"}));
}

TEST_F(WindowProcedureTest, OnlyAltF4AmongSystemKeysClosesTheGame) {
    Send(MessageKind::SysKeyDown, vk::kMenu);
    Send(MessageKind::SysKeyDown, vk::kF10);
    Send(MessageKind::SysKeyDown, 'X');
    // The other system keys neither stop the game nor reach the targets, so F4 below is what
    // clears the flag.
    EXPECT_TRUE(g_app.running);
    EXPECT_TRUE(targets.log.empty());
    Send(MessageKind::SysKeyDown, vk::kF4);
    EXPECT_FALSE(g_app.running);
}

// Alt+Enter and F11 switch between window and full screen and F12 saves a screenshot, whatever is
// open; held keys act once. The game itself never sees these keys.
TEST_F(WindowProcedureTest, PlayerKeysSwitchFullScreenAndSaveScreenshots) {
    int screenshots = 0;
    SetPlayerScreenshotHandler([&] { ++screenshots; });
    for (const bool boxOpen : {false, true}) {
        targets.boxes = boxOpen;
        g_app.fullscreen = false;
        Send(MessageKind::SysKeyDown, vk::kReturn);
        EXPECT_TRUE(g_app.fullscreen);
        // If a held key acted again, this would switch back to the window.
        Send(MessageKind::SysKeyDown, vk::kReturn, true);
        EXPECT_TRUE(g_app.fullscreen) << "auto-repeat";
        Send(MessageKind::KeyDown, vk::kF11);
        EXPECT_FALSE(g_app.fullscreen);
        Send(MessageKind::KeyDown, vk::kF11, true);
        EXPECT_FALSE(g_app.fullscreen) << "auto-repeat";
        Send(MessageKind::KeyDown, vk::kF12);
        Send(MessageKind::KeyDown, vk::kF12, true);
    }
    // The handler refers to a local counter, so it must be taken out before the test returns.
    SetPlayerScreenshotHandler({});
    // One fresh F12 in each of the two passes; the held ones add nothing.
    EXPECT_EQ(screenshots, 2);
    EXPECT_TRUE(targets.log.empty());
}

TEST_F(WindowProcedureTest, DestroyEndsTheGame) {
    Send(MessageKind::Destroy);
    EXPECT_FALSE(g_app.running);
}

TEST_F(WindowProcedureTest, ActivationFollowsTheFocus) {
    double clock = 5000;
    // The clock counts milliseconds while the frame times are in seconds, so 9000 becomes 9.0. It
    // reads a local variable and is therefore reset at the end of the test.
    SetMillisecondClock([&] { return clock; });
    g_app.fullscreen = false;
    WindowMessage activation;
    activation.kind = MessageKind::Activate;
    activation.flag = false;
    procedure.Handle(activation);
    EXPECT_FALSE(g_app.active);
    clock = 9000;
    activation.flag = true;
    procedure.Handle(activation);
    EXPECT_TRUE(g_app.active);
    EXPECT_FLOAT_EQ(g_app.currentFrameTime, 9.0f);
    // With both frame times set to the moment of return, the step between them is zero, not the
    // four seconds spent away.
    EXPECT_FLOAT_EQ(g_app.previousFrameTime, 9.0f);
    // A window shows its last frame (with the pause panel) while inactive; full screen does not.
    g_app.fullscreen = true;
    activation.flag = false;
    procedure.Handle(activation);
    EXPECT_EQ(targets.log, (std::vector<std::string>{"deactivated 0 0", "repaint 0 0",
                                                     "activated 0 0", "deactivated 0 0"}));
    SetMillisecondClock({});
}

TEST_F(WindowProcedureTest, PaintRedrawsOnlyAnInactiveWindow) {
    g_app.fullscreen = false;
    Send(MessageKind::Paint);  // active: the frame loop draws anyway
    g_app.active = false;
    Send(MessageKind::Paint);
    g_app.fullscreen = true;
    Send(MessageKind::Paint);
    g_app.fullscreen = false;
    // The window is inactive and not full screen, which would otherwise bring a repaint; without a
    // render device none is asked for.
    g_renderDevice = nullptr;
    Send(MessageKind::Paint);
    EXPECT_EQ(targets.log, (std::vector<std::string>{"repaint 0 0"}));
}

TEST_F(WindowProcedureTest, PointerOutsideTheWindowIsNotedOnlyWhenWindowed) {
    g_app.fullscreen = false;
    Send(MessageKind::MouseLeave);
    EXPECT_TRUE(g_app.cursorOutside);
    Send(MessageKind::MouseEnter);
    EXPECT_FALSE(g_app.cursorOutside);
    g_app.fullscreen = true;
    Send(MessageKind::MouseLeave);
    // The flag was cleared by the enter message above, so it shows that the leave message was
    // ignored in full screen.
    EXPECT_FALSE(g_app.cursorOutside);
}

TEST_F(WindowProcedureTest, DeviceLossSetsTheFlag) {
    Send(MessageKind::DeviceLost);
    EXPECT_TRUE(g_app.deviceLost);
}

}  // namespace
