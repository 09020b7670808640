// The screen fade, the dimming overlay and the game cursor.
#include "platform/Singletons.h"
#include "render/GameCursor.h"
#include "render/GuiServices.h"
#include "render/ScreenFade.h"
#include "script/EventQueue.h"
#include "support/RenderTestSupport.h"

namespace {

// A queue whose "fade" command waits for its notice, so that the tests see each notice arrive.
class FadeTest : public ::testing::Test {
protected:
    // A verb that returns Waits keeps its command running until something reports back. The end of
    // a command therefore shows exactly when the fade sent its notice.
    void SetUp() override {
        queue.verbs().set(u"fade", [](EventQueue&, const EventCommand&) { return VerbEnd::Waits; });
    }

    // Queues a "fade" command and starts it.
    void StartWaitingCommand() {
        // Enqueueing does not start the command; the update with no elapsed time does, and the
        // assertion makes sure that it is really waiting.
        queue.enqueueScript(u"fade", nullptr);
        queue.updateQueue(0);
        ASSERT_TRUE(queue.isCommandRunning());
    }

    // Counts the updates up to and including the one that ends the running command. The result is
    // -1 if no notice comes within the limit, so a missing notice fails the test and does not hang
    // it.
    int UpdatesUntilNotice(float dt, int limit = 1000) {
        for (int n = 1; n <= limit; ++n) {
            fade.UpdateFade(dt);
            if (!queue.isCommandRunning()) return n;
        }
        return -1;
    }

    EventQueue queue;
    ScreenFade fade;
};

// Stands in for a cursor picture and writes each draw into a list owned by the test. GameCursor
// takes ownership of the picture, so the list lies outside it and has to outlive the cursor.
class RecordingPicture : public CursorPicture {
public:
    struct Drawn {
        int x, y;
        std::int16_t opacity;
    };
    explicit RecordingPicture(std::vector<Drawn>& log) : log_(log) {}
    void DrawAt(int x, int y, std::int16_t opacity) override { log_.push_back({x, y, opacity}); }
    void ReleaseDeviceObjects() override {}
    void RestoreDeviceObjects() override {}

private:
    std::vector<Drawn>& log_;
};

}  // namespace

TEST_F(FadeTest, FadeInFromBlackEndsAfterThirtyTwoStepsWithOneNotice) {
    StartWaitingCommand();
    fade.StartFade(FadeKind::In, &queue, ScreenFade::kScriptStep, ScreenFade::kScriptInterval);
    EXPECT_EQ(fade.Alpha(), 255);
    EXPECT_TRUE(fade.Black());
    // Every update here takes one step. Going down from 255 by 8, 31 steps leave 7, and the 32nd
    // reaches 0 without passing below it.
    EXPECT_EQ(UpdatesUntilNotice(0.01f), 32);
    EXPECT_EQ(fade.Kind(), FadeKind::None);
    EXPECT_EQ(fade.Alpha(), 0);
    EXPECT_EQ(queue.lastFinishedVerb(), u"fade");

    // No second notice: a following fade command keeps waiting.
    StartWaitingCommand();
    for (int i = 0; i < 50; ++i) fade.UpdateFade(0.01f);
    EXPECT_TRUE(queue.isCommandRunning());
}

TEST_F(FadeTest, FadeOutEndsHeldBlackAndBlocksInputUntilAFadeIn) {
    GuiServices services;
    services.fade.StartFade(FadeKind::Out, nullptr, 8, 0.01f);  // no target: g_eventQueue
    // The fade was given no target, so its notice goes to the global queue. This makes sure that
    // it is the fixture's queue, the one the loop below watches.
    ASSERT_EQ(g_eventQueue, &queue);
    StartWaitingCommand();
    EXPECT_FALSE(services.IsInputAllowed());
    int updates = 0;
    // The count is bounded so that a lost notice ends in a failed comparison and not in an endless
    // loop.
    while (queue.isCommandRunning() && updates < 100) {
        services.fade.UpdateFade(0.01f);
        ++updates;
    }
    EXPECT_EQ(updates, 32);
    // A finished fade out keeps its kind, unlike a fade in, which returns to None. That lasting
    // state is what holds the screen black and the input blocked.
    EXPECT_EQ(services.fade.Kind(), FadeKind::Out);
    EXPECT_EQ(services.fade.Alpha(), 255);
    EXPECT_EQ(services.fade.StepTimer(), 0.0f);
    EXPECT_TRUE(services.fade.Black());
    // Further time, however long, must not release the black; it takes a new fade in.
    for (int i = 0; i < 100; ++i) services.fade.UpdateFade(1.0f);
    EXPECT_FALSE(services.IsInputAllowed());
    EXPECT_EQ(services.fade.Kind(), FadeKind::Out);

    services.fade.StartFade(FadeKind::In, nullptr, 8, 0.01f);
    for (int i = 0; i < 32; ++i) services.fade.UpdateFade(0.01f);
    EXPECT_TRUE(services.IsInputAllowed());
}

