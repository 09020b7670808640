// The scene's object list: draw order, the object under the pointer, name searches, the hidden
// item under the pointer and the object limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "platform/Trace.h"
#include "scene/Animation2D.h"
#include "scene/HiddenItem.h"
#include "scene/Hotspot.h"
#include "scene/Object2D.h"
#include "scene/Scene.h"
#include "scene/SceneSidebar.h"
#include "support/SceneCoreSupport.h"
#include "support/SceneWorld.h"

namespace {

// Logs its passes as "<pass><id>".
struct DrawProbe : SceneObject {
    // The probes of a test share one log by reference, so the order of its entries is the order in
    // which the scene called them, across objects and across passes.
    DrawProbe(std::vector<std::string>& log, std::string id) : log_(log), id_(std::move(id)) {
        // Set here because the draw tests fill in depth and shown but leave enabled alone.
        enabled = true;
    }
    void PreDraw() override { log_.push_back("pre" + id_); }
    void Draw() override { log_.push_back(id_); }
    void PostDraw() override { log_.push_back("post" + id_); }
    std::vector<std::string>& log_;
    std::string id_;
};

// Append takes over the ownership and gives back a plain pointer, through which a test goes on
// changing the object after it has joined the scene.
SceneObject* Add(Scene& scene, std::unique_ptr<SceneObject> object) {
    return scene.objects->Append(std::move(object));
}

// The sort keys come out as b 1, d 2, a 5 and c 5. A sortingZ other than 0 takes the place of z,
// so d sorts by 2 and not by 9, which would put it last. The objects a and c tie and keep the
// order in which they were added.
TEST(SceneDraw, AscendingKeysWithTiesInSceneOrder) {
    Scene scene;
    std::vector<std::string> log;
    const struct {
        const char* id;
        float z, sortingZ;
        bool shown;
    } objects[] = {{"a", 5, 0, true},
                   {"b", 1, 0, true},
                   {"c", 5, 0, true},
                   {"d", 9, 2, true},
                   {"e", 0, 0, false}};
    for (const auto& o : objects) {
        auto probe = std::make_unique<DrawProbe>(log, o.id);
        probe->position.z = o.z;
        probe->sortingZ = o.sortingZ;
        probe->shown = o.shown;
        Add(scene, std::move(probe));
    }
    scene.Draw();
    // The passes do not interleave: PreDraw runs through the whole sorted list before the first
    // Draw, and Draw before the first PostDraw. The hidden e, whose key of 0 would come first,
    // appears in none of them.
    const std::vector<std::string> expected = {"preb", "pred", "prea",  "prec",  "b",     "d",
                                               "a",    "c",    "postb", "postd", "posta", "postc"};
    EXPECT_EQ(log, expected);
}

// The ids are the indexes into keys. The order 3, 1, 2, 0 means -1 first, then 0.0 and -0.0 as a
// tie in scene order, then NaN.
TEST(SceneDraw, MinusZeroTiesWithZeroAndDamagedKeysGoLast) {
    Scene scene;
    std::vector<std::string> log;
    // NaN compares false with any number, so under a plain less-than it would seem equal to its
    // neighbours, and a sort needs a consistent order. It stands first here, so that a sort which
    // left it in place would fail the test.
    const float keys[] = {std::numeric_limits<float>::quiet_NaN(), 0.0f, -0.0f, -1.0f};
    for (int i = 0; i < 4; ++i) {
        auto probe = std::make_unique<DrawProbe>(log, std::to_string(i));
        probe->position.z = keys[i];
        Add(scene, std::move(probe));
    }
    scene.Draw();
    log.resize(4);  // the PreDraw pass
    EXPECT_EQ(log, (std::vector<std::string>{"pre3", "pre1", "pre2", "pre0"}));
}

// Answers the pixel test by a rectangle of its own, apart from its click area.
struct PixelProbe : SceneObject {
    // The two unnamed flags do not matter to the probe. Visibility counts only when the caller
    // asks for it, and hitRect is not consulted, so a search by pixels and one by click area can
    // give different answers at the same point.
    bool HitTestPixels(std::int16_t x, std::int16_t y, bool, bool requireVisible) override {
        return (!requireVisible || IsVisible()) && pixels.Contains(x, y);
    }
    HitRect pixels;
};

// The object under the point, walking the sorted visible objects from the front as the rule
// says; ObjectAt must give the same answer however it gets there.
SceneObject* ReferenceObjectAt(const Scene& scene, std::int16_t x, std::int16_t y, int n,
                               bool pixelTest) {
    std::vector<SceneObject*> sorted;
    scene.objects->ForEach([&](SceneObject& o) {
        if (o.enabled && o.shown) sorted.push_back(&o);
    });
    // The sort must be stable: equal keys stay in scene order, and since the walks below go
    // backwards, the object added later is met first.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](auto* a, auto* b) { return a->SortKey() < b->SortKey(); });
    // The first walk takes just the objects with priority and a click area, and it uses HitTest
    // even when pixelTest is set. The count k++ stands last in the condition, so short-circuiting
    // makes it count hits and not the objects passed over.
    int k = 0;
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        SceneObject& o = **it;
        if ((!o.hitRect.IsEmpty() || o.polygonRegion) && o.hasZPriority && o.HitTest(x, y, true) &&
            k++ == n)
            return &o;
    }
    // The count starts again, and objects with priority take part a second time. Take a priority
    // object at depth 1 behind a plain one at depth 10, both under the point. For n 0 the first
    // walk returns the priority object. For n 1 the first walk ends with one hit, then the second
    // counts the plain one as 0 and returns the priority object again as 1.
    k = 0;
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        SceneObject& o = **it;
        if ((pixelTest ? o.HitTestPixels(x, y, true, true) : o.HitTest(x, y, true)) && k++ == n)
            return &o;
    }
    return nullptr;
}

