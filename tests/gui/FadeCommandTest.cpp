// The screen branch of the fade verbs, through the queue as scripts use them.
#include "GuiFixture.h"
#include "app/GuiStateJson.h"

namespace {

class FadeCommand : public GuiWorld {
protected:
    // Runs the queue and the Gui a frame at a time until the queue is idle; the frames taken.
    int RunFrames(WStringView script, int limit = 200) {
        queue.enqueueScript(script, nullptr);
        for (int frame = 1; frame <= limit; ++frame) {
            queue.updateQueue(0.01f);
            gui->Update(0.01f);
            if (!queue.isBusy()) return frame;
        }
        return -1;
    }
    ScreenFade& fade() { return gui->Services().fade; }
};

}  // namespace

TEST_F(FadeCommand, FadeOutWaitsForBlackAndFadeInForClear) {
    EXPECT_EQ(RunFrames(u"fade out"), 32);
    EXPECT_EQ(fade().Kind(), FadeKind::Out);
    EXPECT_TRUE(fade().Black());
    EXPECT_FALSE(gui->IsInputAllowed());
    EXPECT_EQ(RunFrames(u"fade out"), 1);  // already black: at once
    EXPECT_EQ(RunFrames(u"fade in"), 32);
    EXPECT_EQ(fade().Kind(), FadeKind::None);
    EXPECT_TRUE(gui->IsInputAllowed());
    EXPECT_EQ(RunFrames(u"fade in"), 1);  // already clear: at once
}

TEST_F(FadeCommand, FadeaStartsTheFadeWithoutWaitingForIt) {
    EXPECT_EQ(RunFrames(u"fadea out"), 1);
    EXPECT_EQ(fade().Kind(), FadeKind::Out);
    EXPECT_EQ(fade().Alpha(), 8);
    // The fade goes on by itself while the queue is idle.
    for (int i = 0; i < 31; ++i) gui->Update(0.01f);
    EXPECT_TRUE(fade().Black());
    EXPECT_FALSE(queue.isBusy());
    EXPECT_EQ(RunFrames(u"fade in"), 32);
}

TEST_F(FadeCommand, TheStateDumpShowsTheFadeTheHoverObjectAndTheInputTest) {
    Add<Hotspot>(u"door", {0, 0, 100, 100}, u"probe door");
    g_app.mouseX = 10;
    g_app.mouseY = 10;
    gui->Update(0.01f);
    EXPECT_EQ(GuiStateJson()["gui"], (nlohmann::json{{"fade", {{"kind", 0}, {"alpha", 0}}},
                                                     {"hover", "door"},
                                                     {"inputAllowed", true}}));
    fade().HoldBlack();
    gui->Update(0.01f);
    EXPECT_EQ(GuiStateJson()["gui"], (nlohmann::json{{"fade", {{"kind", 1}, {"alpha", 255}}},
                                                     {"hover", nullptr},
                                                     {"inputAllowed", false}}));
    gui.reset();
    EXPECT_TRUE(GuiStateJson()["gui"].is_null());
}
