// Hotspots: the mouse-over object and sound, the click sound, keys and the hotspot record.
#include <gtest/gtest.h>

#include "platform/ScopedGlobal.h"
#include "render/GuiServices.h"
#include "scene/Hotspot.h"
#include "scene/Object2D.h"
#include "support/ObjectTestWorld.h"
#include "support/SceneCoreSupport.h"

namespace {

// Drives a hotspot through Update, Click and key presses and watches its flag, the glow picture,
// the sound channels and the command queue. PointAt writes the pointer into g_app, and the next
// Update turns it into mouse-over state. SetUp registers the files before the world starts, builds
// the scene that is installed as the current one, and leaves the pointer inside the hotspot, so
// each test begins with a mouse-over one Update away.
class HotspotTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.AddPicture("scenes\\glow.png", 8, 8, 0xFFFFFF00);
        world.AddBytes("sounds\\hum.wav", SilentWave(2.0f));
        world.AddBytes("sounds\\click.wav", SilentWave(0.5f));
        world.Start();
        scene.objects = std::make_unique<SceneObjectList>();
        glow = static_cast<Object2D*>(scene.objects->CreateObject(kTagObject2D));
        glow->SetName(u"scenes\\glow.png");
        spot = static_cast<Hotspot*>(scene.objects->CreateObject(kTagHotspot));
        // Left, top, right and bottom: x 150 is inside and x 250 outside, which would not hold if
        // the last two were a width and height.
        spot->hitRect = {100, 100, 200, 200};
        // Finds the picture set as scenes\glow.png, so folder, extension and letter case do not
        // matter.
        spot->mouseOverObject.assign(u"GLOW");
        spot->mouseOverSound.assign(u"sounds\\hum.wav");
        spot->mouseOverLoop = true;
        spot->clickSound.assign(u"sounds\\click.wav");
        spot->defaultEvent.assign(u"tag opened 1");
        spot->SetEnabled(true);
        glow->SetEnabled(true);
        // Hidden after enabling, so that a shown glow in a test can only come from the mouse-over.
        glow->Hide();
        // Saved before PointAt changes it; TearDown puts it back, as g_app outlives the test.
        savedApp = g_app;
        PointAt(150, 150);
    }
    void TearDown() override { g_app = savedApp; }

    void PointAt(float x, float y) {
        g_app.mouseX = x;
        g_app.mouseY = y;
    }
    bool HumPlaying() { return world.Channel(u"sounds\\hum.wav") != nullptr; }

    ObjectTestWorld world;
    Scene scene;
    // Declared after the scene and so destroyed before it, which keeps the global from outliving
    // the object it points to.
    ScopedGlobal<Scene> sceneGlobal{g_currentScene, &scene};
    Object2D* glow = nullptr;
    Hotspot* spot = nullptr;
    AppGlobals savedApp;
};

TEST_F(HotspotTest, ThePointerOverShowsTheObjectAndPlaysTheSoundUntilItLeaves) {
    spot->Update(0.01f);
    EXPECT_TRUE(spot->mouseIsOver);
    EXPECT_TRUE(glow->shown);
    EXPECT_TRUE(HumPlaying());
    EXPECT_TRUE(world.Channel(u"sounds\\hum.wav")->looping);
    PointAt(250, 150);
    spot->Update(0.01f);
    EXPECT_FALSE(spot->mouseIsOver);
    EXPECT_FALSE(glow->shown);
    EXPECT_FALSE(HumPlaying());
}

TEST_F(HotspotTest, WithoutAClickEventThereIsNoMouseOver) {
    spot->defaultEvent.clear();
    spot->AddEvent(u"tag never_set", u"tag opened 1");  // a condition that does not hold
    // The pointer is already inside the rectangle, so only the lack of a usable event keeps the
    // mouse-over away.
    spot->Update(0.01f);
    EXPECT_FALSE(spot->mouseIsOver);
    EXPECT_FALSE(glow->shown);
    EXPECT_FALSE(HumPlaying());
    spot->AddEvent(u"use key", u"tag opened 1");  // an event for an item in hand counts
    spot->Update(0.01f);
    EXPECT_TRUE(spot->mouseIsOver);
}

TEST_F(HotspotTest, AHiddenHotspotIsNotOver) {
    spot->Update(0.01f);
    ASSERT_TRUE(glow->shown);
    // The pointer does not move; hiding alone must make the next Update end the mouse-over and
    // hide the glow with it.
    spot->Hide();
    spot->Update(0.01f);
    EXPECT_FALSE(spot->mouseIsOver);
    EXPECT_FALSE(glow->shown);
}

TEST_F(HotspotTest, MouseOutHidesTheObjectAndStopsTheSound) {
    spot->Update(0.01f);
    ASSERT_TRUE(HumPlaying());
    // No Update follows, so this call itself has to clear the flag, hide the glow and stop the
    // hum.
    scene.HotspotsMouseOut();  // a box opened
    EXPECT_FALSE(spot->mouseIsOver);
    EXPECT_FALSE(glow->shown);
    EXPECT_FALSE(HumPlaying());
}

