// The RIFF/WAVE walk decides what plays: which files parse, which chunks it takes, and which
// formats the mixer accepts.
#include <gtest/gtest.h>

#include "audio/WaveFile.h"
#include "support/WaveBytes.h"

using namespace wavetest;

namespace {

// Builds small RIFF files in memory and checks the two stages that decide whether a sound plays.
// ParseWave walks the chunks and returns the format fields with the sample bytes, or nothing when
// the file's structure does not hold up; PlayableFormat then accepts or refuses the format it
// found. A file can pass the first stage and fail the second, so they are tested apart. The shared
// chunks below are built in order, as kData is made from kSamples.
const Bytes kFmt = Chunk("fmt ", FormatBody(2, 22050, 16));
const Bytes kSamples = ConstantStereo16(4, 100, -100);  // 16 bytes
const Bytes kData = Chunk("data", kSamples);

struct WalkCase {
    const char* name;
    Bytes file;
    bool parses;
    std::size_t sampleBytes;  // when it parses
};

// Overwrites the little-endian size field at bytes 4 to 7 of a copy, so the file must have at
// least 8 bytes. The size counts what follows the field: a file of 60 bytes would normally hold
// 52.
Bytes WithRiffSize(Bytes file, std::uint32_t size) {
    file[4] = static_cast<std::uint8_t>(size);
    file[5] = static_cast<std::uint8_t>(size >> 8);
    file[6] = static_cast<std::uint8_t>(size >> 16);
    file[7] = static_cast<std::uint8_t>(size >> 24);
    return file;
}

// The length must not exceed the file's, since resize would then append zeros instead of cutting.
Bytes Cut(Bytes file, std::size_t length) {
    file.resize(length);
    return file;
}

Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

TEST(WaveWalk, TakesTheFirstFormatAndTheFirstNonEmptyData) {
    const Bytes oddChunk = Chunk("LIST", Bytes{1, 2, 3});  // padded to 4
    const Bytes otherFmt = Chunk("fmt ", FormatBody(1, 8000, 8));
    // Offsets are built from a 12-byte file header and 8 bytes before each chunk's body. Cutting
    // at 12 + 24 + 8 + 10 = 54 leaves 10 of the 16 data bytes, which still parse; the same cut
    // through a format chunk fails. A RIFF size of 4 + 24 ends the walk at byte 36, just where the
    // data chunk begins. The junk chunk's size plus its padding byte wraps to 0 in 32 bits, and a
    // walk that wrapped would go on to find the valid chunks after it.
    const WalkCase cases[] = {
        {"plain", Riff({kFmt, kData}), true, 16},
        {"data before fmt", Riff({kData, kFmt}), true, 16},
        {"odd chunk is padded", Riff({kFmt, oddChunk, kData}), true, 16},
        {"empty data skipped", Riff({kFmt, Chunk("data", {}), Chunk("data", Bytes(6, 9))}), true,
         6},
        {"second fmt ignored", Riff({kFmt, otherFmt, kData}), true, 16},
        {"18-byte fmt",
         Riff({Chunk("fmt ",
                     [] {
                         // FormatBody gives the 16 bytes of plain PCM; the two zeros stand for an
                         // extension of length 0, which must not get in the way.
                         auto b = FormatBody(2, 22050, 16);
                         b.push_back(0);
                         b.push_back(0);
                         return b;
                     }()),
               kData}),
         true, 16},
        {"data cut by the end of the file", Cut(Riff({kFmt, kData}), 12 + kFmt.size() + 8 + 10),
         true, 10},
        {"RIFF size beyond the file", WithRiffSize(Riff({kFmt, kData}), 0xFFFFFFF0u), true, 16},
        {"not RIFF", Text("RIFX....WAVEfmt "), false, 0},
        {"not WAVE", WithRiffSize(Text("RIFF....AVI LIST"), 8), false, 0},
        {"too short", Text("RIFF"), false, 0},
        {"empty", {}, false, 0},
        {"no data", Riff({kFmt}), false, 0},
        {"only empty data", Riff({kFmt, Chunk("data", {})}), false, 0},
        {"no fmt", Riff({kData}), false, 0},
        {"fmt of 12 bytes", Riff({Chunk("fmt ", Bytes(12, 1)), kData}), false, 0},
        {"fmt cut by the end of the file", Cut(Riff({kData, kFmt}), 12 + kData.size() + 8 + 10),
         false, 0},
        {"data beyond the RIFF size",
         WithRiffSize(Riff({kFmt, kData}), 4 + static_cast<std::uint32_t>(kFmt.size())), false, 0},
        {"chunk size that wraps 32 bits", Riff({Chunk("junk", {}, 0xFFFFFFFFu), kFmt, kData}),
         false, 0},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto wave = ParseWave(c.file);
        // An assertion, because the sample count below may be read only when a result exists.
        ASSERT_EQ(wave.has_value(), c.parses);
        if (c.parses) {
            EXPECT_EQ(wave->samples.size(), c.sampleBytes);
        }
    }
}

TEST(WaveWalk, ReadsEveryFormatField) {
    const Bytes file =
        Riff({Chunk("fmt ", FormatBody(1, 11025, 8)), Chunk("data", Bytes{1, 2, 3})});
    const auto wave = ParseWave(file);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->format.formatTag, 1);
    EXPECT_EQ(wave->format.channels, 1);
    EXPECT_EQ(wave->format.samplesPerSecond, 11025u);
    EXPECT_EQ(wave->format.averageBytesPerSecond, 11025u);
    EXPECT_EQ(wave->format.blockAlign, 1);
    EXPECT_EQ(wave->format.bitsPerSample, 8);
    // The odd-length data keeps its third byte, and the padding that follows is not counted.
    EXPECT_EQ(wave->samples[2], 3);
}

