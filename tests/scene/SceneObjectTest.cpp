// The scene object base: visibility, sounds through the conditions, the fade, hit tests, texts
// chosen by condition, drag and copy.
#include <gtest/gtest.h>

#include "FadeCommand.h"
#include "platform/Singletons.h"
#include "script/EventQueue.h"
#include "script/GameState.h"
#include "support/SceneCoreSupport.h"

namespace {

// The object is never handed the state, yet its conditions see the tags set on it, so a GameState
// has to exist while conditions are evaluated.
class SceneObjectTest : public ::testing::Test {
protected:
    GameState state;
    SceneObject object;
};

TEST_F(SceneObjectTest, VisibilityFollowsTheConditionWhileEnabled) {
    struct Case {
        const char16_t* condition;
        bool shownBefore;
        bool expected;
    } cases[] = {
        {u"", false, true},
        {u"tag lit", true, false},  // hidden even though a script showed it
        {u"!tag lit", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.condition));
        object.visibilityCondition.assign(c.condition);
        // Each row starts from the opposite of the expected value, so SetEnabled has to work out
        // the visibility and cannot pass by leaving it alone.
        object.shown = c.shownBefore;
        object.SetEnabled(true);
        EXPECT_EQ(object.shown, c.expected);
        EXPECT_EQ(object.IsVisible(), c.expected);
    }
    // The last row left the object shown, so disabling it is what makes it invisible.
    object.SetEnabled(false);
    EXPECT_FALSE(object.IsVisible());
}

TEST_F(SceneObjectTest, ConditionsAreEvaluatedAtEachQuery) {
    object.defaultDescription.assign(u"a door");
    object.AddDescription(u"tag open 1", u"an open door");
    object.AddDescription(u"use key", u"the key fits");
    object.defaultEvent.assign(u"say closed");
    object.AddEvent(u"tag open 1", u"scene hall");
    object.AddEvent(u"use key", u"tag open 1");
    object.defaultCursor = 3;
    object.AddCursor(u"tag open 1", u"7");

    FixedWString<512> text;
    object.GetDescription(text, false);
    EXPECT_EQ(text.view(), u"a door");
    EXPECT_TRUE(object.GetEvent(text, false));
    EXPECT_EQ(text.view(), u"say closed");
    EXPECT_EQ(object.GetCursor(), 3);

    // Nothing on the object is touched here. The next queries pick the first entry whose condition
    // is now true in place of the default: the texts for the open door, and 7 for the cursor.
    state.setTag(u"open", 1);
    object.GetDescription(text, false);
    EXPECT_EQ(text.view(), u"an open door");
    EXPECT_TRUE(object.GetEvent(text, false));
    EXPECT_EQ(text.view(), u"scene hall");
    EXPECT_EQ(object.GetCursor(), 7);

    // With useOnly only entries that mention "use" count, and the defaults never do.
    EXPECT_FALSE(object.GetEvent(text, true));
    // A query that finds nothing clears the buffer, which still held "scene hall" from the call
    // before.
    EXPECT_TRUE(text.empty());
    object.GetDescription(text, true);
    EXPECT_TRUE(text.empty());
}

TEST_F(SceneObjectTest, ClickEventsAndCursorNumbers) {
    EXPECT_FALSE(object.HasClickEvent());
    object.AddEvent(u"tag never", u"say no");
    EXPECT_FALSE(object.HasClickEvent());
    object.AddEvent(u"use rope", u"say tied");  // mentions "use": counts whatever the hand holds
    EXPECT_TRUE(object.HasClickEvent());

    object.defaultCursor = 2;
    // The empty condition makes this entry win over the default cursor 2, and its text, which does
    // not parse as a number, gives 0.
    object.AddCursor(u"", u"not a number");
    EXPECT_EQ(object.GetCursor(), 0);
}

