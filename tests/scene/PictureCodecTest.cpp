// The picture codec: the header reader (type, size, 32-bit ARGB or not, limits) and decoding to
// ARGB pixels.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ImageDecode.h"
#include "platform/ImageHeader.h"
#include "support/PictureTestSupport.h"

namespace {

// The signature and an IHDR chunk (the checksum is not read).
std::vector<std::uint8_t> PngHeader(std::uint32_t width, std::uint32_t height, int bitDepth,
                                    int colourType) {
    // The four bytes before 'IHDR' are the chunk's length, 13: two sizes of four bytes and five
    // single bytes.
    std::vector<std::uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                   0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    // PNG numbers are big-endian, so the top byte goes first: 300 becomes 0, 0, 1, 0x2C.
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(std::uint8_t(v >> shift));
    // After depth and colour type come compression, filter and interlace, all 0, and then four
    // zero bytes in place of the checksum, 33 bytes in all.
    b.insert(b.end(), {std::uint8_t(bitDepth), std::uint8_t(colourType), 0, 0, 0, 0, 0, 0, 0});
    return b;
}

// SOI, an APP0 segment, then a baseline frame header.
std::vector<std::uint8_t> JpegHeader(int width, int height) {
    // Segment lengths count their own two bytes: 6 covers the length and 'JFIF', 11 covers
    // everything from the length to the end. The doubled 0xFF before 0xC0 is a fill byte, which
    // JPEG allows ahead of a marker, so a reader must skip it. In the frame header the height
    // comes before the width.
    return {0xFF,
            0xD8,
            0xFF,
            0xE0,
            0,
            6,
            'J',
            'F',
            'I',
            'F',
            0xFF,
            0xFF,
            0xC0,
            0,
            11,
            8,
            std::uint8_t(height >> 8),
            std::uint8_t(height),
            std::uint8_t(width >> 8),
            std::uint8_t(width),
            1,
            1,
            0x11,
            0};
}

// An 18-byte header with little-endian sizes, followed by zeroed pixel data of the full
// uncompressed size. The data matters because TGA has no signature and the cases below expect a
// file that is too short to be refused.
std::vector<std::uint8_t> TgaHeader(int width, int height, int imageType, int depth) {
    std::vector<std::uint8_t> b(18, 0);
    b[2] = std::uint8_t(imageType);
    b[12] = std::uint8_t(width);
    b[13] = std::uint8_t(width >> 8);
    b[14] = std::uint8_t(height);
    b[15] = std::uint8_t(height >> 8);
    b[16] = std::uint8_t(depth);
    // The depth is rounded up to whole bytes: 8, 24 and 32 bits give 1, 3 and 4 bytes a pixel.
    b.resize(b.size() + std::size_t(width) * std::size_t(height) * std::size_t((depth + 7) / 8));
    return b;
}

// A run-length TGA whose pixels are repeat packets of at most 128 pixels each, every one grey.
std::vector<std::uint8_t> TgaRunLength(int width, int height, int depth) {
    // Types 10 and 11 are the run-length forms of true colour (2) and grey (3).
    std::vector<std::uint8_t> b = TgaHeader(width, height, depth == 8 ? 11 : 10, depth);
    // Drops the uncompressed pixels TgaHeader added; packets take their place.
    b.resize(18);
    for (int left = width * height; left > 0; left -= 128) {
        // The high bit marks a repeat packet and the low seven bits hold the count less one. 100 x
        // 50 pixels make 39 packets of 128 and one of 8 (0x87), each 5 bytes long at 32 bits.
        b.push_back(std::uint8_t(0x80 | (std::min(left, 128) - 1)));
        b.insert(b.end(), std::size_t((depth + 7) / 8), 0x80);
    }
    return b;
}

// Works on its own copy, so the caller's bytes stay whole.
std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

}  // namespace

