// The JSON form of animations, hidden items, hotspots and particle systems: every stored field
// of their chunks survives JSON and back, under the names the engine gives them.
#include <gtest/gtest.h>

#include "files/BinaryFields.h"
#include "scene/Animation2D.h"
#include "scene/HiddenItem.h"
#include "scene/Hotspot.h"
#include "scene/ParticleSystem.h"
#include "scene/Scene.h"
#include "scene/SceneFile.h"
#include "scene/SceneJson.h"

namespace {

// Builds a scene with one object of each of four kinds, sends it through JSON into a second scene
// and compares the two as binary scene files. Comparing bytes covers the stored fields without
// naming them: a value lost on the way would come back as its default and change the output. The
// scene is filled first, then saved, then converted, so both forms describe the same state.
std::vector<std::uint8_t> Bytes(Scene& scene) {
    ByteWriter out;
    WriteSceneFile(scene, out);
    return out.bytes();
}

TEST(ObjectsJson, EveryChunkFieldSurvivesJsonAndBack) {
    Scene scene;
    scene.objects = std::make_unique<SceneObjectList>();
    // The cast is unchecked and relies on the tag matching the type. The order of creation matters
    // too: the JSON checks below find the objects by index, 0 to 3.
    auto* animation = static_cast<Animation2D*>(scene.objects->CreateObject(kTagAnimation2D));
    animation->sequencer = {};
    animation->sequencer.flags = kPlayAtInterval | kHideWhenDone;
    animation->sequencer.framesPerSecond = 12.5f;
    animation->sequencer.playInterval = 7.0f;
    animation->sequencer.loopCount = 3;
    animation->sequencer.framesPerIncrement = 4;
    animation->sequencer.startFrame = 2;
    animation->sequencer.soundDirection = 1;
    auto* item = static_cast<HiddenItem*>(scene.objects->CreateObject(kTagHiddenItem));
    item->partOfSet = 1;
    item->bonusRoundOnly = 1;
    item->requiredItem = 1;
    item->reservedItem = 5;
    auto* spot = static_cast<Hotspot*>(scene.objects->CreateObject(kTagHotspot));
    spot->mouseOverObject.assign(u"lamp glow");
    spot->mouseOverSound.assign(u"sounds\\hum.wav");
    spot->clickSound.assign(u"sounds\\click.wav");
    spot->mouseOverLoop = true;
    spot->keyboardKey.assign(u"VK_ESCAPE");
    auto* system = static_cast<ParticleSystem*>(scene.objects->CreateObject(kTagParticleSystem));
    ParticleSettings& s = system->settings();
    s.colour = {0.1f, 0.2f, 0.3f};
    // Three different values, so that swapped axes would show in the comparison.
    s.velocity = {1, 2, 3};
    s.density = 7;
    s.frequency = 0.2f;
    s.intensity = 2;
    s.radius = 9;
    s.bounceFactor = 0.5f;
    s.maxBounces = 1;
    s.particleSize = 6;
    s.lifespan = 4;
    s.emissionType = 1;
    s.cycleOnOff = true;
    s.onCycle = 1;
    s.offCycle = 2;
    s.renderOrtho = true;
    s.preLoad = false;
    s.wiggleFactor = 0.5f;
    s.wiggleSpeed = 0.25f;
    s.gravity = 3;
    s.fadeInTime = 0.75f;
    s.fadeOutTime = 1.25f;
    s.velocitySign = {2, 2, 0};

    const std::vector<std::uint8_t> original = Bytes(scene);
    const nlohmann::ordered_json json = SceneToJson(scene);
    const auto& objects = json.at("objects");
    EXPECT_EQ(objects[0].at("framesPerSecond"), 12.5);
    EXPECT_EQ(objects[1].at("requiredItem"), 1);
    EXPECT_EQ(objects[2].at("keyboardKey"), "VK_ESCAPE");
    EXPECT_EQ(objects[3].at("velocitySign").at("x"), 2);
    // 0.2 has no exact binary form, so it is compared as a float with tolerance; 12.5 is exact and
    // can be compared directly.
    EXPECT_FLOAT_EQ(objects[3].at("colour").at("g").get<float>(), 0.2f);

    Scene back;
    std::vector<std::string> errors;
    // The first error is printed on failure, with a guard for an empty list.
    ASSERT_TRUE(SceneFromJson(json, back, errors)) << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(Bytes(back), original);
}

}  // namespace