TEST_F(HotspotTest, NothingChangesWhileABoxIsOpen) {
    GuiServices services;
    const ScopedGlobal<GuiServices> servicesGlobal(g_guiServices, &services);
    // With the pointer inside, only this answer holds the mouse-over back; once it turns false,
    // the next Update starts it.
    services.SetBoxOpenQuery([] { return true; });
    spot->Update(0.01f);
    EXPECT_FALSE(spot->mouseIsOver);
    services.SetBoxOpenQuery([] { return false; });
    spot->Update(0.01f);
    EXPECT_TRUE(spot->mouseIsOver);
}

TEST_F(HotspotTest, AClickEndsTheMouseOverSoundAndPlaysTheClickSoundOnce) {
    spot->Update(0.01f);
    spot->Click();
    // The hum stops although the pointer is still over the hotspot.
    EXPECT_FALSE(HumPlaying());
    ASSERT_NE(world.Channel(u"sounds\\click.wav"), nullptr);
    EXPECT_FALSE(world.Channel(u"sounds\\click.wav")->looping);
}

TEST_F(HotspotTest, KeysMatchReturnForEveryKeyAndEscapeForEscape) {
    struct Case {
        const char16_t* key;
        int pressed;
        bool matches;
    };
    // VK_RETURN accepts 32 as well as 13, while VK_ESCAPE accepts 27 but not 13. Names compare
    // without regard to case. An empty key matches nothing, and VK_SPACE is not recognised even
    // for 32.
    const Case cases[] = {
        {u"VK_RETURN", 13, true}, {u"vk_return", 32, true},  {u"VK_ESCAPE", 27, true},
        {u"Vk_Escape", 27, true}, {u"VK_ESCAPE", 13, false}, {u"", 27, false},
        {u"VK_SPACE", 32, false},
    };
    for (const Case& c : cases) {
        spot->keyboardKey.assign(c.key);
        EXPECT_EQ(spot->MatchesKey(c.pressed), c.matches) << Utf16ToUtf8(c.key) << " " << c.pressed;
    }
}

// Escape reaches an Escape hotspot wherever it stands in the scene, not only the first hotspot.
TEST_F(HotspotTest, EscapeTriggersAnEscapeHotspotThatIsNotTheFirst) {
    auto* second = static_cast<Hotspot*>(scene.objects->CreateObject(kTagHotspot));
    second->keyboardKey.assign(u"VK_ESCAPE");
    second->defaultEvent.assign(u"tag escaped 1");
    // The first hotspot has no key and the second takes Escape, so 13 is left unhandled and queues
    // nothing.
    EXPECT_FALSE(scene.OnKey(13));
    EXPECT_TRUE(world.queue.commands().empty());
    EXPECT_TRUE(scene.OnKey(27));
    ASSERT_EQ(world.queue.commands().size(), 1u);
    // The command "tag escaped 1" has tag as its verb, so word1 is the name after it; "opened"
    // here would mean that the first hotspot had fired.
    EXPECT_EQ(world.queue.commands().front().word1.view(), u"escaped");
}

TEST_F(HotspotTest, TheHotspotRecordRoundTripsAndAShortRecordKeepsItsPlace) {
    spot->keyboardKey.assign(u"VK_RETURN");
    const std::vector<std::uint8_t> bytes = SaveRecord(*spot);
    Hotspot loaded;
    LoadRecord(loaded, bytes);
    // Saving again and comparing bytes covers every field the record writes, not just those
    // checked by name below.
    EXPECT_EQ(SaveRecord(loaded), bytes);
    EXPECT_EQ(loaded.keyboardKey.view(), u"VK_RETURN");
    EXPECT_TRUE(loaded.mouseOverLoop);
    EXPECT_EQ(loaded.tiles, nullptr);  // no picture, whatever its name

    // A common record of three fields: the hotspot keeps its own default place and cursor.
    Hotspot fresh;
    std::vector<std::uint8_t> shortRecord = SaveRecord(fresh);
    // Keeps the first four bytes of a real record, then writes the field count 3, low byte first.
    shortRecord.resize(4);
    shortRecord.insert(shortRecord.end(), {3, 0});
    // Three zeroed fields follow, two of 512 bytes and one of 4, which makes 4 + 2 + 1028 = 1034
    // bytes in all.
    shortRecord.resize(shortRecord.size() + 2 * 256 * 2 + 4, 0);
    Hotspot cut;
    LoadRecord(cut, shortRecord);
    // The position is not among the three fields, so zeros here would mean that the loader had
    // overwritten the defaults.
    EXPECT_EQ(cut.position.x, 400.0f);
    EXPECT_EQ(cut.position.y, 300.0f);
    EXPECT_EQ(cut.position.z, 5000.0f);
    EXPECT_EQ(cut.defaultCursor, 1);
}

}  // namespace
