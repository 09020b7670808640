// The real window shows the same scenes as the headless run: under the virtual X display of
// xvfb-run the game opens its window, plays the start of the playthrough and must match the
// same golden pictures. Without that display the test skips.
#include <gtest/gtest.h>

#include <cstdlib>

#include "playthrough/DemoRun.h"

namespace {

TEST(RealWindowPlaythroughTest, ShowsTheSameScenesAsTheHeadlessRun) {
    if (!std::getenv("KELDMOOR_XVFB") || !std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs the virtual display of xvfb-run";
    const GameRun run = RunGame({"--data",
                                 DemoDataFolder().string(),
                                 "--windowed",
                                 "--software",
                                 "--fixed-dt",
                                 "0.05",
                                 "--seed",
                                 "7",
                                 "--seconds",
                                 "22",
                                 "--replay",
                                 PlaythroughReplay().string(),
                                 "--screenshot-at",
                                 "10",
                                 "logo2.png",
                                 "--screenshot-at",
                                 "17",
                                 "menu.png",
                                 "--screenshot-at",
                                 "21.5",
                                 "map.png",
                                 "--dump-state",
                                 "end.json"},
                                "window");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(SceneName(ReadStateDump(run.folder / "end.json")), "node1_map.hm2");
    ExpectScreenshotMatchesGolden(run.folder / "logo2.png", "splash_logo2");
    ExpectScreenshotMatchesGolden(run.folder / "menu.png", "mainmenu_play_over");
    ExpectScreenshotMatchesGolden(run.folder / "map.png", "map");
}

}  // namespace