TEST_F(FadeTest, ALongFrameTakesOneStepOnly) {
    fade.StartFade(FadeKind::In, &queue, 8, 0.01f);
    // Five seconds are 500 intervals of 0.01 s, yet alpha falls by one step only, from 255 to 247.
    // Time that was missed is not caught up, so a slow frame cannot skip the fade.
    fade.UpdateFade(5.0f);
    EXPECT_EQ(fade.Alpha(), 247);
    StartWaitingCommand();
    // From 247 there are 31 steps left: 30 of them bring alpha to 7 and the last one to 0.
    EXPECT_EQ(UpdatesUntilNotice(5.0f), 31);
    // Frames shorter than the interval take their steps only once enough time has passed.
    fade.StartFade(FadeKind::Out, &queue, 8, 0.5f);
    StartWaitingCommand();
    // Two updates of 0.25 s fill one interval of 0.5 s, so the 32 steps take 64 updates.
    EXPECT_EQ(UpdatesUntilNotice(0.25f), 32 * 2);
}

TEST_F(FadeTest, StartingAFadeOutFromBlackStartsFromClear) {
    fade.HoldBlack();
    EXPECT_EQ(fade.Kind(), FadeKind::Out);
    EXPECT_TRUE(fade.Black());
    fade.UpdateFade(1.0f);  // held: nothing moves
    EXPECT_EQ(fade.Alpha(), 255);
    fade.StartFade(FadeKind::Out, &queue, 8, 0.01f);
    // A fade out begins at clear even when the screen is already black, so alpha drops from 255 to
    // 0 at the start and then climbs again.
    EXPECT_EQ(fade.Alpha(), 0);
    EXPECT_EQ(fade.Step(), 8);
    fade.StartFade(FadeKind::In, &queue, 8, 0.01f);
    // The caller passes a positive step for both directions; the kind of fade gives it its sign.
    EXPECT_EQ(fade.Step(), -8);
}

TEST_F(FadeTest, InputIsBlockedByALockedBusyQueueToo) {
    GuiServices services;
    EXPECT_TRUE(services.IsInputAllowed());
    // The command is only queued and never started: a locked queue with something in it is enough
    // to block input. Emptying the queue allows input again.
    queue.setLocked(true);
    queue.enqueueScript(u"fade", nullptr);
    EXPECT_FALSE(services.IsInputAllowed());
    queue.clearQueue();
    EXPECT_TRUE(services.IsInputAllowed());
    // Without a query set, no box counts as open. The services ask the given function and hold no
    // state for it themselves.
    EXPECT_FALSE(services.IsBoxOpen());
    services.SetBoxOpenQuery([] { return true; });
    EXPECT_TRUE(services.IsBoxOpen());
}

TEST(DimScreenTest, BlackOverTheViewAndOnePixelBeyond) {
    RecordingRenderDevice device;
    ScreenFade::DimScreen(device, 0);
    // At opacity 0 nothing is drawn at all, not even a fully transparent rectangle.
    EXPECT_TRUE(device.calls.empty());
    ScreenFade::DimScreen(device, 224);
    const auto fills = device.CallsOf(RecordedCallKind::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0]->rect, (IntRect{-1, -1, 802, 602}));
    EXPECT_EQ(fills[0]->color, (Color{0, 0, 0, 224}));
    EXPECT_EQ(fills[0]->blend, BlendMode::Alpha);

    ScreenFade fade;
    device.ClearCalls();
    // The same holds for the fade: clear, it sends no call to the device, and held black, it fills
    // once with alpha 255.
    fade.Draw(device);
    EXPECT_TRUE(device.calls.empty());
    fade.HoldBlack();
    fade.Draw(device);
    ASSERT_EQ(device.CallsOf(RecordedCallKind::FillRect).size(), 1u);
    EXPECT_EQ(device.calls[0].color.a, 255);
}