TEST_F(SceneObjectTest, FadeTakesThirtyTwoStepsAndNotifiesOnlyWithATarget) {
    EventQueue queue;
    AddWaitingFadeVerb(queue);
    for (bool withTarget : {false, true}) {
        SCOPED_TRACE(withTarget);
        ASSERT_TRUE(StartWaitingFade(queue));

        object.enabled = true;
        // The second round starts with the object hidden at opacity 0 from the first. StartFade
        // has to show it and put the opacity back to 255, or the check after 31 steps would fail.
        object.StartFade(true, withTarget ? &queue : nullptr);
        for (int step = 1; step < 32; ++step) object.Update(SceneObject::kFadeStepSeconds);
        // A step takes 8 off the opacity, so 31 steps leave 255 - 248 = 7. The last step would go
        // below zero; it stops at 0, hides the object and ends the fade.
        EXPECT_EQ(object.opacity, 255 - 31 * 8);
        EXPECT_TRUE(object.shown);
        object.Update(SceneObject::kFadeStepSeconds);
        EXPECT_EQ(object.opacity, 0);
        EXPECT_FALSE(object.shown);
        EXPECT_EQ(object.fadeState, kFadeNone);
        // The waiting fade command ends when the object notifies the queue. Without a target it is
        // still running after the fade is over.
        EXPECT_EQ(queue.isCommandRunning(), !withTarget);
    }
}

TEST_F(SceneObjectTest, FadeAdvancesSeveralStepsInOneLongFrame) {
    object.StartFade(false, nullptr);
    EXPECT_TRUE(object.shown);
    EXPECT_EQ(object.opacity, 0);
    // This is shorter than one step of 0.025 s, so the opacity stays, but the time is kept and
    // counts towards the next call.
    object.Update(0.01f);
    EXPECT_EQ(object.opacity, 0);
    object.Update(0.1f);  // 0.11 s in all: four steps, 0.01 s left over
    EXPECT_EQ(object.opacity, 32);
    // From 32 the opacity needs 28 more steps of 8, far fewer than these frames supply. It stops
    // at 255 and does not run over.
    for (int i = 0; i < 40; ++i) object.Update(0.1f);
    EXPECT_EQ(object.opacity, 255);
    EXPECT_EQ(object.fadeState, kFadeNone);
}

TEST_F(SceneObjectTest, HitTestEdgesAndThePolygonOverTheRectangle) {
    object.enabled = true;
    // The left and top edges belong to the rectangle, the right and bottom edges do not: x runs
    // from 10 to 29 and y from 20 to 39.
    object.hitRect = {10, 20, 30, 40};
    struct Case {
        int x, y;
        bool hit;
    } rectCases[] = {
        {10, 20, true}, {29, 39, true}, {30, 25, false}, {15, 40, false}, {9, 25, false}};
    for (const Case& c : rectCases)
        EXPECT_EQ(object.HitTest(c.x, c.y, true), c.hit) << c.x << "," << c.y;

    object.shown = false;
    // The last argument asks whether the object must be shown. With false a hidden object can
    // still be hit.
    EXPECT_FALSE(object.HitTest(15, 25, true));
    EXPECT_TRUE(object.HitTest(15, 25, false));
    object.shown = true;

    // A triangle away from the rectangle: only the polygon decides.
    object.AddPolygonPoint(100, 100);
    object.AddPolygonPoint(200, 100);
    object.AddPolygonPoint(100, 200);
    // The region is built after the last point is in; from then on the rectangle no longer counts.
    object.BuildPolygonRegion();
    EXPECT_FALSE(object.HitTest(15, 25, true));
    // The slanted side is the line x + y = 300. The point (120, 120) sums to 240 and is inside,
    // (190, 190) sums to 380 and is outside.
    EXPECT_TRUE(object.HitTest(120, 120, true));
    EXPECT_FALSE(object.HitTest(190, 190, true));

    // With an empty rectangle and no polygon nothing is hit, not even the origin.
    SceneObject empty;
    empty.enabled = true;
    EXPECT_FALSE(empty.HitTest(0, 0, false));
}

