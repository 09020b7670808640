/*
 * Checks the reading of whole files held in memory and the binary field helpers used on streams
 * and byte arrays. The memory tests build a file from literal bytes and follow its position
 * through successive reads, since each call starts where the last one stopped. The field tests
 * write values, go back to the start and read them in the same order, because the data carries no
 * tags to tell fields apart.
 */
#include "files/MemoryFile.h"
#include "support/FilesFixture.h"

namespace files_test {
namespace {

MemoryFile FileOf(const std::vector<std::uint8_t>& bytes) {
    FileBuffer buffer = FileBuffer::Allocate(bytes.size());
    std::copy(bytes.begin(), bytes.end(), buffer.data());
    return MemoryFile(std::move(buffer));
}

// UTF-16LE units without a byte-order mark.
std::vector<std::uint8_t> Units(std::u16string_view text) {
    std::vector<std::uint8_t> bytes;
    AppendWideChars(bytes, text.data(), text.size());
    return bytes;
}

// Read takes an item size and a count and returns whole items: 2 by 3 copies six bytes and returns
// 3. A request that does not fit copies no part and leaves the position where it was.
TEST(MemoryFileTest, ReadIsAllOrNothing) {
    MemoryFile file = FileOf(Bytes("abcdefgh"));
    char out[8] = {};
    EXPECT_EQ(file.Read(out, 2, 3), 3u);
    EXPECT_EQ(std::string(out, 6), "abcdef");
    EXPECT_EQ(file.Tell(), 6u);
    EXPECT_EQ(file.Read(out, 1, 3), 0u);  // two bytes remain
    EXPECT_EQ(file.Tell(), 6u);
    EXPECT_EQ(file.Read(out, 1, 2), 2u);
    EXPECT_EQ(file.Read(out, 1, 1), 0u);
    // With a 64-bit size, 2^62 times 8 wraps to 0, which would seem to fit in the bytes left.
    EXPECT_EQ(file.Read(out, std::size_t(1) << 62, 8), 0u);  // a product that would overflow
    // Seeking past the end is accepted; reads then give nothing until a later Seek returns inside
    // the data.
    file.Seek(100);
    EXPECT_EQ(file.Read(out, 1, 1), 0u);
    EXPECT_EQ(file.ReadLine(reinterpret_cast<char16_t*>(out), 4), nullptr);
    file.Seek(1);
    EXPECT_EQ(file.Read(out, 1, 1), 1u);
    EXPECT_EQ(out[0], 'b');
    MemoryFile empty{FileBuffer()};
    EXPECT_EQ(empty.Read(out, 1, 0), 0u);
    EXPECT_EQ(empty.Read(out, 1, 1), 0u);
}

// Capacity 4 holds three units and the terminator. From "abcdef" the reader keeps "abc" and skips
// "def" with its feed; from "xy\r\n" the feed no longer fits and is skipped too, so the next
// result is the blank line's own feed.
TEST(MemoryFileTest, ReadLineCutsLongLinesAndResumesAfterTheirLineFeed) {
    MemoryFile file = FileOf(Units(u"abcdef\nxy\r\n\nlast"));
    char16_t line[4];
    struct Step {
        const char16_t* expected;
    } steps[] = {{u"abc"}, {u"xy\r"}, {u"\n"}, {u"las"}};
    for (const Step& step : steps) {
        ASSERT_EQ(file.ReadLine(line, 4), line);
        EXPECT_EQ(WString(line), step.expected);
    }
    EXPECT_EQ(file.ReadLine(line, 4), nullptr);
    EXPECT_EQ(file.Tell(), file.size());
}

TEST(MemoryFileTest, ReadLineStopsAtALoneLastByteAndKeepsTheFeedWhenItFits) {
    std::vector<std::uint8_t> bytes = Units(u"ab\n");
    bytes.push_back('z');
    MemoryFile file = FileOf(bytes);
    char16_t line[8];
    ASSERT_NE(file.ReadLine(line, 8), nullptr);
    EXPECT_EQ(WString(line), u"ab\n");
    ASSERT_NE(file.ReadLine(line, 8), nullptr);  // the odd byte ends the file
    EXPECT_EQ(WString(line), u"");
    EXPECT_EQ(file.ReadLine(line, 8), nullptr);
    EXPECT_EQ(file.ReadLine(line, 0), nullptr);
}

TEST_F(DataFolderTest, OpenMemoryFileReadsThroughTheArchiveManager) {
    WriteArchive("scenes", {{"scenes\\a.hm2", Bytes("abc")}});
    auto file = OpenMemoryFile(u"scenes\\a.hm2");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->size(), 3u);
    // Closing takes the caller's pointer by reference and clears it.
    CloseMemoryFile(file);
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(OpenMemoryFile(u""), nullptr);
    EXPECT_EQ(OpenMemoryFile(u"scenes\\b.hm2"), nullptr);
    // Without a manager even a name that opened before gives null.
    g_archiveManager = nullptr;
    EXPECT_EQ(OpenMemoryFile(u"scenes\\a.hm2"), nullptr);
}

TEST(BinaryFieldsTest, FieldsRoundTripLittleEndianAndAFailedReadGivesZero) {
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    const char16_t name[3] = {u'A', 0x20AC, u'z'};
    EXPECT_TRUE(WriteUint32(stream, 0x12345678));
    EXPECT_TRUE(WriteUint16(stream, 0xBEEF));
    EXPECT_TRUE(WriteWideChars(stream, name, 3));
    // C requires a repositioning call between writing and reading the same stream.
    std::rewind(stream);
    std::uint8_t first[4];
    ASSERT_EQ(std::fread(first, 1, 4, stream), 4u);
    EXPECT_EQ(first[0], 0x78);
    std::rewind(stream);
    std::uint32_t value32 = 1;
    std::uint16_t value16 = 1;
    char16_t back[3] = {};
    EXPECT_TRUE(ReadUint32(stream, value32));
    EXPECT_TRUE(ReadUint16(stream, value16));
    EXPECT_TRUE(ReadWideChars(stream, back, 3));
    EXPECT_EQ(value32, 0x12345678u);
    EXPECT_EQ(value16, 0xBEEF);
    EXPECT_EQ(WString(back, 3), WString(name, 3));
    // All 12 bytes are used up. The stream reader sets its output to zero on failure, while
    // ByteReader below leaves it untouched.
    EXPECT_FALSE(ReadUint32(stream, value32));
    EXPECT_EQ(value32, 0u);
    std::fclose(stream);
}

TEST(BinaryFieldsTest, InMemoryFieldsRoundTripAndAReadPastTheEndChangesNothing) {
    ByteWriter out;
    out.WriteI16(-2);
    out.WriteI32(-70000);
    out.WriteF32(1.5f);
    out.WriteText(4, u"abcdef");  // cut to three units and the terminator
    out.PatchU16(0, 0x0102);
    out.PatchU16(out.Tell(), 9);  // past the end: nothing
    // 2 + 4 + 4 bytes for the numbers and 4 units of 2 bytes for the text make 18.
    EXPECT_EQ(out.bytes().size(), 18u);
    EXPECT_EQ(out.bytes()[0], 0x02);

    ByteReader in(out.bytes());
    std::int16_t i16 = 0;
    std::int32_t i32 = 0;
    float f32 = 0;
    WString text;
    EXPECT_TRUE(in.ReadI16(i16));
    EXPECT_TRUE(in.ReadI32(i32));
    EXPECT_TRUE(in.ReadF32(f32));
    EXPECT_TRUE(in.ReadText(4, text));
    EXPECT_EQ(i16, 0x0102);
    EXPECT_EQ(i32, -70000);
    EXPECT_EQ(f32, 1.5f);
    EXPECT_EQ(text, u"abc");
    EXPECT_TRUE(in.AtEnd());

    // Two bytes remain, but both reads need four, so both fail and the position stays at 16.
    in.Seek(16);
    std::uint32_t u32 = 7;
    EXPECT_FALSE(in.ReadU32(u32));
    EXPECT_EQ(u32, 7u);
    EXPECT_FALSE(in.ReadText(2, text));
    EXPECT_EQ(text, u"abc");
    EXPECT_EQ(in.Tell(), 16u);
}

}  // namespace
}  // namespace files_test
