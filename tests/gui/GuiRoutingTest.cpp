// Who receives each click and key: scene objects, their scripts, the screen; what the fade and
// the queue refuse; the hover object and the cursor it asks for.
#include "GuiFixture.h"
#include "app/SingletonInput.h"
#include "app/WindowProcedure.h"

using Strings = std::vector<std::string>;

TEST_F(GuiWorld, AHotspotWithAScriptRunsItAndTheScreenNeverSeesTheClick) {
    auto* door = Add<Hotspot>(u"door", {0, 0, 100, 100}, u"probe door, probe again");
    queue.enqueueScript(u"probe stale", nullptr);  // a click discards what was pending
    gui->OnLeftDown(50, 50);
    EXPECT_EQ(door->clicks, 1);
    // The queue is not updated here, so both commands are still pending and can be listed; "probe
    // stale" is gone.
    EXPECT_EQ(Pending(), (Strings{"probe door", "probe again"}));
    EXPECT_EQ(queue.thisObject(), door);
    EXPECT_TRUE(screen.calls.empty());
    // No Update has run, so it is the press itself that finds the hover object.
    EXPECT_EQ(gui->HoverObject(), door);
}

TEST_F(GuiWorld, APressOnAnObjectWithAScriptIsAPressForTheIdleClockToo) {
    Add<Hotspot>(u"door", {0, 0, 100, 100}, u"probe door");
    // Starts above zero so that the reset can be seen. The press is not passed to the screen, yet
    // the screen's idle clock must still restart.
    screen.idleTime = 9.5f;
    gui->OnLeftDown(50, 50);
    EXPECT_EQ(screen.idleTime, 0.0f) << "a player pressing doors is not idle";
    EXPECT_TRUE(screen.calls.empty());
}

// With no script to run, one press has two receivers: the object's own Click and then the screen's
// OnLeftDown both count it.
TEST_F(GuiWorld, AnObjectWithAnEmptyScriptGetsItsClickAndTheScreenGetsThePress) {
    auto* lamp = Add<Object2D>(u"lamp", {200, 0, 300, 100}, u"");
    gui->OnLeftDown(250, 10);
    EXPECT_EQ(lamp->clicks, 1);
    EXPECT_TRUE(queue.commands().empty());
    EXPECT_EQ(screen.calls, (Strings{"down 250 10"}));
}

// Unlike a hotspot, whose click is counted as well, an Object2D with a script has only the script
// queued. The default script is taken because the added event's condition fails.
TEST_F(GuiWorld, APictureWithAScriptRunsItWithoutItsOwnClick) {
    auto* sign = Add<Object2D>(u"sign", {0, 0, 50, 50}, u"probe sign");
    sign->AddEvent(u"tag missing", u"probe other");  // a condition that does not hold
    gui->OnLeftDown(10, 10);
    EXPECT_EQ(sign->clicks, 0);
    EXPECT_EQ(Pending(), (Strings{"probe sign"}));
    EXPECT_TRUE(screen.calls.empty());

    gui->OnLeftDown(700, 500);  // nothing there: the screen gets it
    EXPECT_EQ(screen.calls, (Strings{"down 700 500"}));
    // The miss also clears the hover object that the press on the sign had set.
    EXPECT_EQ(gui->HoverObject(), nullptr);
}

