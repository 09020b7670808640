// Hints: what the prompt offers for the hints left and the levels bought, what a press on it
// buys, the highlight's picture fitted into its frame, and the gem that flies into the frame.
#include <cmath>

#include "SidebarWorld.h"
#include "scene/ChainedEffect.h"
#include "ui/SidebarStateJson.h"

namespace {

using SidebarHintsTest = SidebarWorld;

// The options cost one, three and five hints, so a count of 3 offers the first two. Level 1
// withdraws the first option, 3 (1 and 2 together) the first two, and 4 withdraws all three
// however many hints are left.
TEST(HintOptions, OfferedByHintsLeftAndLevelsBought) {
    struct Case {
        int count, level;
        bool one, two, three;
    };
    const Case cases[] = {
        {0, 0, false, false, false}, {2, 0, true, false, false},   {3, 0, true, true, false},
        {5, 0, true, true, true},    {5, 1, false, true, true},    {5, 3, false, false, true},
        {9, 4, false, false, false}, {-1, 0, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HintOptionOffered(1, c.count, c.level), c.one) << c.count << "/" << c.level;
        EXPECT_EQ(HintOptionOffered(2, c.count, c.level), c.two) << c.count << "/" << c.level;
        EXPECT_EQ(HintOptionOffered(3, c.count, c.level), c.three) << c.count << "/" << c.level;
    }
}

TEST(HintPicture, FitsIntoTheFrameShrinkingTallOnesToEightyHigh) {
    struct Case {
        int width, height;
        HintPictureFit fit;
    };
    // The fit is a scale, a left and a top that centre the picture in a 130 by 80 area whose
    // corner is at 25, 25. A width of 101 leaves 29, halved to 14, so left is 39. The 400 by 100
    // picture is scaled by 80 / 100 to 320 wide, and (130 - 320) / 2 = -95 puts left at -70.
    const Case cases[] = {
        {100, 60, {1.0f, 40, 35}},   {101, 61, {1.0f, 39, 34}},  // integer halving
        {260, 40, {0.5f, 25, 55}},                               // wide: to 130 across
        {40, 160, {0.5f, 80, 25}},                               // tall: to 80 high
        {400, 100, {0.8f, -70, 25}},  // tall wins even when it leaves the frame wider than 130
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitHintPicture(c.width, c.height), c.fit) << c.width << "x" << c.height;
}

class HintPrompt : public SidebarWorld {
protected:
    void SetUp() override {
        SidebarWorld::SetUp();
        // The name and size are set directly instead of through SetName, so the tests that only
        // press and read state need no picture file.
        item.name.assign(u"scenes\\level\\lamp.png");
        item.imageWidth = 60;
        item.imageHeight = 40;
    }
    // Works out where the prompt's lines are from its present height, so it is only meaningful
    // while the prompt is open: promptY is 0 once it has closed.
    HintPromptLayout Layout() const {
        std::array<TextExtent, 3> sizes;
        const char16_t* texts[] = {u"Shape (1)", u"Picture (3)", u"Sparkle (5)"};
        for (std::size_t i = 0; i < 3; ++i)
            sizes[i] = gui->Services().text.MeasureTextIn(5, texts[i]);
        return LayOutHintPrompt(sidebar->hints().promptY(), 200, 90, sizes);
    }
    // Options count from 1 and lines from 0, so option must be 1 to 3. The press lands just inside
    // the line's top-left corner.
    void PressLine(int option) {
        const HitRect line = Layout().lines[std::size_t(option - 1)];
        sidebar->mouseDown(line.left + 2, line.top + 1);
    }
    HiddenItem item;
};

TEST_F(HintPrompt, WithTwoHintsOnlyTheSilhouetteCanBeBought) {
    state.setTag(u"hint_count", 2);
    sidebar->RequestHint(item, 300);
    ASSERT_EQ(sidebar->hints().promptY(), 300);
    PressLine(2);
    EXPECT_EQ(sidebar->hints().promptY(), 300) << "an option not offered does nothing";
    EXPECT_EQ(state.getTag(u"hint_count"), 2);
    PressLine(1);
    EXPECT_EQ(sidebar->hints().promptY(), 0);
    EXPECT_EQ(sidebar->hints().highlight(), HintControls::kSilhouette);
    EXPECT_EQ(state.getTag(u"hint_count"), 1);
    EXPECT_EQ(item.hintLevel, 1);
    // One sound in the whole test: neither opening the prompt nor the refused press on the second
    // option made any.
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"sounds\\reveal.wav"});
}

