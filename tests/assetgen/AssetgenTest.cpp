// The demo's asset generator: pictures from recipes, frames that move, sounds of the asked
// length, and recipes it refuses with a reason.
#include <gtest/gtest.h>

#include <cmath>

#include "PictureRecipe.h"
#include "SoundRecipe.h"

using nlohmann::json;

namespace {

// The pixels lie row by row, so (30, 10) on a canvas 40 wide is entry 10 * 40 + 30 = 430. Each is
// 0xAARRGGBB, with the opacity in the top byte. The caller must keep x and y inside the canvas.
std::uint32_t PixelAt(const Canvas& canvas, int x, int y) {
    return canvas.ToArgb()[std::size_t(y) * canvas.width() + x];
}

TEST(AssetgenTest, DrawsShapesOverTheBackground) {
    const json recipe = json::parse(R"({"size": [40, 20], "background": "#102030",
        "ops": [{"op": "rect", "x": 20, "y": 0, "w": 20, "h": 20, "paint": "#ff0000"}]})");
    const PictureResult picture = DrawPicture(recipe, 0);
    ASSERT_EQ(picture.error, "");
    EXPECT_EQ(picture.canvas->width(), 40);
    // The rectangle covers columns 20 to 39, so column 5 still shows the background, fully opaque,
    // and column 30 shows the rectangle.
    EXPECT_EQ(PixelAt(*picture.canvas, 5, 10), 0xFF102030u);
    EXPECT_EQ(PixelAt(*picture.canvas, 30, 10), 0xFFFF0000u);
}

TEST(AssetgenTest, FramesMoveByLerpWaveAndPulse) {
    // A one-pixel-wide bar whose x the frame decides; "pulse" rests at both ends.
    const auto barAt = [](const char* x, int frame, int frames) {
        // The position is pasted in as JSON text rather than as a number, so that it can be a
        // motion object.
        const json recipe = json::parse(
            std::string(R"({"size": [20, 4], "frames": )") + std::to_string(frames) +
            R"(, "ops": [{"op": "rect", "y": 0, "w": 1, "h": 4, "paint": "#ffffff", "x": )" + x +
            "}]}");
        EXPECT_EQ(FrameCount(recipe), frames);
        const PictureResult picture = DrawPicture(recipe, frame);
        // The picture has no background, so the first clearly opaque column is the bar. If none is
        // found the result is -1, which no expectation below accepts.
        for (int column = 0; column < 20; ++column)
            if ((PixelAt(*picture.canvas, column, 2) >> 24) > 200) return column;
        return -1;
    };
    EXPECT_EQ(barAt(R"({"lerp": [2, 12]})", 0, 3), 2);
    // Frame 1 of 3 is halfway, as the last frame lands on the end value: 2 + (12 - 2) * 1 / 2 = 7.
    EXPECT_EQ(barAt(R"({"lerp": [2, 12]})", 1, 3), 7);
    EXPECT_EQ(barAt(R"({"lerp": [2, 12]})", 2, 3), 12);
    EXPECT_EQ(barAt(R"({"pulse": [2, 12]})", 0, 3), 2);
    // A pulse peaks in the middle frame and is back at rest in the last.
    EXPECT_EQ(barAt(R"({"pulse": [2, 12]})", 1, 3), 12);
    EXPECT_EQ(barAt(R"({"pulse": [2, 12]})", 2, 3), 2);
    // A wave starts at its centre.
    EXPECT_EQ(barAt(R"({"wave": [10, 5]})", 0, 5), 10);
}