TEST_F(GuiWorld, ClicksAndEscapeAreDroppedDuringEveryFadeAndWhileTheScreenIsBlack) {
    auto* door = Add<Hotspot>(u"door", {0, 0, 100, 100}, u"probe door");
    int menus = 0;
    gui->SetInGameMenuOpener([&] { ++menus; });
    ScreenFade& fade = gui->Services().fade;
    const struct {
        const char* state;
        FadeKind kind;
        int updates;
    } states[] = {{"fading out", FadeKind::Out, 5},
                  {"held black", FadeKind::Out, 40},
                  {"fading in", FadeKind::In, 5}};
    // At 8 alpha a step, a full fade takes 32 steps (31 reach only 248 of 255). Five updates
    // therefore stop midway, while 40 go past the end and leave the fade-out held black, which
    // still counts as active.
    for (const auto& s : states) {
        fade.StartFade(s.kind, &queue, 8, 0.01f);
        for (int i = 0; i < s.updates; ++i) gui->Update(0.01f);
        ASSERT_TRUE(fade.Active()) << s.state;
        // Drops the "up 3 4" and "key 27" of the previous round, so that the exact comparison
        // below sees this round only.
        screen.calls.clear();
        // One press lands on the door and the next on empty space, so both the object's route and
        // the screen's are shown to be closed.
        gui->OnLeftDown(50, 50);
        gui->OnLeftDown(500, 500);
        gui->OnRightDown(500, 500);
        gui->OnKey(27);
        EXPECT_EQ(door->clicks, 0) << s.state;
        EXPECT_TRUE(queue.commands().empty()) << s.state;
        EXPECT_EQ(menus, 0) << s.state;
        // The screen still sees keys and releases, which carry no input test.
        EXPECT_EQ(screen.calls, (Strings{"key 27"})) << s.state;
        gui->OnLeftUp(3, 4);
        EXPECT_EQ(screen.calls.back(), "up 3 4");
    }
    // Runs out the fade-in left by the last round. The same Escape and door press then work, which
    // shows that the fade alone was holding them back.
    FinishFade();
    ASSERT_FALSE(fade.Active());
    gui->OnKey(27);
    EXPECT_EQ(menus, 1);
    gui->OnLeftDown(50, 50);
    EXPECT_EQ(door->clicks, 1);
}

TEST_F(GuiWorld, ALockedBusyQueueRefusesClicksButAnUnlockedOneOnlyStopsTheMenu) {
    Add<Hotspot>(u"door", {0, 0, 100, 100}, u"probe door");
    int menus = 0;
    gui->SetInGameMenuOpener([&] { ++menus; });
    queue.enqueueScript(u"probe running", nullptr);
    // Starts the command. The probe verb answers Waits, so the queue stays busy from here on.
    queue.updateQueue(0);
    gui->OnKey(27);  // a script runs: no menu
    EXPECT_EQ(menus, 0);
    // Locked only after the Escape above, so that the menu is shown to be refused by a busy queue
    // without any lock.
    queue.setLocked(true);
    gui->OnLeftDown(500, 500);
    gui->OnRightDown(1, 2);
    EXPECT_EQ(screen.calls, (Strings{"key 27"}));
    // Clearing is enough to let clicks and the menu through again; setLocked(false) is not needed.
    queue.clearQueue();
    gui->OnRightDown(1, 2);
    gui->OnKey(27);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(screen.calls, (Strings{"key 27", "right 1 2", "key 27"}));
}

TEST_F(GuiWorld, EscapeInTheMainMenuOrTheSplashOpensNothing) {
    int menus = 0;
    gui->SetInGameMenuOpener([&] { ++menus; });
    // The scene's name decides, so renaming the one scene object stands in for changing scenes.
    for (const char16_t* name : {u"scenes\\MainMenu.hm2", u"scenes\\splash.hm2"}) {
        scene.name.assign(name);
        gui->OnKey(27);
    }
    EXPECT_EQ(menus, 0);
    scene.name.assign(u"scenes\\cellar.hm2");
    gui->OnKey(32);  // only Escape opens the menu
    EXPECT_EQ(menus, 0);
    gui->OnKey(27);
    EXPECT_EQ(menus, 1);
    // Without a current scene Escape must neither open the menu nor read a scene name, so the
    // count stays at 1.
    g_currentScene = nullptr;
    gui->OnKey(27);
    EXPECT_EQ(menus, 1);
}

TEST_F(GuiWorld, AHotspotBoundToTheKeyTakesItBeforeTheScreen) {
    auto* exit = Add<Hotspot>(u"exit", {0, 0, 10, 10}, u"probe leave");
    // The binding is a key name, matched here against code 27. The hotspot uses the key up:
    // neither the screen nor the menu gets it, though Escape would otherwise reach both.
    exit->keyboardKey.assign(u"VK_ESCAPE");
    int menus = 0;
    gui->SetInGameMenuOpener([&] { ++menus; });
    gui->OnKey(27);
    EXPECT_EQ(Pending(), (Strings{"probe leave"}));
    EXPECT_TRUE(screen.calls.empty());
    EXPECT_EQ(menus, 0);
    gui->OnKey(65);
    EXPECT_EQ(screen.calls, (Strings{"key 65"}));
}

