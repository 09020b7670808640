// The game's fonts as they load at start-up: the font files of "interface\fonts" and the font
// table "text\font.txt", both from the data archives.
#include "files/ArchiveManager.h"
#include "files/ArchiveWriter.h"
#include "files/TextEncoding.h"
#include "platform/Singletons.h"
#include "support/GameProcess.h"
#include "support/RenderTestSupport.h"

namespace {

// Gives the tests a fresh folder in which they write real archives, read back through an
// ArchiveManager as at start-up. The archives have to be written before any font is loaded.
class GameFontsTest : public ::testing::Test {
protected:
    void SetUp() override { folder = FreshTestFolder("render-fonts"); }

    // A null font table leaves out the text archive altogether, which is how a test runs without a
    // table.
    void WriteData(std::vector<ArchiveSource> interface, const char* fontTable) {
        std::filesystem::create_directories(folder / "data");
        ASSERT_EQ(WriteArchive(folder / "data" / "interface.dat", interface), "");
        if (fontTable) {
            ASSERT_EQ(
                WriteArchive(folder / "data" / "text.dat",
                             {ArchiveSource::FromBytes(
                                 u"text\\font.txt", EncodeUtf16TextFile(Utf8ToUtf16(fontTable)))}),
                "");
        }
        // Created last, when the archive files are already in place.
        archives = std::make_unique<ArchiveManager>(folder);
    }

    std::filesystem::path folder;
    std::unique_ptr<ArchiveManager> archives;
    RecordingRenderDevice device;
    GuiText text;
};

}  // namespace

TEST_F(GameFontsTest, FacesFromTheFontFolderServeTheTablesRows) {
    WriteData(
        {ArchiveSource::FromFile(u"interface\\fonts\\DejaVuSans-Bold.ttf",
                                 DejaVuFile("DejaVuSans-Bold.ttf")),
         ArchiveSource::FromBytes(u"interface\\fonts\\broken.ttf", {1, 2, 3, 4}),
         ArchiveSource::FromBytes(u"interface\\fonts\\notes.txt", {'x'}),
         ArchiveSource::FromFile(u"interface\\cursor01.ttf.png", DejaVuFile("DejaVuSans.ttf")),
         ArchiveSource::FromFile(u"interface\\fonts\\DejaVuSans.ttf",
                                 DejaVuFile("DejaVuSans.ttf"))},
        "face\tsize\tstyle\teffect\r\n"
        "DejaVu Sans\t12\tnormal\tshadow\r\n"
        "DejaVu Sans\t0\tbold\tnone\r\n"
        "255\t250\t240\t230\r\n"
        "DejaVu Sans\t18\tbold\tnone\r\n");
    const FontFaces faces = ReadGameFontFaces();
    ASSERT_EQ(faces.size(),
              2u);  // the broken file, the text and the file outside the folder are skipped
    text.LoadGameFonts(device);
    EXPECT_TRUE(device.textures.empty());  // no font is made before a text asks for it
    ASSERT_NE(text.FontAt(0), nullptr);
    EXPECT_EQ(text.FontAt(0)->Flags(), std::uint32_t(kFontShadow));
    EXPECT_EQ(text.FontAt(1), nullptr);  // size 0 has no atlas: the slot stays empty
    ASSERT_NE(text.FontAt(2), nullptr);
    EXPECT_GT(text.FontAt(2)->MeasureText(u"W").width, text.FontAt(0)->MeasureText(u"W").width);
    EXPECT_EQ(text.Colour(0), 0xFFFAF0E6u);
    // A page for each font made, sized to its rows: the second's do not fit below the first's.
    EXPECT_EQ(device.textures.size(), 2u);
}

TEST_F(GameFontsTest, WithoutTheTableThereAreNoFontsAndNoColours) {
    WriteData({ArchiveSource::FromFile(u"interface\\fonts\\DejaVuSans.ttf",
                                       DejaVuFile("DejaVuSans.ttf"))},
              nullptr);
    text.LoadGameFonts(device);
    // A face is there, but without rows in a table nothing is built from it.
    for (int i = 0; i < kFontSlotCount; ++i) EXPECT_EQ(text.FontAt(i), nullptr);
    EXPECT_EQ(text.Colour(0), 0u);
    EXPECT_TRUE(device.textures.empty());

    // The faces are looked up through this global; with none set the result is empty, not a
    // failure.
    g_archiveManager = nullptr;
    EXPECT_EQ(ReadGameFontFaces().size(), 0u);
}

// A face of the archives is open only while a font is rasterised from it, and read again for a
// device reset; its glyphs are those of the same face given as bytes, which stays open.
TEST_F(GameFontsTest, FacesOfTheArchivesAreOpenOnlyWhileAFontIsMade) {
    WriteData({ArchiveSource::FromFile(u"interface\\fonts\\DejaVuSans.ttf",
                                       DejaVuFile("DejaVuSans.ttf"))},
              nullptr);
    const FontFaces faces = ReadGameFontFaces();
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces.OpenCount(), 0u);
    Font font(u"DejaVu Sans", 12, 0);
    ASSERT_EQ(font.CreateAtlas(device, faces), AtlasResult::Ok);
    ASSERT_TRUE(font.RestoreDeviceObjects());
    EXPECT_EQ(faces.OpenCount(), 0u);
    const std::vector<std::uint32_t> made = device.Texture(font.Atlas())->pixels;
    font.ReleaseDeviceObjects();
    ASSERT_TRUE(font.RestoreDeviceObjects());
    EXPECT_EQ(device.Texture(font.Atlas())->pixels, made);
    EXPECT_EQ(faces.OpenCount(), 0u);

    const FontFaces given = DejaVuFaces();
    EXPECT_EQ(given.OpenCount(), given.size());
    Font same(u"DejaVu Sans", 12, 0);
    ASSERT_EQ(same.CreateAtlas(device, given), AtlasResult::Ok);
    EXPECT_EQ(device.Texture(same.Atlas())->pixels, made);
    EXPECT_EQ(given.OpenCount(), given.size());
}
