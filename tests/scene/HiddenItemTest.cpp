// Hidden items: the found animation as the scene draws it, and the item record.
#include <gtest/gtest.h>

#include <algorithm>

#include "scene/HiddenItem.h"
#include "support/ObjectTestWorld.h"
#include "support/SceneCoreSupport.h"

namespace {

// Steps the pickup animation through Update and measures what Draw hands to the recording device,
// then checks the saved record and CopyFrom. The fixture places a 40 x 20 picture at (100, 100),
// so its centre is (120, 110). DrawnCentre reads the quad back from the device, so a shift caused
// by scaling shows up in the drawn result.
class HiddenItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.AddPicture("scenes\\items\\key.png", 40, 20, 0xFFC0A000);
        world.Start();
        ASSERT_TRUE(item.SetName(u"scenes\\items\\key.png"));
        item.position = {100.0f, 100.0f, 12.0f};
        // Comes after the position is assigned, because the scroll origin is taken from it.
        item.SyncScrollOrigin();
        item.SetEnabled(true);
    }

    // The centre of the quad the item draws now.
    std::pair<float, float> DrawnCentre() {
        // Earlier calls are dropped so that the count below covers this one Draw.
        world.device.ClearCalls();
        item.Draw();
        const auto draws = world.device.CallsOf(RecordedCallKind::DrawTriangles);
        EXPECT_EQ(draws.size(), 1u);
        if (draws.empty()) return {0, 0};
        float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
        for (const Vertex& v : draws[0]->vertices) {
            left = std::min(left, v.x), right = std::max(right, v.x);
            top = std::min(top, v.y), bottom = std::max(bottom, v.y);
        }
        return {(left + right) / 2, (top + bottom) / 2};
    }

    ObjectTestWorld world;
    HiddenItem item;
};

TEST_F(HiddenItemTest, TheFoundAnimationKeepsTheCentreAndEndsHiddenWhereItStarted) {
    item.StartPickup();
    EXPECT_TRUE(item.IsPickedUp());
    EXPECT_EQ(item.position.z, 99.0f);  // in front while it animates
    float elapsed = 0;
    int frames = 0;
    // The cap of 3 seconds, twice the expected length, ends the loop if the animation never
    // finishes.
    while (item.IsPickedUp() && elapsed < 3.0f) {
        item.Update(0.02f);
        elapsed += 0.02f;
        // The update that ends the animation also hides the item, so DrawnCentre would find no
        // quad to measure.
        if (!item.IsPickedUp()) break;
        const auto [x, y] = DrawnCentre();
        EXPECT_NEAR(x, 120.0f, 0.01f) << elapsed;
        EXPECT_NEAR(y, 110.0f, 0.01f) << elapsed;
        ++frames;
    }
    EXPECT_NEAR(elapsed, 1.5f, 0.05f);
    // 1.5 seconds in steps of 0.02 is about 75 updates, so the centre was really measured
    // throughout.
    EXPECT_GT(frames, 60);
    EXPECT_FALSE(item.shown);
    EXPECT_EQ(item.position.x, 100.0f);
    EXPECT_EQ(item.position.y, 100.0f);
    EXPECT_EQ(item.position.z, 12.0f);
    EXPECT_EQ(item.scale.x, 1.0f);
    EXPECT_EQ(item.scale.y, 1.0f);
    EXPECT_EQ(item.opacity, 255);
}

TEST_F(HiddenItemTest, ItFadesOnlyWhileShrinkingBelowItsOwnSize) {
    item.StartPickup();
    std::int16_t lowest = 255;
    while (item.IsPickedUp()) {
        item.Update(0.02f);
        if (item.IsPickedUp() && item.opacity < 255) {
            EXPECT_EQ(item.pickupStep, 4);
            EXPECT_LT(item.scale.x, 1.0f);
        }
        if (item.IsPickedUp()) lowest = std::min(lowest, item.opacity);
    }
    // Without this bound the test would also pass for an item that never fades.
    EXPECT_LT(lowest, 40);
}

TEST_F(HiddenItemTest, TheItemChunkRoundTripsAndCopiesCarryThePropertiesOnly) {
    item.partOfSet = 1;
    item.bonusRoundOnly = 1;
    item.requiredItem = 1;
    item.reservedItem = 7;
    const std::vector<std::uint8_t> bytes = SaveRecord(item);
    HiddenItem loaded;
    LoadRecord(loaded, bytes);
    EXPECT_EQ(SaveRecord(loaded), bytes);
    EXPECT_EQ(loaded.reservedItem, 7);
    EXPECT_EQ(loaded.imageWidth, 40);  // its picture loaded with the record

    HiddenItem copy;
    copy.CopyFrom(item);
    EXPECT_EQ(copy.partOfSet, 1);
    EXPECT_EQ(copy.bonusRoundOnly, 1);
    EXPECT_EQ(copy.requiredItem, 1);
    // The source holds 7: the record carries this field, but CopyFrom leaves it alone.
    EXPECT_EQ(copy.reservedItem, 0);
}

}  // namespace
