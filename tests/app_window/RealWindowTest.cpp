#include <gtest/gtest.h>

#include <cstdlib>

#include "app/GameShell.h"
#include "platform/AppControl.h"
#include "platform/GameWindow.h"
#include "platform/Settings.h"
#include "platform/Singletons.h"
#include "support/EmptyGame.h"
#include "support/GameProcess.h"

namespace {

TEST(RealWindowTest, TogglesFullScreenAndBackThenClosesWithAltF4) {
    if (!std::getenv("KELDMOOR_XVFB") || !std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs the virtual display of xvfb-run";
    const std::filesystem::path folder = FreshTestFolder("window");
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);

    LaunchOptions options;
    options.fullscreen = false;
    options.dataFolder = folder;
    options.dumpStateFile = folder / "state.json";
    ApplyLaunchOptions(options);
    GameShell shell(options, {});
    ASSERT_TRUE(shell.Start());
    GameWindow& window = *shell.Window();
    const IntRect desktop = window.DisplayBounds();
    const IntRect centred = {(desktop.w - 800) / 2, (desktop.h - 600) / 2, 800, 600};
    EXPECT_FALSE(window.IsFullscreen());
    EXPECT_EQ(window.Bounds(), centred);

    ToggleFullscreen();
    EXPECT_TRUE(g_app.fullscreen);
    EXPECT_TRUE(window.IsFullscreen());
    EXPECT_EQ(window.Bounds().w, desktop.w);
    EXPECT_EQ(window.Bounds().h, desktop.h);
    // The switch is kept in the settings.
    g_app.fullscreen = false;
    LoadSettings();
    EXPECT_TRUE(g_app.fullscreen);

    ToggleFullscreen();
    EXPECT_FALSE(g_app.fullscreen);
    EXPECT_FALSE(window.IsFullscreen());
    EXPECT_EQ(window.Bounds(), centred);

    SyntheticInput altF4;
    altF4.kind = SyntheticInput::Kind::Key;
    altF4.key = vk::kF4;
    altF4.alt = true;
    window.PostInput(altF4);
    shell.RunLoop();
    EXPECT_FALSE(g_app.running);
    EXPECT_EQ(shell.Finish(), 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "state.json")) << "the normal shutdown ran";
}

// A window on a healthy machine says nothing, also where no sound card is (the sound library's
// own complaints go to the trace); a window scale the display cannot hold shrinks and says so.
TEST(RealWindowTest, QuietWhenHealthyAndAScaleTooLargeShrinks) {
    if (!std::getenv("KELDMOOR_XVFB") || !std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs the virtual display of xvfb-run";
    const GameRun quiet =
        RunGame({"--windowed", "--frames", "5"}, "quiet", FreshEmptyGame("quiet"));
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.err, "");
    // The display is 1280 x 1024: a window of 1600 x 1200 does not fit.
    const GameRun scaled = RunGame({"--windowed", "--scale", "2", "--frames", "5"}, "scaled",
                                   FreshEmptyGame("scaled"));
    EXPECT_EQ(scaled.exitCode, 0);
    EXPECT_EQ(scaled.err, "keldmoor: --scale 2 does not fit the display; playing at --scale 1\n");
}

}  // namespace