TEST(AssetgenTest, MultiplyTintsWhatIsDrawnAndCropKeepsAPart) {
    // A grey bar on a transparent picture, tinted red by multiplying, then cut to its right half.
    const json recipe = json::parse(R"({"size": [8, 4], "crop": [4, 0, 4, 4],
        "ops": [{"op": "rect", "x": 0, "y": 0, "w": 8, "h": 2, "paint": "#808080"},
                {"op": "fill", "paint": "#ff0000", "blend": "multiply"}]})");
    const PictureResult picture = DrawPicture(recipe, 0);
    ASSERT_EQ(picture.error, "");
    EXPECT_EQ(picture.canvas->width(), 4);
    EXPECT_EQ(picture.canvas->height(), 4);
    // After the crop this is column 5 of the full picture, inside the bar. Multiplying grey 0x80
    // by pure red leaves 0x80 in red and nothing in green and blue.
    EXPECT_EQ(PixelAt(*picture.canvas, 1, 0), 0xFF800000u);
    EXPECT_EQ(PixelAt(*picture.canvas, 1, 3) >> 24, 0u) << "the empty part stays empty";

    // In turn: a part that reaches column 9 of 8, one that starts left of the picture, one without
    // width, and a list that is too short.
    for (const char* crop : {"[4, 0, 5, 4]", "[-1, 0, 2, 2]", "[0, 0, 0, 2]", "[1, 2]"}) {
        const PictureResult refused =
            DrawPicture(json::parse(std::string(R"({"size": [8, 4], "crop": )") + crop + "}"), 0);
        EXPECT_EQ(refused.canvas, nullptr) << crop;
        EXPECT_NE(refused.error.find("\"crop\""), std::string::npos) << refused.error;
    }
}

TEST(AssetgenTest, RefusesBrokenPictureRecipes) {
    // Here DrawPicture is called directly, without the command line around it, and must refuse by
    // itself: a reason that contains the given words and no canvas.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"({"size": [0, 10]})", "\"size\""},
        {R"({"size": [5000, 10]})", "\"size\""},
        {R"({"size": [10, 10], "ops": [{"op": "spiral"}]})", "unknown operation"},
        {R"({"size": [10, 10], "ops": [{"op": "fill", "paint": 3}]})", "a paint is"},
        {R"({"size": [10, 10], "ops": [{"op": "fill", "paint": {"stops": []}}]})",
         "a gradient needs"},
    };
    for (const auto& [text, reason] : cases) {
        const PictureResult picture = DrawPicture(json::parse(text), 0);
        EXPECT_NE(picture.error.find(reason), std::string::npos) << text << ": " << picture.error;
        EXPECT_FALSE(picture.canvas);
    }
}

TEST(AssetgenTest, SoundsHaveTheirLengthAndLoopsEndWhereTheyBegin) {
    const SoundResult click = SynthesiseSound(
        json::parse(R"({"voices": [{"wave": "sine", "freq": 1000, "length": 0.05}]})"));
    ASSERT_EQ(click.error, "");
    EXPECT_EQ(click.rate, 22050);
    // 0.05 s at 22050 samples a second is 1102.5, not a whole number, hence the small tolerance.
    // The recipe names no rate, so 22050 is the default.
    EXPECT_NEAR(double(click.samples.size()), 0.05 * 22050, 2);

    // A loop's tremolo makes whole cycles over the loop, so its loudness at the end leads into
    // its loudness at the start; without "loop" the same tremolo (2.6 cycles) ends elsewhere.
    const auto loudnessJump = [](bool loop) {
        const SoundResult sound = SynthesiseSound(json::parse(
            std::string(R"({"channels": 2, "length": 2, "loop": )") + (loop ? "true" : "false") +
            R"(, "voices": [{"wave": "sine", "freq": 441, "length": 2, "attack": 0, "release": 0,
                 "tremolo": 1, "tremoloRate": 1.3}]})"));
        EXPECT_EQ(sound.error, "");
        EXPECT_EQ(sound.channels, 2);
        // Two seconds at 22050 for two channels: 88200 values.
        EXPECT_EQ(sound.samples.size(), std::size_t(2 * 22050 * 2));
        // The loudest of 200 values, 100 for each channel. At 441 Hz a cycle takes 22050 / 441 =
        // 50 samples, so the stretch holds two whole cycles and its peak tells the loudness,
        // wherever in the cycle it begins.
        const auto peak = [&](std::size_t from) {
            int most = 0;
            for (std::size_t i = from; i < from + 2 * 100; ++i)
                most = std::max(most, std::abs(int(sound.samples[i])));
            return most;
        };
        // Compares the first such stretch with the last one that fits.
        return std::abs(peak(0) - peak(sound.samples.size() - 2 * 100));
    };
    EXPECT_LT(loudnessJump(true), 1500);
    // The lower bound shows that the measure does see a jump; without it the loop check could pass
    // on any sound.
    EXPECT_GT(loudnessJump(false), 3000);

    // A recipe that gives nothing to play is an error, not an empty sound.
    EXPECT_NE(SynthesiseSound(json::parse("{}")).error, "");
}

}  // namespace
