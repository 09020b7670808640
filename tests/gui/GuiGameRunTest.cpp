// The game's start: the screen is held black until the start-up script fades it in, one step a
// frame however long the frames are.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/EmptyGame.h"
#include "support/GameProcess.h"

namespace {

nlohmann::json GuiAfter(const std::vector<std::string>& timing) {
    std::vector<std::string> arguments = {"--headless", "--data", ".", "--dump-state",
                                          "state.json"};
    arguments.insert(arguments.end(), timing.begin(), timing.end());
    const GameRun run = RunGame(arguments, "gui-start", FreshEmptyGame("gui-start"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json state =
        nlohmann::json::parse(ReadTextFile(run.folder / "state.json"), nullptr, false);
    return state.is_discarded() ? nlohmann::json() : state["gui"];
}

}  // namespace

TEST(GuiGameRun, TheScreenIsBlackUntilTheStartUpScriptFadesItIn) {
    // "wait 1.5" keeps it black; the fade in then takes 32 frames of 0.01 s.
    const nlohmann::json black = GuiAfter({"--fixed-dt", "0.01", "--seconds", "1"});
    EXPECT_EQ(black["fade"], (nlohmann::json{{"kind", 1}, {"alpha", 255}}));
    EXPECT_EQ(black["inputAllowed"], false);
    const nlohmann::json clear = GuiAfter({"--fixed-dt", "0.01", "--seconds", "2.5"});
    EXPECT_EQ(clear["fade"], (nlohmann::json{{"kind", 0}, {"alpha", 0}}));
    EXPECT_EQ(clear["inputAllowed"], true);
    EXPECT_TRUE(clear["hover"].is_null());
}

TEST(GuiGameRun, LongFramesNeverSkipAStepOfTheFade) {
    // Frames of half a second: the wait ends after three of them, then one step a frame.
    const nlohmann::json fading = GuiAfter({"--fixed-dt", "0.5", "--frames", "20"});
    ASSERT_EQ(fading["fade"]["kind"], 2);
    const int alpha = fading["fade"]["alpha"];
    EXPECT_GT(alpha, 0);
    EXPECT_LT(alpha, 255);
    EXPECT_EQ((255 - alpha) % 8, 0);
    const nlohmann::json clear = GuiAfter({"--fixed-dt", "0.5", "--frames", "60"});
    EXPECT_EQ(clear["fade"]["kind"], 0);
}