// A level already bought brings its highlight up with the request itself, and the prompt opens
// beside it for the rest. The full picture then costs three, 4 - 3 = 1, and its bit joins the
// first: 1 | 2 = 3.
TEST_F(HintPrompt, ABoughtSilhouetteShowsAgainWithoutCharge) {
    state.setTag(u"hint_count", 4);
    item.hintLevel = 1;
    sidebar->RequestHint(item, 250);
    EXPECT_EQ(sidebar->hints().highlight(), HintControls::kSilhouette);
    EXPECT_EQ(sidebar->hints().promptY(), 250);
    PressLine(1);
    EXPECT_EQ(state.getTag(u"hint_count"), 4) << "the silhouette is no longer offered";
    PressLine(2);
    EXPECT_EQ(sidebar->hints().highlight(), HintControls::kFullPicture);
    EXPECT_EQ(state.getTag(u"hint_count"), 1);
    EXPECT_EQ(item.hintLevel, 3);
}

TEST_F(HintPrompt, ABoughtSparkleRestartsAtNoCostWithoutAPrompt) {
    state.setTag(u"hint_count", 7);
    // The silhouette's bit is set as well, to show that the sparkle wins: the screen gets its
    // action and no highlight comes up.
    item.hintLevel = 4 | 1;
    sidebar->RequestHint(item, 300);
    EXPECT_EQ(screen.actions, std::vector<std::string>{"hint"});
    EXPECT_EQ(sidebar->hints().promptY(), 0);
    EXPECT_EQ(sidebar->hints().highlight(), HintControls::kNoHighlight);
    EXPECT_EQ(state.getTag(u"hint_count"), 7);
    // Buying it the first time: the screen starts it and five hints go.
    item.hintLevel = 0;
    sidebar->RequestHint(item, 300);
    PressLine(3);
    EXPECT_EQ(screen.actions, (std::vector<std::string>{"hint", "hint"}));
    EXPECT_EQ(state.getTag(u"hint_count"), 2);
    EXPECT_EQ(item.hintLevel, 4);
}

TEST_F(HintPrompt, APressOnThePromptOffItsLinesDoesNothingAndIsNoMiss) {
    state.setTag(u"hint_count", 5);
    sidebar->RequestHint(item, 300);
    const HintPromptLayout layout = Layout();
    const int x = layout.picture.left + 12,
              y = layout.picture.top + 12;  // above the lines, left of them
    // Guards the test itself: if the layout put the first line under this point, the press below
    // would buy a hint instead of missing.
    ASSERT_FALSE(layout.lines[0].Contains(x, y));
    EXPECT_TRUE(sidebar->IsOverHintControls(x, y));
    EXPECT_FALSE(sidebar->IsOverHintControls(layout.picture.left + 5, y))
        << "inside the 10-pixel margin";
    sidebar->mouseDown(x, y);
    EXPECT_EQ(sidebar->hints().promptY(), 300);
    EXPECT_EQ(state.getTag(u"hint_count"), 5);
    // The close mark closes it.
    sidebar->mouseDown(layout.closeMark.left + 3, layout.closeMark.top + 3);
    EXPECT_EQ(sidebar->hints().promptY(), 0);
    EXPECT_FALSE(sidebar->IsOverHintControls(x, y));
}

TEST_F(HintPrompt, TheHighlightsCloseMarkClosesHighlightAndPrompt) {
    item.hintLevel = 2;
    sidebar->RequestHint(item, 300);
    EXPECT_TRUE(sidebar->IsOverHintControls(166, 15));
    // The close mark is hit by its diamond shape, so a point near the corner of the square around
    // it misses.
    EXPECT_FALSE(sidebar->IsOverHintControls(151, 1)) << "outside the diamond";
    sidebar->mouseDown(166, 15);
    EXPECT_EQ(sidebar->hints().highlight(), HintControls::kNoHighlight);
    EXPECT_EQ(sidebar->hints().promptY(), 0);
    EXPECT_EQ(sidebar->hints().hintedItem(), nullptr) << "nothing refers to the item any more";
}