TEST(PictureCodec, HeaderGivesTypeSizeAndAlpha) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        WString name;
        bool read;
        ImageFileType type;
        int width, height;
        bool alpha32;
    };
    // The cut sizes sit just inside what each format needs. 20 bytes of PNG end after the width.
    // 10 x 10 at 24 bits needs 300 bytes and gets 299. 38 of the 40 run-length packets cover 4864
    // of 5000 pixels, while 40 packets less 2 bytes break off inside the last one. The huge PNG's
    // sides would multiply to 1 in 32-bit arithmetic, so a wrapped product must not pass the pixel
    // limit.
    const Case cases[] = {
        {"png rgba", PngHeader(300, 200, 8, 6), u"a.png", true, ImageFileType::Png, 300, 200, true},
        {"png rgb", PngHeader(256, 256, 8, 2), u"a.png", true, ImageFileType::Png, 256, 256, false},
        {"png 16-bit rgba", PngHeader(8, 8, 16, 6), u"a.png", true, ImageFileType::Png, 8, 8,
         false},
        {"png palette", PngHeader(8, 8, 8, 3), u"a.png", true, ImageFileType::Png, 8, 8, false},
        {"png named tga", PngHeader(5, 6, 8, 6), u"a.TGA", true, ImageFileType::Png, 5, 6, true},
        {"jpeg", JpegHeader(800, 600), u"a.jpg", true, ImageFileType::Jpeg, 800, 600, false},
        {"tga 32", TgaHeader(100, 50, 2, 32), u"scenes\\a.Tga", true, ImageFileType::Tga, 100, 50,
         true},
        {"tga rle 32", TgaRunLength(100, 50, 32), u"a.tga", true, ImageFileType::Tga, 100, 50,
         true},
        {"tga rle grey", TgaRunLength(7, 3, 8), u"a.tga", true, ImageFileType::Tga, 7, 3, false},
        {"tga 24", TgaHeader(100, 50, 2, 24), u"a.tga", true, ImageFileType::Tga, 100, 50, false},
        {"tga grey", TgaHeader(100, 50, 3, 8), u"a.tga", true, ImageFileType::Tga, 100, 50, false},
        {"tga bytes named png", TgaHeader(100, 50, 2, 32), u"a.png", false, {}, 0, 0, false},
        {"tga unknown type", TgaHeader(100, 50, 7, 32), u"a.tga", false, {}, 0, 0, false},
        {"zero width", PngHeader(0, 10, 8, 6), u"a.png", false, {}, 0, 0, false},
        {"side over the limit",
         PngHeader(kMaxImageSide + 1, 1, 8, 6),
         u"a.png",
         false,
         {},
         0,
         0,
         false},
        {"pixels over the limit", PngHeader(16384, 16384, 8, 6), u"a.png", false, {}, 0, 0, false},
        {"huge png", PngHeader(0xFFFFFFFFu, 0xFFFFFFFFu, 8, 6), u"a.png", false, {}, 0, 0, false},
        {"cut png", Cut(PngHeader(8, 8, 8, 6), 20), u"a.png", false, {}, 0, 0, false},
        {"cut tga", Cut(TgaHeader(10, 10, 2, 24), 18 + 299), u"a.tga", false, {}, 0, 0, false},
        {"rle tga short of packets",
         Cut(TgaRunLength(100, 50, 32), 18 + 5 * 38),
         u"a.tga",
         false,
         {},
         0,
         0,
         false},
        {"rle tga cut in a packet",
         Cut(TgaRunLength(100, 50, 32), 18 + 5 * 40 - 2),
         u"a.tga",
         false,
         {},
         0,
         0,
         false},
        {"rle tga of raw packets short by a pixel",
         [] {
             std::vector<std::uint8_t> b = TgaHeader(2, 2, 10, 32);
             b.resize(18);
             // 0x03 opens a raw packet of four pixels, which needs 16 bytes; only 12 follow, three
             // pixels' worth.
             b.insert(b.end(), {0x03, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
             return b;
         }(),
         u"a.tga",
         false,
         {},
         0,
         0,
         false},
        {"rle tga with a colour map",
         [] {
             std::vector<std::uint8_t> b = TgaRunLength(4, 4, 8);
             // Type 9 is run-length data of colour-map indices.
             b[1] = 1, b[2] = 9, b[5] = 2, b[7] = 24;  // two map entries of 3 bytes
             // The map lies between the header and the packets, so a reader that counts packets
             // has to step over these 6 bytes first.
             b.insert(b.begin() + 18, 6, 0x40);
             return b;
         }(),
         u"a.tga", true, ImageFileType::Tga, 4, 4, false},
        {"cut jpeg",
         std::vector<std::uint8_t>{0xFF, 0xD8, 0xFF, 0xE0, 0, 16},
         u"a.jpg",
         false,
         {},
         0,
         0,
         false},
        {"jpeg data before a frame",
         std::vector<std::uint8_t>{0xFF, 0xD8, 0xFF, 0xDA, 0, 2},
         u"a.jpg",
         false,
         {},
         0,
         0,
         false},
        {"empty", {}, u"a.tga", false, {}, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<ImageInfo> info = ReadImageHeader(c.bytes, c.name);
        // A mismatch ends the whole test here, which keeps the lines below from reading an empty
        // result.
        ASSERT_EQ(info.has_value(), c.read);
        if (!c.read) continue;
        EXPECT_EQ(info->type, c.type);
        EXPECT_EQ(info->width, c.width);
        EXPECT_EQ(info->height, c.height);
        EXPECT_EQ(info->alpha32, c.alpha32);
    }
}

class PictureDecode : public PictureTest {};

TEST_F(PictureDecode, PngAndTgaKeepEveryPixelAndItsAlpha) {
    // Each channel stays below 256, so none spills into the next: pixel (2, 3) has alpha 80, red
    // 150, green 127 and blue 5. Column 0 is fully transparent yet still coloured, which would
    // expose a decoder that multiplies colour by alpha.
    const PixelFunction pixel = [](int x, int y) {
        return (std::uint32_t(x * 40) << 24) | (std::uint32_t(y * 50) << 16) | 0x00007F00u |
               std::uint32_t(x + y);
    };
    for (const char* name : {"a.png", "a.tga"}) {
        SCOPED_TRACE(name);
        const auto file = WritePicture(name, 6, 5, pixel);
        DecodedImage picture;
        ASSERT_TRUE(DecodeImage(ReadBytes(file), Wide(name), picture));
        EXPECT_TRUE(picture.info.alpha32);
        EXPECT_EQ(picture.argb, MakePixels(6, 5, pixel));
    }
}

TEST_F(PictureDecode, JpegAndTwentyFourBitTgaAreOpaque) {
    // The source alpha is 0x80, so an opaque result can't simply be copied from it. Only alpha is
    // compared, as JPEG doesn't keep colours exactly.
    const PixelFunction grey = [](int, int) { return 0x80808080u; };
    const auto jpeg = WritePicture("a.jpg", 16, 8, grey);
    WriteBytes(folder / "b.tga", Tga24(3, 2, grey));
    for (const auto& [file, name] :
         {std::pair{jpeg, u"a.jpg"}, std::pair{folder / "b.tga", u"b.tga"}}) {
        DecodedImage picture;
        ASSERT_TRUE(DecodeImage(ReadBytes(file), name, picture));
        EXPECT_FALSE(picture.info.alpha32);
        for (std::uint32_t p : picture.argb) EXPECT_EQ(p >> 24, 0xFFu);
    }
}

TEST_F(PictureDecode, DamagedFilesDecodeToNothing) {
    const auto png =
        ReadBytes(WritePicture("a.png", 40, 30, [](int x, int) { return 0xFF000000u | x; }));
    const auto jpeg =
        ReadBytes(WritePicture("a.jpg", 40, 30, [](int x, int) { return 0xFF000000u | x; }));
    // A PNG's closing IEND chunk takes 12 bytes, so losing 30 also damages what stands before it.
    std::vector<std::uint8_t> cutPng(png.begin(), png.end() - 30);
    std::vector<std::uint8_t> cutJpeg(jpeg.begin(), jpeg.begin() + jpeg.size() / 3);
    // A header that claims another size than the data holds.
    std::vector<std::uint8_t> liar = Cut(TgaHeader(50, 50, 2, 32), 18 + 4 * 10);
    // The third file's header asks for 50 x 50 x 4 = 10000 bytes and 40 are there.
    for (const auto& [bytes, name] :
         {std::pair{cutPng, u"a.png"}, std::pair{cutJpeg, u"a.jpg"}, std::pair{liar, u"a.tga"}}) {
        DecodedImage picture;
        // Old pixels are put in first, so the test proves that a failed decode clears them instead
        // of leaving an earlier picture behind.
        picture.argb.assign(4, 1);
        EXPECT_FALSE(DecodeImage(bytes, name, picture)) << Utf16ToUtf8(name);
        EXPECT_TRUE(picture.argb.empty());
    }
    // PNG and JPEG are known by their bytes whatever the name says.
    DecodedImage picture;
    // These are the uncut bytes of the files above, so their success also shows that the failures
    // came from the cuts.
    EXPECT_TRUE(DecodeImage(png, u"a.bmp", picture));
    EXPECT_TRUE(DecodeImage(jpeg, u"a.tga", picture));
}