// The pointer search reads polygons only in a scene whose own objects have one: objects of other
// scenes and objects outside every scene (cursor pictures) do not count.
TEST(SceneObjectAt, OnlyTheScenesOwnPolygonRegionsCount) {
    // The region comes from BuildPolygonRegion; the points added before it are its input. The
    // tests below count regions, not points.
    auto triangle = [](SceneObject& object) {
        object.AddPolygonPoint(0, 0);
        object.AddPolygonPoint(10, 0);
        object.AddPolygonPoint(0, 10);
        object.BuildPolygonRegion();
    };
    Scene scene, other;
    // This object has a region but joins no list, so neither scene's count may include it.
    Object2D outside;
    triangle(outside);
    SceneObject* inOther = other.objects->CreateObject(kTagObject2D);
    triangle(*inOther);
    EXPECT_EQ(scene.objects->PolygonRegionCount(), 0u);
    EXPECT_EQ(other.objects->PolygonRegionCount(), 1u);

    // A region can reach the count in two ways: it is built on an object already in the list, or
    // the object brings it along when it is appended. Together they give 2.
    SceneObject* built = scene.objects->CreateObject(kTagObject2D);
    triangle(*built);  // built after it joined the scene
    auto before = std::make_unique<Object2D>();
    triangle(*before);  // built before it joined
    Add(scene, std::move(before));
    EXPECT_EQ(scene.objects->PolygonRegionCount(), 2u);
    // Building again from an empty point list takes the region away, so the count falls from 2 to
    // 1 while the other scene keeps its own 1.
    built->hitPolygon.clear();
    built->BuildPolygonRegion();
    EXPECT_EQ(scene.objects->PolygonRegionCount(), 1u);
    EXPECT_EQ(other.objects->PolygonRegionCount(), 1u);
}

