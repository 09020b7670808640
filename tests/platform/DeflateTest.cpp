// Bytes deflated and read back piece by piece; bytes that end early or are damaged read as zero.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Deflate.h"

namespace {

// One Inflater serves the whole run, so its position must carry over from each Read to the next.
// `*whole` ends true only if every Read returned true. With a total of 5000 and pieces of 700
// there are eight reads, the last of 100 bytes.
std::vector<std::uint8_t> ReadInPieces(std::span<const std::uint8_t> deflated, std::size_t total,
                                       std::size_t piece, bool* whole) {
    // In the damaged cases 77 is neither the data's 200 nor a zero, so a byte that Read left
    // untouched shows up.
    std::vector<std::uint8_t> bytes(total, 77);
    Inflater inflater(deflated);
    *whole = true;
    // A failed Read does not stop the loop, so the pieces after it are still requested and
    // checked.
    for (std::size_t at = 0; at < total; at += piece)
        *whole &= inflater.Read({bytes.data() + at, std::min(piece, total - at)});
    return bytes;
}

}  // namespace

TEST(DeflateTest, BytesComeBackWholeInAnyPieces) {
    std::vector<std::uint8_t> mixed;
    // Three zeros alternate with four bytes of i * 31 cut to eight bits: i = 10 gives 310, stored
    // as 54.
    for (int i = 0; i < 100000; ++i) mixed.push_back(i % 7 < 3 ? 0 : std::uint8_t(i * 31));
    for (const auto& bytes : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{9}, mixed}) {
        std::vector<std::uint8_t> deflated;
        ASSERT_TRUE(DeflateBytes(bytes, deflated));
        // The last size takes everything in one Read; for the empty input the loop makes no Read
        // and `whole` stays true.
        for (std::size_t piece : {std::size_t(1), std::size_t(4096), bytes.size() + 1}) {
            bool whole = false;
            EXPECT_EQ(ReadInPieces(deflated, bytes.size(), piece, &whole), bytes) << piece;
            EXPECT_TRUE(whole);
        }
    }
}

TEST(DeflateTest, ReadingPastTheEndOrDamagedBytesGivesZeros) {
    std::vector<std::uint8_t> bytes(5000, 200);
    std::vector<std::uint8_t> deflated;
    ASSERT_TRUE(DeflateBytes(bytes, deflated));
    bool whole = true;
    std::vector<std::uint8_t> longer(6000, 0);
    std::fill_n(longer.begin(), bytes.size(), 200);
    // Five reads cover the data and the sixth lies wholly past its end.
    EXPECT_EQ(ReadInPieces(deflated, 6000, 1000, &whole), longer);
    EXPECT_FALSE(whole);

    const std::vector<std::uint8_t> truncated(deflated.begin(), deflated.begin() + 4);
    const std::vector<std::uint8_t> garbage(64, 0xAB);
    for (const auto& damaged : {truncated, garbage, std::vector<std::uint8_t>{}}) {
        const std::vector<std::uint8_t> read = ReadInPieces(damaged, 5000, 700, &whole);
        EXPECT_FALSE(whole);
        // The bytes that could be read, then zeros: nothing is left as it was.
        EXPECT_TRUE(std::all_of(read.begin(), read.end(),
                                [](std::uint8_t v) { return v == 200 || v == 0; }));
    }
}
