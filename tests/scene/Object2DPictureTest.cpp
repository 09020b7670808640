// Pictures: the tile rule, loading from the archives or loose files, the image information and
// what a missing or refused picture leaves.
#include <gtest/gtest.h>

#include "files/ArchiveManager.h"
#include "files/ArchiveWriter.h"
#include "scene/Object2D.h"
#include "support/PictureTestSupport.h"

namespace {

// Packs x above the low twelve bits and y into them, so any two pixels of a picture up to 4096 a
// side differ and a misplaced texel shows. Pixel (256, 3) becomes 0xFF100003. The alpha is full,
// so no picture made with it has clear pixels.
std::uint32_t Coordinates(int x, int y) {
    return 0xFF000000u | (std::uint32_t(x) << 12) | std::uint32_t(y);
}

}  // namespace

// ChooseTileSize works from the four numbers alone, so this test needs no device and no fixture.
TEST(TileRule, SmallestPowerOfTwoFromThirtyTwoUnlessTheDeviceLimitsIt) {
    struct Case {
        int width, height, maxWidth, maxHeight, tileSize;
    };
    // The longer side decides: 257 x 10 needs 512, and 256 x 256 fits 256 exactly. The smaller of
    // the two device limits caps the result as it stands, even when it is no power of two: 600 x
    // 600 with limits 300 and 400 gives 300.
    const Case cases[] = {
        {100, 50, 2048, 2048, 128},  {300, 200, 2048, 2048, 512}, {800, 600, 256, 256, 256},
        {256, 256, 2048, 2048, 256}, {1, 1, 2048, 2048, 32},      {257, 10, 2048, 2048, 512},
        {10, 700, 4096, 1024, 1024}, {600, 600, 300, 400, 300},   {2000, 10, 1024, 4096, 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " max " << c.maxWidth);
        EXPECT_EQ(ChooseTileSize(c.width, c.height, c.maxWidth, c.maxHeight), c.tileSize);
    }
}

class Object2DPicture : public PictureTest {};