TEST(SceneObjectAt, AgreesWithTheSortedWalkOnRandomScenes) {
    // The seed is fixed, so a failing round comes back when the test is run again. The
    // multiplication relies on unsigned arithmetic, which wraps at 32 bits by definition.
    std::uint32_t seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        // Gives 0 to range - 1, so range must be above 0. The shift drops the low bits, which
        // repeat after few steps in a generator of this type.
        return int((seed >> 8) % std::uint32_t(range));
    };
    // Left and top lie in 0 to 79 and the sides are 0 to 59 long, so some rectangles have no area.
    // The points tried later lie in 0 to 119, which gives both hits and misses.
    auto rect = [&next]() {
        const int left = next(80), top = next(80);
        return HitRect{left, top, left + next(60), top + next(60)};
    };
    int roundsWithPolygons = 0,
        roundsWithout = 0;  // the search reads polygons only when some exist
    for (int round = 0; round < 50; ++round) {
        Scene scene;
        for (int i = 0, count = 1 + next(40); i < count; ++i) {
            auto probe = std::make_unique<PixelProbe>();
            probe->groups = kPictureGroups;
            probe->enabled = next(8) != 0;
            // Up to 40 objects share four depths, so ties are common and the rule for equal keys
            // is put to the test.
            probe->position.z = float(next(4));
            probe->hitRect = next(3) == 0 ? HitRect{} : rect();
            probe->pixels = rect();
            if (next(3) == 0) {  // a triangle, which decides over the rectangle
                const int x0 = next(100), y0 = next(100);
                probe->AddPolygonPoint(x0, y0);
                probe->AddPolygonPoint(x0 + next(60), y0 + next(20));
                probe->AddPolygonPoint(x0 + next(20), y0 + next(60));
                probe->BuildPolygonRegion();
            }
            SceneObject* o = Add(scene, std::move(probe));
            // These are set after the object has joined the scene, so the search has to go by
            // their present values and not by what held at the time of Append.
            o->sortingZ = next(3) == 0 ? float(next(4)) : 0.0f;
            o->hasZPriority = next(4) == 0;
            o->shown = next(6) != 0;
        }
        // The conditional expression names one of the two counters, and the increment applies to
        // that one.
        ++(scene.objects->PolygonRegionCount() != 0 ? roundsWithPolygons : roundsWithout);
        for (int probe = 0; probe < 40; ++probe) {
            const auto x = std::int16_t(next(120)), y = std::int16_t(next(120));
            const int n = next(3);
            const bool pixelTest = next(2) == 0;
            // The pointers themselves are compared, and a miss must be nullptr on both sides. The
            // assertion ends the test at the first difference, with the values needed to find it
            // again.
            ASSERT_EQ(scene.ObjectAt(x, y, n, pixelTest),
                      ReferenceObjectAt(scene, x, y, n, pixelTest))
                << "round " << round << " at " << x << "," << y << " n " << n << " pixels "
                << pixelTest;
        }
    }
    // Without these two checks, a change to the ranges above could leave one way of searching
    // untried and the test would still pass.
    EXPECT_GT(roundsWithPolygons, 0);
    EXPECT_GT(roundsWithout, 0);
}

// The point 75,75 lies in both rectangles: index 0 is the object added later, index 1 the earlier
// one, and index 2 is past the last hit. The point 25,25 lies in the first alone.
TEST(SceneObjectAt, EqualDepthsLetTheLaterObjectWin) {
    Scene scene;
    SceneObject* first = Add(scene, PlacedObject(5, {0, 0, 100, 100}));
    SceneObject* second = Add(scene, PlacedObject(5, {50, 50, 150, 150}));
    EXPECT_EQ(scene.ObjectAt(75, 75, 0, false), second);
    EXPECT_EQ(scene.ObjectAt(75, 75, 1, false), first);
    EXPECT_EQ(scene.ObjectAt(75, 75, 2, false), nullptr);
    EXPECT_EQ(scene.ObjectAt(25, 25, 0, false), first);
    EXPECT_EQ(scene.ObjectAt(200, 200, 0, false), nullptr);
}

// The small object is at depth 1 and the large one at 10, so the large one wins until the flag is
// set. The flag helps only where the small object itself is hit, as the last check shows.
TEST(SceneObjectAt, ZPriorityWinsBehindALargerObject) {
    Scene scene;
    SceneObject* small = Add(scene, PlacedObject(1, {40, 40, 60, 60}));
    SceneObject* large = Add(scene, PlacedObject(10, {0, 0, 800, 600}));
    EXPECT_EQ(scene.ObjectAt(50, 50, 0, false), large);
    small->hasZPriority = true;
    EXPECT_EQ(scene.ObjectAt(50, 50, 0, false), small);
    EXPECT_EQ(scene.ObjectAt(10, 10, 0, false), large);  // outside the small one
}