TEST_F(HintPrompt, TheSilhouetteIsDrawnDarkAndTheItemKeepsItsLook) {
    // The picture is pure white, so a dark vertex colour in the recorded calls can only come from
    // how the silhouette is drawn.
    WritePicture("scenes\\level\\lamp.png", 60, 200, [](int, int) { return 0xFFFFFFFFu; });
    ASSERT_TRUE(item.SetName(u"scenes\\level\\lamp.png"));
    item.scale = {1.5f, 1.5f, 1};
    item.rotation.roll = 0.3f;
    item.hintLevel = 1;
    sidebar->RequestHint(item, 300);
    device.ClearCalls();
    sidebar->draw();
    const RecordedCall* drawn = nullptr;
    for (const RecordedCall* call : device.CallsOf(RecordedCallKind::DrawTriangles))
        if (call->vertices[0].color.r < 30) drawn = call;
    ASSERT_NE(drawn, nullptr) << "a near-black silhouette";
    float top = 1e9f, bottom = -1e9f;
    for (const Vertex& v : drawn->vertices)
        top = std::min(top, v.y), bottom = std::max(bottom, v.y);
    // The scale is 80 / 200 = 0.4. The item's own scale of 1.5 or its roll would have changed this
    // height, so neither reaches the highlight, and the checks below show that both are still on
    // the item afterwards.
    EXPECT_NEAR(bottom - top, 80.0f, 0.01f) << "200 high, shrunk to the frame";
    EXPECT_EQ(item.scale.x, 1.5f);
    EXPECT_EQ(item.rotation.roll, 0.3f);
    EXPECT_EQ(item.diffuse.r, 1.0f);
}

TEST_F(HintPrompt, TheCounterSaysHowManyHintsAreLeft) {
    screen.showsHintCounter = true;
    for (int count : {1, 4}) {
        state.setTag(u"hint_count", count);
        device.ClearCalls();
        sidebar->draw();
        EXPECT_FALSE(device.CallsOf(RecordedCallKind::DrawTriangles).empty());
    }
    // The loop only checks that something is drawn; the number is read back here and is 4, the
    // last count set.
    EXPECT_EQ(SidebarStateJson()["sidebar"]["hints"]["count"], 4);
}

TEST_F(SidebarHintsTest, GemFourFliesIntoTheFrameInOneSecondOfUnblockedUpdates) {
    // The probe behind the gem shows when the gem's entry completes, as the queue reaches it only
    // then.
    queue.enqueueScript(u"gem 4, probe", nullptr);
    Frames(1);
    ASSERT_EQ(Running(), "gem 4");
    EXPECT_EQ(state.getTag(u"gem4_found"), 0);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"sounds\\gem.wav"});
    ASSERT_EQ(screen.effects.size(), 1u);
    const auto* trail = dynamic_cast<const ChainedEffect*>(screen.effects[0].get());
    ASSERT_NE(trail, nullptr);
    // The path is in coordinates with the origin at the middle of the 800 by 600 screen and y
    // upwards, so a screen point becomes x - 400, 300 - y. The gem leaves from 597, 441 and
    // arrives at 4, 4.
    EXPECT_EQ(trail->path->from.x, 597.0f - 400.0f);
    EXPECT_EQ(trail->path->from.y, 300.0f - 441.0f);
    EXPECT_EQ(trail->path->to.x, 4.0f - 400.0f);
    EXPECT_EQ(trail->path->to.y, 300.0f - 4.0f);
    // Gems count from 0 here and from 1 in scripts and tags, so gem 4 is 3, and -1 means none is
    // flying.
    EXPECT_EQ(sidebar->gems().flyingGem(), 3);
    EXPECT_FALSE(sidebar->gems().isShown(3)) << "in flight, not yet in its place";

    for (int i = 0; i < 25; ++i) sidebar->update(0.02f);  // half a second
    EXPECT_NEAR(sidebar->gems().progress(), 0.5f, 1e-4);
    boxes->openBox(11, u"tutorial_nocombine");
    for (int i = 0; i < 100; ++i) sidebar->update(0.02f);
    EXPECT_NEAR(sidebar->gems().progress(), 0.5f, 1e-4) << "a box holds the gem where it is";
    boxes->closeBox();
    Frames(2);
    // Half a second was flown before the box, and 24 steps make about 0.98, so the gem is still
    // under way. Two more steps, not one, carry it clearly past 1 whatever the rounding.
    for (int i = 0; i < 24; ++i) sidebar->update(0.02f);
    EXPECT_EQ(Running(), "gem 4");
    for (int i = 0; i < 2; ++i) sidebar->update(0.02f);
    EXPECT_EQ(sidebar->gems().flyingGem(), -1);
    EXPECT_TRUE(sidebar->gems().isShown(3));
    Frames(1);
    EXPECT_EQ(Running(), "probe ");
}

// No flight and no trail start for such a number, yet the entry must still complete, or the
// scripts behind it would wait for good.
TEST_F(SidebarHintsTest, AGemNumberOutsideOneToEightCompletesAtOnce) {
    queue.enqueueScript(u"gem 9, probe", nullptr);
    Frames(2);
    EXPECT_EQ(Running(), "probe ");
    EXPECT_EQ(sidebar->gems().flyingGem(), -1);
    EXPECT_TRUE(screen.effects.empty());
}

}  // namespace