TEST_F(Object2DPicture, TheExamplesOfTheTileRule) {
    struct Case {
        int width, height, maxTexture, tileSize, columns, rows;
    };
    const Case cases[] = {{100, 50, 2048, 128, 1, 1},
                          {300, 200, 2048, 512, 1, 1},
                          {800, 600, 256, 256, 4, 3},
                          {90, 700, 2048, 1024, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        // The limits must be set before SetName, which picks the tile size and makes the textures
        // as it loads.
        device.maxTextureWidth = device.maxTextureHeight = c.maxTexture;
        // Each case writes over the same path. The picture of the case before is destroyed at the
        // end of its pass and takes its tiles with it, so none of them outlive the file they came
        // from.
        WritePicture("scenes\\p.png", c.width, c.height, Coordinates);
        Object2D picture;
        ASSERT_TRUE(picture.SetName(u"scenes\\p.png"));
        EXPECT_EQ(picture.imageWidth, c.width);
        EXPECT_EQ(picture.imageHeight, c.height);
        EXPECT_EQ(picture.tileSize, c.tileSize);
        ASSERT_NE(picture.tiles, nullptr);
        EXPECT_EQ(picture.tiles->columns(), c.columns);
        EXPECT_EQ(picture.tiles->rows(), c.rows);
        ASSERT_EQ(picture.tiles->count(), c.columns * c.rows);
        // Row-major; each tile's texture holds its part of the picture.
        for (int i = 0; i < picture.tiles->count(); ++i) {
            const Tile& tile = picture.tiles->tile(i);
            // With four columns, tile 5 is column 1 of row 1, and its first texel must be the
            // picture's pixel (256, 256), 0xFF100100.
            EXPECT_EQ(tile.column, i % c.columns);
            EXPECT_EQ(tile.row, i / c.columns);
            const RecordedTexture* texture = device.Texture(tile.texture);
            ASSERT_NE(texture, nullptr);
            EXPECT_EQ(texture->width, tile.width);
            EXPECT_EQ(texture->height, tile.height);
            // Every texel, also across the bands of rows the picture is uploaded in.
            int wrong = 0;
            // Wrong texels are counted and checked once, so a shifted tile gives one failure
            // instead of thousands. The index steps by the tile's own width, which is less than
            // the tile size in the last column.
            for (int y = 0; y < tile.height; ++y)
                for (int x = 0; x < tile.width; ++x)
                    wrong += texture->pixels[std::size_t(y * tile.width + x)] !=
                             Coordinates(tile.column * c.tileSize + x, tile.row * c.tileSize + y);
            EXPECT_EQ(wrong, 0);
        }
        const Tile& last = picture.tiles->tile(picture.tiles->count() - 1);
        EXPECT_EQ(last.width, c.width - (c.columns - 1) * c.tileSize);  // 32 for 800 at 256
        EXPECT_EQ(last.height, c.height - (c.rows - 1) * c.tileSize);   // 88 for 600 at 256
    }
}

// The picture is read a band of rows at a time: its ink mask and its opacity cover every row.
TEST_F(Object2DPicture, TheInkMaskAndTheOpacityCoverEveryRowOfATallPicture) {
    // The clear pixels move one column to the left with each row, so a mask row taken from the row
    // above or below would not match.
    const auto alpha = [](int x, int y) { return std::uint8_t((x + y) % 7 == 0 ? 0 : 200); };
    WritePicture("scenes\\tall.png", 90, 700,
                 [&](int x, int y) { return std::uint32_t(alpha(x, y)) << 24 | 0x336699u; });
    Object2D tall;
    ASSERT_TRUE(tall.SetName(u"scenes\\tall.png"));
    ASSERT_NE(tall.tiles, nullptr);
    ASSERT_TRUE(tall.tiles->HasInkMask());
    EXPECT_FALSE(tall.tiles->opaque());
    int wrong = 0;
    for (int y = 0; y < 700; ++y)
        for (int x = 0; x < 90; ++x) wrong += tall.tiles->InkAt(x, y) != (alpha(x, y) != 0);
    EXPECT_EQ(wrong, 0);

    // Opaque but for the last row, which the last band holds.
    WritePicture("scenes\\edge.png", 90, 700,
                 [](int, int y) { return (y == 699 ? 0xFE000000u : 0xFF000000u) | 0x336699u; });
    // Alpha 0xFE in a single row is enough to make the whole picture not opaque. The solid picture
    // below is the counterpart: same size, full alpha throughout.
    Object2D edge;
    ASSERT_TRUE(edge.SetName(u"scenes\\edge.png"));
    ASSERT_NE(edge.tiles, nullptr);
    EXPECT_FALSE(edge.tiles->opaque());
    WritePicture("scenes\\solid.png", 90, 700, [](int, int) { return 0xFF336699u; });
    Object2D solid;
    ASSERT_TRUE(solid.SetName(u"scenes\\solid.png"));
    ASSERT_NE(solid.tiles, nullptr);
    EXPECT_TRUE(solid.tiles->opaque());
}

TEST_F(Object2DPicture, AtMostSixteenTiles) {
    device.maxTextureWidth = device.maxTextureHeight = 128;  // 800 x 600 would need 7 x 5
    WritePicture("scenes\\big.jpg", 800, 600, Coordinates);
    Object2D picture;
    ASSERT_TRUE(picture.SetName(u"scenes\\big.jpg"));
    // The 35 tiles the size asks for are cut to kMaxTiles, and SetName still succeeds. The
    // device's own count shows that no textures beyond those were made.
    EXPECT_EQ(picture.tiles->count(), TileSet::kMaxTiles);
    EXPECT_EQ(device.textures.size(), std::size_t(TileSet::kMaxTiles));
}

TEST_F(Object2DPicture, UseAlphaFromTheSizeAndTheFormat) {
    struct Case {
        const char* file;
        int width, height;
        bool alreadySet;
        bool useAlpha;
        PictureFormat format;
    };
    // The flag stays clear only when both sides are multiples of 256 and the format is not Argb32.
    // 255 x 256 and 256 x 100 set it even for a JPEG, which has no alpha channel.
    const Case cases[] = {
        {"a.jpg", 256, 256, false, false, PictureFormat::Other},
        {"a.tga", 256, 256, false, true, PictureFormat::Argb32},
        {"b.tga", 512, 256, false, false, PictureFormat::Other},  // 24-bit
        {"a.png", 256, 512, false, true, PictureFormat::Argb32},
        {"b.jpg", 255, 256, false, true, PictureFormat::Other},
        {"c.jpg", 256, 100, false, true, PictureFormat::Other},
        {"d.jpg", 256, 256, true, true, PictureFormat::Other},  // never cleared
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // WritePicture's TGA files carry alpha, as the a.tga case expects, so the 24-bit one is
        // built by Tga24.
        if (std::string(c.file) == "b.tga")
            WriteBytes(folder / c.file, Tga24(c.width, c.height, Coordinates));
        else
            WritePicture(c.file, c.width, c.height, Coordinates);
        Object2D picture;
        picture.useAlpha = c.alreadySet;
        picture.ReadImageInfo(Wide(c.file));
        EXPECT_EQ(picture.useAlpha, c.useAlpha);
        EXPECT_EQ(picture.imageFormat, c.format);
        EXPECT_EQ(picture.imageWidth, c.width);
        EXPECT_EQ(picture.tiles, nullptr);  // the information alone makes no tiles
    }
}

TEST_F(Object2DPicture, ArchivesFirstThenLooseFilesInsideTheDataFolder) {
    // The archive holds a 20 x 10 picture; a loose file of the same path is 40 x 30.
    WritePicture("scenes\\sky.png", 20, 10, Coordinates);
    // The bytes are taken before the loose file of the same path is written over. From then on the
    // width tells the source: 20 from the archive, 40 from the folder.
    const std::vector<std::uint8_t> archived = ReadBytes(folder / "scenes/sky.png");
    ASSERT_EQ(WriteArchive(folder / "data/scenes.dat",
                           {ArchiveSource::FromBytes(u"scenes\\sky.png", archived)}),
              "");
    WritePicture("scenes\\sky.png", 40, 30, Coordinates);
    WritePicture("scenes\\Loose.PNG", 12, 8, Coordinates);
    ArchiveManager archives(folder);

    struct Case {
        const char16_t* path;
        bool loads;
        int width;
    };
    // The path with two dots would lead to an existing file if it were resolved, yet it is
    // refused.
    const Case cases[] = {
        {u"scenes\\sky.png", true, 20},
        {u"scenes\\loose.png", true, 12},  // not archived: the loose file, matched without case
        {u"scenes\\missing.png", false, 0},
        {u"scenes\\..\\scenes\\Loose.PNG", false, 0},
        {u"", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.path));
        Object2D picture;
        EXPECT_EQ(picture.SetName(c.path), c.loads);
        EXPECT_EQ(picture.tiles != nullptr, c.loads);
        EXPECT_EQ(picture.imageWidth, c.width);
        // The name is kept even when nothing loads, while the width stays 0 and there are no
        // tiles.
        EXPECT_EQ(picture.name.view(), WStringView(c.path));
    }
}