// The names matter here: two contain "lamp" and all three contain "hall" in some mix of capitals,
// so that one set of objects serves both searches.
TEST(SceneObjectAt, HiddenAndDisabledObjectsAreFoundByNameOnly) {
    Scene scene;
    SceneObject* hidden = Add(scene, PlacedObject(9, {0, 0, 100, 100}));
    hidden->name.assign(u"scenes\\Hall\\Lamp.png");
    hidden->shown = false;
    SceneObject* disabled = Add(scene, PlacedObject(8, {0, 0, 100, 100}));
    disabled->name.assign(u"scenes\\hall\\lamp_glow.png");
    disabled->enabled = false;
    SceneObject* visible = Add(scene, PlacedObject(1, {0, 0, 100, 100}));
    visible->name.assign(u"scenes\\hall\\floor.png");

    EXPECT_EQ(scene.ObjectAt(50, 50, 0, false), visible);
    EXPECT_EQ(scene.ObjectAt(50, 50, 1, false), nullptr);
    // FindByName counts from 1, unlike ObjectAt, so 0 finds nothing. It looks for a part of the
    // path and ignores case: "hall" matches the folder of all three, and the third is the visible
    // one. The last argument limits the kind, and 0 accepts any.
    EXPECT_EQ(scene.FindByName(u"LAMP", 1, 0), hidden);
    EXPECT_EQ(scene.FindByName(u"lamp", 2, 0), disabled);
    EXPECT_EQ(scene.FindByName(u"lamp", 0, 0), nullptr);
    EXPECT_EQ(scene.FindByName(u"lamp", 3, 0), nullptr);
    EXPECT_EQ(scene.FindByName(u"hall", 3, 0), visible);
    EXPECT_EQ(scene.FindByName(u"lamp", 1, kTagHotspot), nullptr);
}

// The odd steps 1 and 3 add the hidden items, kept as items[0] and items[1]. The pictures between
// them must not use up a number, and the count starts at 1.
TEST(SceneObjectAt, FindNthOfKindCountsInSceneOrder) {
    Scene scene;
    SceneObject* items[2];
    for (int i = 0; i < 4; ++i) {
        SceneObject* o =
            Add(scene, PlainObject(i % 2 ? kTagHiddenItem : kTagObject2D, kPictureGroups));
        if (i % 2) items[i / 2] = o;
    }
    EXPECT_EQ(scene.FindNthOfKind(1, kTagHiddenItem), items[0]);
    EXPECT_EQ(scene.FindNthOfKind(2, kTagHiddenItem), items[1]);
    EXPECT_EQ(scene.FindNthOfKind(3, kTagHiddenItem), nullptr);
}

TEST(SceneObjectAt, TheSidebarIsAnyObjectNamedSoHiddenOrNot) {
    Scene scene;
    EXPECT_FALSE(SceneHasSidebar(scene));
    SceneObject* floor = Add(scene, PlacedObject(1, {0, 0, 100, 100}));
    floor->name.assign(u"scenes\\hall\\floor.png");
    EXPECT_FALSE(SceneHasSidebar(scene));
    SceneObject* sidebar = Add(scene, PlainObject(kTagObject2D, kPictureGroups));
    // The word is in the folder part of the path and the file is called otherwise, which is enough
    // for the object to count.
    sidebar->name.assign(u"scenes\\SideBar\\panel.jpg");
    sidebar->shown = false;
    EXPECT_TRUE(SceneHasSidebar(scene));
}

// Pictures with real pixels: a hidden item behind pictures that do or do not cover it.
class SceneItemAt : public ::testing::Test {
protected:
    void SetUp() override {
        // The size sets the test points: 50,50 is on the picture and 150,50 is beside it.
        world.AddPicture("scenes\\opaque.png", 100, 100, 0xFF808080);
        world.Open();
    }
    template <class Kind>
    Kind* Picture(Scene& scene, float z) {
        auto picture = std::make_unique<Kind>();
        picture->position.z = z;
        picture->enabled = true;
        // A non-fatal check, because the fatal ones of GoogleTest return without a value and so
        // work only in void functions.
        EXPECT_TRUE(picture->SetName(u"scenes\\opaque.png"));
        return static_cast<Kind*>(Add(scene, std::move(picture)));
    }
    SceneWorld world;
};

// The item stays at depth 1 while one cover at depth 2 is changed step by step. Each exemption is
// undone before the next is tried, so that each check depends on a single property.
TEST_F(SceneItemAt, StillPicturesCoverItemsUnlessTheyIgnoreClicks) {
    Scene scene;
    HiddenItem* item = Picture<HiddenItem>(scene, 1);
    EXPECT_EQ(scene.ItemAt(50, 50), item);
    EXPECT_EQ(scene.ItemAt(150, 50), nullptr);

    Object2D* cover = Picture<Object2D>(scene, 2);
    EXPECT_EQ(scene.ItemAt(50, 50), nullptr);
    cover->ignoreWhenClicking = true;
    EXPECT_EQ(scene.ItemAt(50, 50), item);
    cover->ignoreWhenClicking = false;
    cover->scrollDirection = kScrollLeft;  // a scrolling layer never covers
    EXPECT_EQ(scene.ItemAt(50, 50), item);
    cover->scrollDirection = kScrollNone;
    cover->shown = false;
    EXPECT_EQ(scene.ItemAt(50, 50), item);

    // A picture behind the item does not matter, nor an animation in front of it.
    cover->shown = true;
    // Depth 0 puts the cover behind the item, and it stays there for the rest of the test. What
    // then lies in front of the item is the animation at 3 and later the second item at 4.
    cover->position.z = 0;
    EXPECT_EQ(scene.ItemAt(50, 50), item);
    Picture<Animation2D>(scene, 3);
    EXPECT_EQ(scene.ItemAt(50, 50), item);
    // An item behind an item: the front one.
    HiddenItem* front = Picture<HiddenItem>(scene, 4);
    EXPECT_EQ(scene.ItemAt(50, 50), front);
}