TEST_F(SceneObjectTest, PolygonRegionUsesNonzeroWinding) {
    // A five-pointed star drawn in one stroke: its centre is wound twice and stays inside.
    PolygonRegion star({{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}});
    // An even-odd rule would count the centre as outside, since it is wound twice; nonzero winding
    // keeps it in.
    EXPECT_TRUE(star.Contains(50, 50));
    EXPECT_TRUE(star.Contains(50, 10));
    EXPECT_FALSE(star.Contains(5, 80));
    // Edges: a square includes its left and top edges only.
    PolygonRegion square({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_TRUE(square.Contains(0, 0));
    EXPECT_TRUE(square.Contains(0, 9));
    EXPECT_FALSE(square.Contains(10, 5));
    EXPECT_FALSE(square.Contains(5, 10));
}

TEST_F(SceneObjectTest, SortKeyPrefersSortingZ) {
    object.position.z = 12;
    EXPECT_EQ(object.SortKey(), 12);
    object.sortingZ = -3;
    EXPECT_EQ(object.SortKey(), -3);
    // Zero means that no sorting z is set, so the key falls back to position.z, here 12.
    object.sortingZ = 0.0f;  // cannot ask for an explicit 0.0
    EXPECT_EQ(object.SortKey(), 12);
}

TEST_F(SceneObjectTest, DragMovesUnlessLocked) {
    object.position = {100, 100, 0};
    object.BeginDrag(10, 10);
    // The pointer moved by +5 and -3 since BeginDrag, which takes the object from (100, 100) to
    // (105, 97).
    object.Drag(15, 7);
    EXPECT_EQ(object.position.x, 105);
    EXPECT_EQ(object.position.y, 97);
    object.locked = true;
    // Unlocked, this would have taken x to 140.
    object.Drag(50, 50);
    EXPECT_EQ(object.position.x, 105);
}

TEST_F(SceneObjectTest, DrawAtRestoresPlacement) {
    struct Probe : SceneObject {
        Vec3 seen;
        std::int16_t seenOpacity = 0;
        bool seenVisible = false;
        // Draw runs inside DrawAt, so it sees the temporary values that are gone again once DrawAt
        // returns.
        void Draw() override {
            seen = position;
            seenOpacity = opacity;
            seenVisible = IsVisible();
        }
    } probe;
    probe.position = {1, 2, 3};
    probe.opacity = 100;
    // An opacity of -1 keeps the object's own, here 100; the later call passes 40 and replaces it
    // for that one drawing.
    probe.DrawAt(10, 20, 30, -1);
    EXPECT_EQ(probe.seen.x, 10);
    EXPECT_EQ(probe.seenOpacity, 100);
    // The probe was never enabled, so DrawAt makes it visible for the drawing and then puts
    // enabled back to false.
    EXPECT_TRUE(probe.seenVisible);
    probe.DrawAt(0, 0, 0, 40);
    EXPECT_EQ(probe.seenOpacity, 40);
    EXPECT_EQ(probe.position.x, 1);
    EXPECT_EQ(probe.opacity, 100);
    EXPECT_FALSE(probe.enabled);
}

TEST_F(SceneObjectTest, CopyLeavesReserved3LockedAndZPriority) {
    auto source = PlainObject(kTagObject2D, kPictureGroups);
    source->name.assign(u"scenes\\a.png");
    source->position = {1, 2, 3};
    source->AddEvent(u"c", u"e");
    source->AddPolygonPoint(0, 0);
    source->AddPolygonPoint(10, 0);
    source->AddPolygonPoint(0, 10);
    source->reserved3 = 9;
    source->locked = true;
    source->hasZPriority = true;
    auto copy = PlainObject(kTagObject2D, kPictureGroups);
    copy->CopyFrom(*source);
    EXPECT_EQ(copy->name.view(), u"scenes\\a.png");
    EXPECT_EQ(copy->position.z, 3);
    ASSERT_EQ(copy->events.size(), 1u);
    EXPECT_EQ(copy->polygonPointCount, 3);
    // The source never built its region. The copy takes the points and has a region of its own
    // afterwards.
    ASSERT_TRUE(copy->polygonRegion);
    // The copy keeps its default of 1 and does not take the 9 of the source; locked and
    // hasZPriority likewise stay false.
    EXPECT_EQ(copy->reserved3, 1u);
    EXPECT_FALSE(copy->locked);
    EXPECT_FALSE(copy->hasZPriority);
}

}  // namespace