TEST(GameCursorTest, BlinkFlipsEveryThirdOfASecondAndThePulseFollowsIt) {
    GameCursor cursor;
    EXPECT_FALSE(cursor.BlinkPhase());
    EXPECT_EQ(cursor.HighlightOpacity(), 0);  // clear phase with a full timer
    // Half of the 0.33 s phase has passed, so the opacity is near half of 255. In the clear phase
    // it rises as the timer runs down, and in the set phase it starts from full.
    cursor.UpdateBlink(0.165f);
    EXPECT_NEAR(cursor.HighlightOpacity(), 127, 1);
    cursor.UpdateBlink(0.2f);
    EXPECT_TRUE(cursor.BlinkPhase());
    // Only 0.165 s were left, so 0.2 s overshoots by 0.035 s. The overshoot is dropped and the new
    // phase gets its full 0.33 s.
    EXPECT_FLOAT_EQ(cursor.BlinkTimer(), 0.33f);
    EXPECT_GE(cursor.HighlightOpacity(), 254);  // set phase starts at full
    // Using up the timer exactly is enough to flip the phase.
    cursor.UpdateBlink(0.33f);
    EXPECT_FALSE(cursor.BlinkPhase());
}

TEST(GameCursorTest, DrawsTheArrowAndTheHighlightWhenAsked) {
    // Declared before the cursor, so the lists still exist when the cursor and its pictures are
    // destroyed.
    std::vector<RecordingPicture::Drawn> arrow, highlight;
    GameCursor cursor;
    cursor.SetPictures(std::make_unique<RecordingPicture>(arrow),
                       std::make_unique<RecordingPicture>(highlight));
    cursor.MoveTo(123.9f, 45.2f);
    // Moves the pulse off zero, to about 255 * 0.1 / 0.33 = 77, so that the highlight's opacity
    // can be told from an unset value.
    cursor.UpdateBlink(0.1f);
    struct Case {
        std::int16_t kind, mode;
        bool scene, outside;
        bool drawsArrow, drawsHighlight;
    };
    // The arrow needs a scene, a pointer inside the window and a mode other than -1. The highlight
    // comes on top of it for kind 11 in mode 0 and for kind 5 in mode 1, but not for kind 0 in
    // mode 0.
    for (const Case& k :
         {Case{0, 0, true, false, true, false}, Case{11, 0, true, false, true, true},
          Case{5, 1, true, false, true, true}, Case{11, -1, true, false, false, false},
          Case{0, 0, false, false, false, false}, Case{11, 1, true, true, false, false}}) {
        arrow.clear();
        highlight.clear();
        g_app.cursorOutside = k.outside;
        g_currentScene =
            k.scene ? reinterpret_cast<Scene*>(&cursor) : nullptr;  // only tested for null
        cursor.DrawCursor(k.kind, k.mode);
        ASSERT_EQ(arrow.size(), k.drawsArrow ? 1u : 0u) << k.kind << " " << k.mode;
        ASSERT_EQ(highlight.size(), k.drawsHighlight ? 1u : 0u) << k.kind << " " << k.mode;
        if (k.drawsArrow) {
            // Fractions of the position are cut off, not rounded: 123.9 draws at 123.
            EXPECT_EQ(arrow[0].x, 123);
            EXPECT_EQ(arrow[0].y, 45);
            EXPECT_EQ(arrow[0].opacity, -1);
        }
        if (k.drawsHighlight) {
            EXPECT_EQ(highlight[0].opacity, cursor.HighlightOpacity());
        }
    }
    // These globals outlast the test, and g_currentScene still holds the address of the local
    // cursor, so both are put back for the tests that follow.
    g_currentScene = nullptr;
    g_app.cursorOutside = false;
}
