// SVG drawings: rendered to the expected pixels at their own size or fitted into another, with the
// recipe's passes on top, and broken drawings refused with a reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "PictureRecipe.h"
#include "platform/SvgPicture.h"

using nlohmann::json;

namespace {

// Built from the source folder, so the tests run from any working directory. DrawPicture gets it
// too, as the folder in which a recipe's "svg" name is looked up.
const std::filesystem::path kFixtures =
    std::filesystem::path(KELDMOOR_SOURCE_DIR) / "tests" / "assetgen" / "fixtures";

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// A missing fixture gives an empty vector and no error here; the drawing is then refused as empty,
// which the tests below report.
std::vector<std::uint8_t> Fixture(const char* name) {
    std::ifstream in(kFixtures / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Pixels lie row by row, alpha in the top byte. The cast comes first so that the product is worked
// out in size_t.
std::uint32_t PixelAt(const Canvas& canvas, int x, int y) {
    return canvas.ToArgb()[std::size_t(y) * canvas.width() + x];
}

// The left half opaque red, the right half blue at half opacity (the fixture halves.svg).
void ExpectHalves(const std::vector<std::uint32_t>& argb, int width, int row) {
    const std::uint32_t* line = argb.data() + std::size_t(row) * width;
    for (int x = 0; x < width / 2; ++x) EXPECT_EQ(line[x], 0xFFFF0000u) << "x " << x;
    for (int x = width / 2; x < width; ++x) {
        // Half of 255 is 127.5, so 127 to 129 pass, whichever way the renderer rounds.
        EXPECT_NEAR(double(line[x] >> 24), 128, 1) << "x " << x;
        // The blue stays at full strength beside the half alpha: colours are not premultiplied,
        // which would give about 0x80 here.
        EXPECT_EQ(line[x] & 0xFFFFFFu, 0x0000FFu) << "x " << x;
    }
}

TEST(SvgPictureTest, RendersAtItsOwnSizeAndFitsIntoAnother) {
    const auto drawing = Fixture("halves.svg");
    SvgSize size;
    std::string error;
    ASSERT_TRUE(ReadSvgSize(drawing, size, error)) << error;
    EXPECT_EQ(size.width, 4);
    EXPECT_EQ(size.height, 2);

    std::vector<std::uint32_t> argb;
    ASSERT_TRUE(RenderSvg(drawing, 4, 2, argb, error)) << error;
    ExpectHalves(argb, 4, 0);
    ExpectHalves(argb, 4, 1);

    // Into a square: twice as large, centred, with empty bands above and below.
    ASSERT_TRUE(RenderSvg(drawing, 8, 8, argb, error)) << error;
    // The 4 by 2 drawing can grow by 8/4 = 2 in width and 8/2 = 4 in height; the smaller factor
    // wins. It becomes 8 by 4, and the 4 rows left over are split into two above and two below.
    for (int row : {0, 1, 6, 7})
        for (int x = 0; x < 8; ++x) EXPECT_EQ(argb[std::size_t(row) * 8 + x], 0u);
    for (int row = 2; row < 6; ++row) ExpectHalves(argb, 8, row);
}

TEST(SvgPictureTest, RefusesBrokenDrawingsWithAReason) {
    // Each reason is a fragment that the message must contain, not the whole message.
    const std::vector<std::pair<std::vector<std::uint8_t>, const char*>> cases = {
        {Fixture("broken.svg"), "not a readable SVG document"},
        {{}, "empty"},
        {Bytes("plain words, not a drawing"), "not a readable SVG document"},
        {Bytes(R"(<svg xmlns="http://www.w3.org/2000/svg"/>)"), "no usable size"},
    };
    for (const auto& [document, reason] : cases) {
        SvgSize size;
        // Starts with content, so that the emptiness expected after a refusal proves that
        // RenderSvg cleared it.
        std::vector<std::uint32_t> argb{1, 2, 3};
        std::string error;
        const bool sized = ReadSvgSize(document, size, error);
        const bool rendered = RenderSvg(document, 4, 4, argb, error);
        // Either call may be the one that refuses the document; it is enough that they do not both
        // succeed. The reason is then looked for in the error string they share.
        EXPECT_FALSE(sized && rendered) << reason;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
        if (!rendered) {
            EXPECT_TRUE(argb.empty());
        }
    }
    std::vector<std::uint32_t> argb;
    std::string error;
    // A sound drawing with a target width of 0: the refusal must come from the requested size.
    EXPECT_FALSE(RenderSvg(Fixture("halves.svg"), 0, 4, argb, error));
    EXPECT_NE(error.find("size"), std::string::npos) << error;
}

TEST(SvgPictureTest, ARecipeDrawsItsSvgThenItsPassesWithinThePicture) {
    // Green "atop" recolours what the drawing covers and leaves its empty margin empty.
    const json recipe = json::parse(R"({"svg": "halves.svg", "size": [8, 8],
        "ops": [{"op": "fill", "paint": "#00ff00", "blend": "atop"}]})");
    const PictureResult picture = DrawPicture(recipe, 0, kFixtures);
    ASSERT_EQ(picture.error, "");
    ASSERT_EQ(picture.canvas->width(), 8);
    EXPECT_EQ(PixelAt(*picture.canvas, 3, 0), 0u);
    EXPECT_EQ(PixelAt(*picture.canvas, 1, 3), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(*picture.canvas, 6, 3) & 0xFFFFFFu, 0x00FF00u);
    EXPECT_NEAR(double(PixelAt(*picture.canvas, 6, 3) >> 24), 128, 1);

    // Turned a quarter clockwise: the red left half goes to the top; without a size the turned
    // outline sizes the picture, and into a square the turned drawing is fitted and centred.
    const PictureResult turned =
        DrawPicture(json::parse(R"({"svg": "halves.svg", "angle": 90})"), 0, kFixtures);
    ASSERT_EQ(turned.error, "");
    ASSERT_EQ(turned.canvas->width(), 2);
    ASSERT_EQ(turned.canvas->height(), 4);
    for (int x = 0; x < 2; ++x) {
        EXPECT_EQ(PixelAt(*turned.canvas, x, 0), 0xFFFF0000u) << "x " << x;
        EXPECT_EQ(PixelAt(*turned.canvas, x, 3) & 0xFFFFFFu, 0x0000FFu) << "x " << x;
        EXPECT_NEAR(double(PixelAt(*turned.canvas, x, 3) >> 24), 128, 1) << "x " << x;
    }
    const PictureResult half = DrawPicture(
        json::parse(R"({"svg": "halves.svg", "angle": 180, "size": [8, 8]})"), 0, kFixtures);
    ASSERT_EQ(half.error, "");
    EXPECT_EQ(PixelAt(*half.canvas, 0, 1), 0u) << "the band above stays empty";
    EXPECT_EQ(PixelAt(*half.canvas, 7, 3), 0xFFFF0000u) << "red on the right";
    EXPECT_NEAR(double(PixelAt(*half.canvas, 0, 3) >> 24), 128, 1) << "blue on the left";

    // Without a size the drawing's own; a missing or broken file is named.
    const PictureResult own = DrawPicture(json::parse(R"({"svg": "halves.svg"})"), 0, kFixtures);
    ASSERT_EQ(own.error, "");
    EXPECT_EQ(own.canvas->width(), 4);
    EXPECT_EQ(own.canvas->height(), 2);
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"({"svg": "absent.svg"})", "cannot read the SVG file"},
        {R"({"svg": "broken.svg", "size": [4, 4]})", "broken.svg: not a readable SVG"},
        {R"({"svg": 7})", "\"svg\" must name"},
    };
    for (const auto& [text, reason] : cases) {
        const PictureResult refused = DrawPicture(json::parse(text), 0, kFixtures);
        EXPECT_EQ(refused.canvas, nullptr) << text;
        EXPECT_NE(refused.error.find(reason), std::string::npos) << refused.error;
    }
}

}  // namespace