// Key names are matched without regard to case, as the two spellings show. The hotspot bound to
// VK_RETURN answers to 13 and to 32 alike, and the one without a key must stay silent.
TEST(SceneKeys, HotspotsBoundToKeysRunTheirEvent) {
    GameState state;
    EventQueue queue;
    Scene scene;
    auto* plain = static_cast<Hotspot*>(scene.objects->CreateObject(kTagHotspot));
    plain->defaultEvent.assign(u"say plain");
    auto* escape = static_cast<Hotspot*>(scene.objects->CreateObject(kTagHotspot));
    escape->keyboardKey.assign(u"vk_escape");
    escape->defaultEvent.assign(u"say escape");
    auto* enter = static_cast<Hotspot*>(scene.objects->CreateObject(kTagHotspot));
    enter->keyboardKey.assign(u"VK_RETURN");
    enter->defaultEvent.assign(u"say enter");
    enter->shown = false;  // hidden hotspots are bound all the same

    struct Case {
        int key;
        const char16_t* word;
    } cases[] = {{27, u"escape"}, {13, u"enter"}, {32, u"enter"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The queue is emptied first, so that the one command found afterwards comes from this
        // key.
        queue.clearQueue();
        EXPECT_TRUE(scene.OnKey(c.key));
        ASSERT_EQ(queue.commands().size(), 1u);
        // The event "say enter" is split into words, and word1 is the one after the verb. No
        // object goes with the command, although a hotspot gave the event.
        EXPECT_EQ(queue.commands().front().word1.view(), c.word);
        EXPECT_EQ(queue.thisObject(), nullptr);
    }
    // With its key name gone, the hotspot no longer takes key 32, and OnKey reports that nobody
    // did.
    enter->keyboardKey.clear();
    EXPECT_FALSE(scene.OnKey(32));
}

TEST(SceneObjectList, RefusesObjectsPastTheLimit) {
    std::vector<std::u16string> traces;
    // The sink copies the text of each line and holds a reference to the local vector, so it is
    // taken out again below, before the vector goes away.
    SetTraceSink([&](WStringView line) { traces.emplace_back(line); });
    SceneObjectList list;
    for (std::size_t i = 0; i < SceneObjectList::kMaxObjects; ++i)
        ASSERT_TRUE(list.Append(std::make_unique<SceneObject>()));
    // The list is full, so one more object is refused with nullptr and the size stays put. The
    // refusal leaves one trace line, while filling the list to the limit leaves none.
    EXPECT_EQ(list.CreateObject(kTagObject2D), nullptr);
    EXPECT_EQ(list.size(), SceneObjectList::kMaxObjects);
    SetTraceSink({});
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0], u"CRITICAL ERROR - Max objects per scene exceeded");
    // A new list has room, so a nullptr from it is due to the kind: a tag that no object has, or
    // one that cannot be created here. The last line shows that the list itself works.
    SceneObjectList fresh;
    EXPECT_EQ(fresh.CreateObject(FourCC("NONE")), nullptr);
    EXPECT_EQ(fresh.CreateObject(kTagBink), nullptr);
    EXPECT_NE(fresh.CreateObject(kTagObject2D), nullptr);
}

TEST(SceneObjectList, DestroyingAnObjectClearsTheQueuesThisObject) {
    EventQueue queue;
    auto list = std::make_unique<SceneObjectList>();
    SceneObject* object = list->Append(std::make_unique<SceneObject>());
    // The queue keeps a plain pointer to the object. When the list destroys its objects the
    // pointer must become null, or a later command would use freed memory.
    queue.enqueueScript(u"wait 1", object);
    list.reset();
    EXPECT_EQ(queue.thisObject(), nullptr);
}

}  // namespace
