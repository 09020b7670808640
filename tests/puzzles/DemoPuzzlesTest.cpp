// The demo's gallery and gem board played through the automation interface: presses and drags
// in the built game, read back from the state dump's screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/ImageDecode.h"
#include "playthrough/DemoRun.h"
#include "support/DemoPlayer.h"
#include "support/FreshFolder.h"
#include "support/GameProcess.h"
#include "support/GoldenPicture.h"

namespace {

namespace fs = std::filesystem;

struct Played {
    nlohmann::json mid, end;  // the state dumps
    fs::path midPicture;      // the frame at the middle time
};

// Plays the scene with the replay; the state and the frame at `midTime`, the state at the end.
Played Play(const std::string& scene, const std::string& replay, const std::string& midTime,
            const std::string& seconds, const std::string& before = "") {
    const fs::path folder = DemoWithoutSplash(scene);
    GiveTheDemoAPlayer(folder);
    std::ofstream(folder / "input.replay") << replay;
    const GameRun run =
        RunGame(DemoReplayArguments(std::stod(seconds), folder / "input.replay",
                                    (folder / "end.json").string(), folder / "game",
                                    {"--exec", before + "scene " + scene + ", fade in",
                                     "--dump-state-at", midTime, (folder / "mid.json").string(),
                                     "--screenshot-at", midTime, (folder / "mid.png").string()}),
                scene, folder);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return {nlohmann::json::parse(ReadTextFile(folder / "mid.json"), nullptr, false),
            nlohmann::json::parse(ReadTextFile(folder / "end.json"), nullptr, false),
            folder / "mid.png"};
}

TEST(DemoPuzzles, TheGallerySwapsTwoPaintings) {
    const auto [mid, end, picture] =
        Play("paintings", "4.0 click 300 60\n4.5 click 590 400\n", "4.2", "6");
    ASSERT_TRUE(mid.contains("screen")) << mid.dump();
    EXPECT_EQ(mid["screen"]["type"], "paintings");
    EXPECT_EQ(mid["screen"]["selected"], 0);
    const auto& before = mid["screen"]["frames"];
    const auto& after = end["screen"]["frames"];
    EXPECT_EQ(end["screen"]["swapping"], false);
    EXPECT_EQ(after[0], before[7]);
    EXPECT_EQ(after[7], before[0]);
    for (int f = 1; f < 7; ++f) EXPECT_EQ(after[f], before[f]) << f;
}

TEST(DemoPuzzles, GemsGoIntoSocketsByShapeAndAClashTellsTheRule) {
    // Gem 0 (a square) into the square socket 3, gem 1 of the same colour beside it into socket 4.
    const auto [mid, end, picture] =
        Play("n12_gems",
             "4.0 down 234 450\n4.1 move 300 300\n4.2 move 382 100\n4.3 up 382 100\n"
             "4.6 down 304 450\n4.7 move 353 145\n4.8 up 353 145\n",
             "4.5", "5.5");
    ASSERT_TRUE(mid.contains("screen")) << mid.dump();
    EXPECT_EQ(mid["screen"]["sockets"][3], 0);
    EXPECT_EQ(mid["screen"]["gems"][0]["grey"], false);
    EXPECT_EQ(end["screen"]["sockets"][4], 1);
    EXPECT_EQ(end["screen"]["gems"][0]["grey"], true);
    EXPECT_EQ(end["screen"]["gems"][1]["grey"], true);
    bool toldTheRule = false;
    for (const auto& tag : end["tags"])
        toldTheRule = toldTheRule || tag.value("name", "") == "node12_color";
    EXPECT_TRUE(toldTheRule);
}

TEST(DemoPuzzles, TheTombStonesLightInOrderAndAWrongOneStartsAgain) {
    // The stones with one, two and three dots, then the one with five; each press waits for the
    // stone's light to fade in.
    const auto [mid, end, picture] =
        Play("tomb_puzzle",
             "4.0 click 640 285\n5.0 click 430 285\n6.0 click 535 395\n7.0 click 325 285\n", "6.9",
             "8", "tag node11_puzzlestate 4, ");  // the three stones already laid in the lid
    ASSERT_TRUE(mid.contains("screen")) << mid.dump();
    EXPECT_EQ(mid["screen"]["nextButton"], 4);
    EXPECT_EQ(end["screen"]["nextButton"], 1);
    // The three stones lit, as the player sees them.
    DecodedImage frame;
    const std::string bytes = ReadTextFile(picture);
    ASSERT_TRUE(
        DecodeImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                    u"mid.png", frame));
    for (std::uint32_t& p : frame.argb) p |= 0xFF000000u;
    ExpectMatchesGolden(frame.argb, frame.info.width, frame.info.height, "tomb_three_lit",
                        "tests/puzzles/golden");
}

}  // namespace