// The whole way from the window's key messages.
TEST_F(GuiWorld, AHeldKeyGivesOnePressAndDeleteActsAsBackspace) {
    SingletonInput input({}, {});
    WindowProcedure procedure(input);
    auto key = [&](int code, bool repeat) {
        WindowMessage message;
        message.kind = MessageKind::KeyDown;
        message.key = code;
        message.repeat = repeat;
        procedure.Handle(message);
    };
    // Of the three messages for A only the first, which is no repeat, becomes a press.
    key('A', false);
    key('A', true);
    key('A', true);
    // Delete arrives as 8, the same code as Backspace, so the screen cannot tell them apart.
    key(vk::kDelete, false);
    key(vk::kBack, false);
    key(vk::kF1, false);  // not a game key
    EXPECT_EQ(screen.calls, (Strings{"key 65", "key 8", "key 8"}));

    WindowMessage click;
    click.kind = MessageKind::LeftDown;
    // Fractions are cut off, not rounded: 123.7 arrives as 123.
    click.x = 123.7f;
    click.y = 45.2f;
    procedure.Handle(click);
    EXPECT_EQ(screen.calls.back(), "down 123 45");
}

TEST_F(GuiWorld, TheHoverObjectFollowsThePointerWhileInputIsAllowed) {
    auto* door = Add<Hotspot>(u"door", {0, 0, 100, 100}, u"probe door");
    door->defaultCursor = 11;
    auto* lamp = Add<Object2D>(u"lamp", {200, 0, 300, 100}, u"");
    lamp->defaultCursor = 5;
    struct Case {
        float x, y;
        SceneObject* hover;
        std::int16_t cursor;
    };
    // The lamp is hovered but shows cursor 0 in spite of its defaultCursor 5, since its script is
    // empty; the door has one and shows 11. The drawn cursor keeps the fraction, 250.9, unlike a
    // click's position.
    for (const Case& k :
         {Case{50, 50, door, 11}, Case{250.9f, 99.9f, lamp, 0}, Case{600, 400, nullptr, 0}}) {
        g_app.mouseX = k.x;
        g_app.mouseY = k.y;
        gui->Update(0.01f);
        EXPECT_EQ(gui->HoverObject(), k.hover) << k.x;
        EXPECT_EQ(gui->HoverCursorKind(), k.cursor) << k.x;
        EXPECT_FLOAT_EQ(gui->Services().cursor.X(), k.x);
    }
    // The pointer is back over the door, so only the black screen can explain the missing hover
    // object.
    g_app.mouseX = 50;
    g_app.mouseY = 50;
    gui->Services().fade.HoldBlack();
    gui->Update(0.01f);
    EXPECT_EQ(gui->HoverObject(), nullptr);
    EXPECT_EQ(gui->HoverCursorKind(), 0);
}

TEST_F(GuiWorld, TheFadeIsDrawnLastOverEverything) {
    // Forgets calls recorded before this point, so that the checks see only what Draw does.
    device.ClearCalls();
    gui->Draw();
    EXPECT_TRUE(device.CallsOf(RecordedCallKind::FillRect).empty());
    gui->Services().fade.HoldBlack();
    gui->Draw();
    ASSERT_FALSE(device.calls.empty());
    // Being the last call matters: whatever was drawn after the fill would show on top of the
    // black.
    EXPECT_EQ(device.calls.back().kind, RecordedCallKind::FillRect);
    EXPECT_EQ(device.calls.back().color, (Color{0, 0, 0, 255}));
}

TEST_F(GuiWorld, TheGuiIsReachableWhileItLives) {
    EXPECT_EQ(g_gui, gui.get());
    EXPECT_EQ(g_guiServices, &gui->Services());
    // Destroying the Gui must null both globals, or they would point at freed memory.
    gui.reset();
    EXPECT_EQ(g_gui, nullptr);
    EXPECT_EQ(g_guiServices, nullptr);
}
