// A picture's scene-file record: the common record, then the 'SPRT' chunk with scrolling, the
// scaling filter and the rotation.
#include <gtest/gtest.h>

#include "scene/JsonRecord.h"
#include "scene/Object2D.h"
#include "scene/SceneObjectFactory.h"
#include "support/SceneCoreSupport.h"

namespace {

// The 'SPRT' chunk closes the record: tag, count, direction i16, speed f32, filter i16,
// reserved i16, yaw, pitch, roll f32.
constexpr std::size_t kSpriteChunkBytes = 4 + 2 + 2 + 4 + 2 + 2 + 3 * 4;

void FillSample(Object2D& picture) {
    picture.name.assign(u"skies\\clouds.png");  // not loaded: no data folder holds it
    picture.position = {10, 20, 300};
    picture.scrollDirection = kScrollRight;
    picture.scrollSpeed = 250;
    picture.scalingFilter = kFilterBilinear;
    picture.reservedSprite = 7;
    picture.rotation = {0.25f, 0.5f, 0.75f};
}

}  // namespace

TEST(Object2DRecord, TheFactoryMakesPictures) {
    const auto object = MakeSceneObject(kTagObject2D);
    ASSERT_NE(dynamic_cast<Object2D*>(object.get()), nullptr);
    EXPECT_EQ(object->groups, std::uint32_t(kGroupPosition | kGroupMaterial | kGroupEventHandling));
    EXPECT_EQ(object->power, 0.0f);
}

TEST(Object2DRecord, RoundTripKeepsTheSpriteChunkAndTheScrollOriginFollowsThePosition) {
    Object2D picture;
    FillSample(picture);
    const std::vector<std::uint8_t> record = SaveRecord(picture);
    const std::uint8_t expectedTail[] = {'T', 'R', 'P', 'S', 7, 0};  // 'SPRT' backwards, count 7
    ASSERT_GT(record.size(), kSpriteChunkBytes);
    EXPECT_TRUE(std::equal(std::begin(expectedTail), std::end(expectedTail),
                           record.end() - kSpriteChunkBytes));

    Object2D loaded;
    std::size_t end = 0;
    LoadRecord(loaded, record, &end);
    EXPECT_EQ(end, record.size());
    EXPECT_EQ(loaded.scrollDirection, kScrollRight);
    EXPECT_EQ(loaded.scrollSpeed, 250);
    EXPECT_EQ(loaded.scalingFilter, kFilterBilinear);
    EXPECT_EQ(loaded.reservedSprite, 7);
    EXPECT_EQ(loaded.rotation.yaw, 0.25f);
    EXPECT_EQ(loaded.rotation.pitch, 0.5f);
    EXPECT_EQ(loaded.rotation.roll, 0.75f);
    EXPECT_EQ(loaded.scrollPosition.x, 10);
    EXPECT_EQ(loaded.scrollPosition.y, 20);
    EXPECT_EQ(SaveRecord(loaded), record);
}

TEST(Object2DRecord, ShorterOrMissingSpriteChunk) {
    Object2D picture;
    FillSample(picture);
    std::vector<std::uint8_t> record = SaveRecord(picture);
    const std::size_t chunk = record.size() - kSpriteChunkBytes;

    // A chunk of four fields, as an older writer made it: the rotation keeps its defaults.
    std::vector<std::uint8_t> four = record;
    four[chunk + 4] = 4;
    four.resize(record.size() - 12);
    Object2D older;
    std::size_t end = 0;
    LoadRecord(older, four, &end);
    EXPECT_EQ(end, four.size());
    EXPECT_EQ(older.scrollDirection, kScrollRight);
    EXPECT_EQ(older.reservedSprite, 7);
    EXPECT_EQ(older.rotation.roll, 0.0f);
    EXPECT_EQ(older.scrollPosition.x, 10);

    // No chunk: the next bytes are another record's tag, left for the scene reader.
    std::vector<std::uint8_t> none(record.begin(), record.begin() + std::ptrdiff_t(chunk));
    none.insert(none.end(), {'E', 'N', 'O', 'D'});
    Object2D bare;
    LoadRecord(bare, none, &end);
    EXPECT_EQ(end, chunk);
    EXPECT_EQ(bare.scrollDirection, kScrollNone);
    EXPECT_EQ(bare.scrollSpeed, 1000.0f);
    EXPECT_EQ(bare.scalingFilter, kFilterPoint);
    EXPECT_EQ(bare.position.x, 10);
}

TEST(Object2DRecord, JsonNamesTheSpriteFieldsAndMayLeaveThemOut) {
    Object2D picture;
    FillSample(picture);
    nlohmann::ordered_json json;
    JsonRecordWriter writer(json);
    picture.Save(writer);
    EXPECT_EQ(json["kind"], "2DOB");
    EXPECT_EQ(json["scrollDirection"], kScrollRight);
    EXPECT_EQ(json["scrollSpeed"], 250.0);
    EXPECT_EQ(json["scalingFilter"], kFilterBilinear);
    EXPECT_EQ(json["reservedSprite"], 7);
    EXPECT_EQ(json["rotation"],
              (nlohmann::ordered_json{{"yaw", 0.25}, {"pitch", 0.5}, {"roll", 0.75}}));

    // Read back, the JSON gives the same binary record.
    Object2D fromJson;
    JsonRecordReader reader(json, "objects[0]");
    fromJson.Load(reader);
    reader.CheckAllUsed({"kind"});
    EXPECT_TRUE(reader.errors().empty());
    EXPECT_EQ(SaveRecord(fromJson), SaveRecord(picture));
    EXPECT_EQ(fromJson.scrollPosition.x, 10);

    // Fields left out keep the defaults.
    const nlohmann::ordered_json sparse = {{"name", "skies\\fog.png"},
                                           {"scrollDirection", kScrollUp}};
    Object2D fog;
    JsonRecordReader sparseReader(sparse, "objects[1]");
    fog.Load(sparseReader);
    EXPECT_TRUE(sparseReader.errors().empty());
    EXPECT_EQ(fog.scrollDirection, kScrollUp);
    EXPECT_EQ(fog.scrollSpeed, 1000.0f);
    EXPECT_EQ(fog.scalingFilter, kFilterPoint);
    EXPECT_EQ(fog.rotation.roll, 0.0f);
}
