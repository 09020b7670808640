// Pictures are loaded once per file and tint and shared by every object that shows them: a
// scene of many objects over few files holds few textures, the last holder frees them, and a
// device reset loads them again for everyone.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "scene/Animation2D.h"
#include "scene/Object2D.h"
#include "scene/PictureCache.h"
#include "scene/Scene.h"
#include "support/PictureTestSupport.h"

namespace {

std::uint32_t Grey(int, int) {
    return 0xFF808080u;
}

class PictureSharing : public PictureTest {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        for (int f = 0; f < kFiles; ++f) WritePicture(File(f), 40, 30, Grey);
    }
    static std::string File(int f) { return "scenes\\s\\p" + std::to_string(f) + ".png"; }

    // Objects in turn over the files; every fifth one names its file in upper case.
    void FillScene(Scene& scene, int objects) {
        for (int i = 0; i < objects; ++i) {
            std::string file = File(i % kFiles);
            if (i % 5 == 0)
                for (char& c : file) c = char(std::toupper(static_cast<unsigned char>(c)));
            auto picture = std::make_unique<Object2D>();
            ASSERT_TRUE(picture->SetName(Wide(file)));
            scene.objects->Append(std::move(picture));
        }
    }

    static constexpr int kFiles = 5;
};

}  // namespace

TEST_F(PictureSharing, ManyObjectsOverFewFilesHoldOneTextureAFile) {
    {
        Scene scene;
        FillScene(scene, 200);
        EXPECT_EQ(device.textures.size(), std::size_t(kFiles));
        EXPECT_EQ(LoadedPictureCount(), kFiles);
        // An animation's frames are the same pictures.
        Animation2D animation;
        ASSERT_TRUE(animation.SetName(Wide(File(0))));
        EXPECT_EQ(device.textures.size(), std::size_t(kFiles));
    }
    EXPECT_TRUE(device.textures.empty());
    EXPECT_EQ(LoadedPictureCount(), 0);
}

TEST_F(PictureSharing, ThePictureGoesWithItsLastHolder) {
    Object2D first, second;
    ASSERT_TRUE(first.SetName(Wide(File(0))));
    ASSERT_TRUE(second.SetName(Wide(File(0))));
    EXPECT_EQ(first.tiles, second.tiles);
    EXPECT_EQ(device.textures.size(), 1u);
    first.ReleaseImage();
    EXPECT_EQ(device.textures.size(), 1u);  // the second still shows it
    ASSERT_TRUE(second.SetName(Wide(File(1))));
    EXPECT_EQ(device.textures.size(), 1u);  // p0 went, p1 came
    EXPECT_EQ(LoadedPictureCount(), 1);
    // Loaded afresh when shown again: a changed file is read anew.
    WritePicture(File(0), 20, 10, Grey);
    ASSERT_TRUE(first.SetName(Wide(File(0))));
    EXPECT_EQ(first.imageWidth, 20);
}

TEST_F(PictureSharing, ADeviceResetLoadsThePicturesAgainForEveryHolder) {
    Scene scene;
    FillScene(scene, 20);
    Object2D outside;  // held by no scene: the passes never reach it
    ASSERT_TRUE(outside.SetName(Wide(File(0))));
    const TileSet* before = outside.tiles;

    scene.ReleaseDeviceObjects();
    ForgetLoadedPictures();                 // what the release pass does after the objects
    EXPECT_EQ(device.textures.size(), 1u);  // only what the outsider holds
    device.textures.clear();                // the reset takes every texture with it
    scene.RestoreDeviceObjects();

    EXPECT_EQ(device.textures.size(), std::size_t(kFiles));
    EXPECT_EQ(LoadedPictureCount(), kFiles);
    // The outsider's dead textures are never handed to the restored objects.
    const auto* first = static_cast<Object2D*>(scene.FindNthOfKind(1, kTagObject2D));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->tiles, before);
    EXPECT_EQ(device.textures.count(first->tiles->tile(0).texture), 1u);
}