TEST(WaveWalk, AFourteenByteFormatHasNoSampleSizeAndDoesNotPlay) {
    Bytes fmt = FormatBody(2, 22050, 16);
    // Cuts off the last field, the bits per sample. Fourteen bytes are still enough for the walk,
    // while the 12-byte format chunk above is refused.
    fmt.resize(14);
    const Bytes file = Riff({Chunk("fmt ", fmt), kData});
    const auto wave = ParseWave(file);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->format.bitsPerSample, 0);
    EXPECT_FALSE(PlayableFormat(wave->format));
}

TEST(WaveFormat, OnlyPlainPcmOfEightOrSixteenBitsInOneOrTwoChannelsPlays) {
    struct Case {
        const char* name;
        WaveFormat format;
        bool plays;
    };
    // Fields are tag, channels, rate, average bytes per second, block alignment and bits per
    // sample. The alignment must equal channels * bits / 8, so 16-bit stereo needs 4 and the last
    // case fails with 2. The refused 24-bit, three-channel and zero-channel formats do have a
    // matching alignment, so their own limits must catch them. Rates from 100 to 200000 are
    // accepted, both ends included.
    const Case cases[] = {
        {"16-bit stereo", {1, 2, 22050, 88200, 4, 16}, true},
        {"8-bit mono", {1, 1, 11025, 11025, 1, 8}, true},
        {"16-bit mono 44.1 kHz", {1, 1, 44100, 88200, 2, 16}, true},
        {"8-bit stereo 8 kHz", {1, 2, 8000, 16000, 2, 8}, true},
        {"lowest rate", {1, 1, 100, 100, 1, 8}, true},
        {"highest rate", {1, 2, 200000, 800000, 4, 16}, true},
        {"average rate is not checked", {1, 2, 22050, 0, 4, 16}, true},
        {"float", {3, 2, 22050, 176400, 8, 32}, false},
        {"compressed", {2, 2, 22050, 22050, 1024, 4}, false},
        {"extensible", {0xFFFE, 2, 22050, 88200, 4, 16}, false},
        {"24 bits", {1, 2, 22050, 132300, 6, 24}, false},
        {"three channels", {1, 3, 22050, 132300, 6, 16}, false},
        {"no channels", {1, 0, 22050, 0, 0, 16}, false},
        {"rate 0", {1, 2, 0, 0, 4, 16}, false},
        {"rate below 100", {1, 2, 99, 396, 4, 16}, false},
        {"rate above 200000", {1, 2, 200001, 800004, 4, 16}, false},
        {"block alignment mismatch", {1, 2, 22050, 88200, 2, 16}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pcm = PlayableFormat(c.format);
        ASSERT_EQ(pcm.has_value(), c.plays);
        if (c.plays) {
            EXPECT_EQ(pcm->channels, c.format.channels);
            EXPECT_EQ(pcm->sampleRate, c.format.samplesPerSecond);
            EXPECT_EQ(pcm->bitsPerSample, c.format.bitsPerSample);
        }
    }
}

}  // namespace
