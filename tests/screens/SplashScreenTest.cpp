// The splash: one logo after another for five seconds each, a press moving on, no cursor, and
// the logo picture replaced for each logo.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/ImageEncode.h"
#include "scene/Object2D.h"
#include "screens/SplashScreen.h"
#include "support/FreshFolder.h"
#include "support/ScreenWorld.h"

namespace {

// Points the process-wide data folder at a fresh folder holding exactly two logos, so a third one
// can't be found and the splash has an end to reach.
class SplashTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = FreshTestFolder("splash");
        // Saved before the first assertion, because TearDown runs even when SetUp fails and would
        // otherwise restore an empty path.
        savedFolder = g_app.dataFolder;
        g_app.dataFolder = folder;
        // Sixteen pixels for a picture of 4 x 4. The width of 4 is how a later test recognises
        // that the file was really loaded.
        const std::vector<std::uint32_t> pixels(16, 0xFF336699);
        for (const char* name : {"logo1.jpg", "logo2.jpg"}) {
            ASSERT_TRUE(WritePngFile(folder / name, pixels.data(), 4, 4));
        }
    }
    void TearDown() override { g_app.dataFolder = savedFolder; }

    // Runs the splash for the seconds in frames of 0.25 (exact in binary) and returns what it
    // queued.
    std::vector<std::string> Run(SplashScreen& splash, float seconds) {
        for (float t = 0; t < seconds; t += 0.25f) splash.Update(0.25f);
        std::vector<std::string> queued = world.Queued();
        // Cleared so that each run reports only what was queued during its own frames.
        world.queue.clearQueue();
        return queued;
    }

    ScreenWorld world;
    std::filesystem::path folder, savedFolder;
};

// The word "splash" stands between the fades, so the picture is swapped after the fade out.
const std::vector<std::string> kNextLogo = {"fade out", "action splash", "fade in"};
const std::vector<std::string> kMainMenu = {"fade out", "scene mainmenu", "action player",
                                            "fade in"};

TEST_F(SplashTest, ShowsEachLogoForFiveSecondsThenTheMainMenu) {
    SplashScreen splash;
    EXPECT_EQ(splash.CursorMode(), -1);
    // Nineteen frames reach 4.75 seconds with nothing queued, and the twentieth reaches 5. The
    // second logo then needs a full five seconds of its own.
    EXPECT_TRUE(Run(splash, 4.75f).empty());
    EXPECT_EQ(Run(splash, 0.25f), kNextLogo);
    EXPECT_EQ(splash.logoNumber, 2);
    EXPECT_TRUE(Run(splash, 4.75f).empty());
    EXPECT_EQ(Run(splash, 0.25f), kMainMenu) << "there is no third logo";
}

TEST_F(SplashTest, APressSkipsToTheNextLogoUnlessAFadeRuns) {
    SplashScreen splash;
    Run(splash, 1.0f);
    world.services.fade.StartFade(FadeKind::In, nullptr, 8, 0.01f);
    splash.OnLeftDown(400, 300);
    EXPECT_TRUE(Run(splash, 0.25f).empty()) << "ignored during a fade";
    // A fresh fade object is one that isn't running, so the same press now counts. Only about a
    // second has passed, so the timer can't be what moves the splash on.
    world.services.fade = ScreenFade();
    splash.OnLeftDown(400, 300);
    EXPECT_EQ(Run(splash, 0.25f), kNextLogo);
    splash.OnKey(32);
    EXPECT_EQ(Run(splash, 0.25f), kMainMenu);
}

TEST_F(SplashTest, TheWordSplashShowsTheCurrentLogoInTheLogoPicture) {
    auto picture = std::make_unique<Object2D>();
    ASSERT_TRUE(picture->SetName(u"logo1.jpg"));
    // The scene takes ownership, and Append hands back the stored object. The cast is valid
    // because an Object2D was put in just above.
    Object2D* logo = static_cast<Object2D*>(world.scene.objects->Append(std::move(picture)));
    SplashScreen splash;
    splash.logoNumber = 2;
    splash.Action(u"other", u"", u"");
    EXPECT_EQ(Utf16ToUtf8(logo->name.view()), "logo1.jpg");
    splash.Action(u"splash", u"", u"");
    EXPECT_EQ(Utf16ToUtf8(logo->name.view()), "logo2.jpg");
    EXPECT_EQ(logo->imageWidth, 4);
}

}  // namespace