TEST_F(Object2DPicture, AMissingPictureDrawsNothingButItsRectangleStillClicks) {
    Object2D picture;
    EXPECT_FALSE(picture.SetName(u"scenes\\none.png"));
    picture.enabled = true;
    // HitTest goes by this rectangle, while HitTestPixels needs a loaded picture, so the same
    // point gives different answers below.
    picture.hitRect = {10, 10, 50, 50};
    picture.Draw();
    EXPECT_TRUE(device.CallsOf(RecordedCallKind::DrawTriangles).empty());
    EXPECT_FALSE(picture.HitTestPixels(20, 20, true, true));
    EXPECT_TRUE(picture.HitTest(20, 20, true));
}

TEST_F(Object2DPicture, DamagedOrRefusedPicturesMakeNoTiles) {
    std::vector<std::uint8_t> cut = ReadBytes(WritePicture("cut.png", 30, 30, Coordinates));
    // A PNG's signature and header chunk take the first 33 bytes, so 60 bytes keep the size
    // readable but cut off the pixel data.
    cut.resize(60);
    WriteBytes(folder / "cut.png", cut);
    WritePicture("fine.png", 30, 30, Coordinates);
    Object2D picture;
    EXPECT_FALSE(picture.SetName(u"cut.png"));
    device.failTextureCreation = true;
    EXPECT_FALSE(picture.SetName(u"fine.png"));
    EXPECT_EQ(picture.imageWidth, 30);  // the information was read all the same
    device.failTextureCreation = false;
    device.failTextureUpload = true;  // a tile made but its rows refused: no half-blank picture
    EXPECT_FALSE(picture.SetName(u"fine.png"));
    // Textures created before the upload was refused must be released again, not left on the
    // device.
    EXPECT_TRUE(device.textures.empty());
    device.failTextureUpload = false;
    g_renderDevice = nullptr;  // no device (the scene tool): pictures load no tiles
    EXPECT_FALSE(picture.SetName(u"fine.png"));
    EXPECT_TRUE(device.textures.empty());
}

TEST_F(Object2DPicture, TexturesLiveAsLongAsThePicture) {
    WritePicture("a.png", 30, 20, Coordinates);
    WritePicture("b.png", 40, 20, Coordinates);
    {
        Object2D picture;
        ASSERT_TRUE(picture.SetName(u"a.png"));
        // The id is copied out because the next SetName drops the tiles it is read from.
        const TextureId first = picture.tiles->tile(0).texture;
        ASSERT_TRUE(picture.SetName(u"b.png"));
        EXPECT_EQ(device.textures.count(first), 0u);
        EXPECT_EQ(device.textures.size(), 1u);
    }
    EXPECT_TRUE(device.textures.empty());
}
