// The mixer: conversion at load, play, stop, rewind, looping, gain, saturation, the offline
// clock and the recorded file, and SDL's device through its dummy driver.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "audio/WaveFile.h"
#include "platform/AudioMixer.h"
#include "support/GameProcess.h"
#include "support/WaveBytes.h"

using namespace wavetest;

namespace {

// Leaves the output kind at its default, which the device test below relies on: a mixer opened
// this way says it is not offline.
AudioOutput DeviceOutput(const char* driver) {
    AudioOutput output;
    output.driver = driver;
    return output;
}

// An offline mixer has no clock of its own. Its buffers move on only when a test calls Mix or
// Advance, so positions and samples can be compared exactly.
std::unique_ptr<AudioMixer> Offline(int rate = kMixRate) {
    AudioOutput output;
    output.kind = AudioOutput::Kind::Offline;
    output.mixRate = rate;
    return AudioMixer::Open(output);
}

// Channels, rate and bits equal to the mix itself: sounds in this format are not resampled, so
// their frame counts and sample values come out as they went in.
const PcmFormat kStereo16{2, kMixRate, 16};

// The same value on both sides and in every frame lets a test tell from any one sample whether the
// sound was still playing there.
std::unique_ptr<AudioBuffer> Constant(AudioMixer& mixer, std::size_t frames, std::int16_t value) {
    return mixer.CreateBuffer(kStereo16, ConstantStereo16(frames, value, value));
}

// Frame i lies at out[2 * i] (left) and out[2 * i + 1] (right). The buffer is filled with 12345
// first, so that samples the mixer fails to write cannot pass for silence.
std::vector<std::int16_t> MixFrames(AudioMixer& mixer, std::size_t frames) {
    std::vector<std::int16_t> out(frames * 2, 12345);
    mixer.Mix(out);
    return out;
}

TEST(AudioMixer, ConvertsEveryPlayableFormatOnceToSixteenBitStereo) {
    auto mixer = Offline();
    struct Case {
        const char* name;
        PcmFormat format;
        Bytes samples;
        std::uint32_t frames;
        std::int16_t left, right;  // every converted frame, when the rate is unchanged
    };
    // Eight-bit samples are unsigned around 128, so 192 becomes (192 - 128) * 256 = 16384. The
    // half-frame case has 43 bytes: ten frames of 4 bytes and 3 left over. At 100 Hz, 200 bytes of
    // 16-bit mono are 100 frames, one second, hence 22050 frames after conversion.
    const Case cases[] = {
        {"16-bit stereo as it is",
         {2, 22050, 16},
         ConstantStereo16(1000, 1000, -2000),
         1000,
         1000,
         -2000},
        {"8-bit mono to both sides", {1, 22050, 8}, Bytes(1000, 128 + 64), 1000, 16384, 16384},
        {"8-bit silence", {1, 22050, 8}, Bytes(300, 128), 300, 0, 0},
        {"a long sound, converted piece by piece",
         {1, 22050, 8},
         Bytes(300000, 128 + 64),
         300000,
         16384,
         16384},
        {"a half frame is dropped", {2, 22050, 16}, Bytes(4 * 10 + 3, 0), 10, 0, 0},
        {"11025 Hz doubles", {1, 11025, 8}, Bytes(1000, 128), 2000, 0, 0},
        {"44100 Hz halves", {2, 44100, 16}, ConstantStereo16(4410, 0, 0), 2205, 0, 0},
        {"100 Hz", {1, 100, 16}, Bytes(200, 0), 22050, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto buffer = mixer->CreateBuffer(c.format, c.samples);
        ASSERT_TRUE(buffer);
        // Length counts frames at the mix rate, not those of the source.
        EXPECT_EQ(buffer->Length(), c.frames);
        buffer->Play(false);
        const auto out = MixFrames(*mixer, c.frames);
        // Steps of 97 keep the long case to some three thousand checks while still reaching all
        // through the sound.
        for (std::size_t i = 0; i < c.frames; i += 97) {
            ASSERT_EQ(out[2 * i], c.left) << "frame " << i;
            ASSERT_EQ(out[2 * i + 1], c.right) << "frame " << i;
        }
        // Mixing exactly the sound's length ends it within that same call; no further mix is
        // needed to notice the end.
        EXPECT_FALSE(buffer->IsPlaying());
    }
}

TEST(AudioMixer, ResamplingKeepsTheSoundWhereItWas) {
    // A pulse in the first tenth of a 44.1 kHz sound lands in the first tenth of the buffer.
    auto mixer = Offline();
    Bytes samples;
    // The pulse fills 441 of 4410 source frames, which is about 220 of the 2205 converted ones.
    // Frame 100 is therefore well inside it and frame 1000 well past it, away from the edge that
    // the resampler smooths.
    for (int i = 0; i < 4410; ++i) PutU16(samples, i < 441 ? 20000 : 0);
    auto buffer = mixer->CreateBuffer({1, 44100, 16}, samples);
    ASSERT_TRUE(buffer);
    buffer->Play(false);
    const auto out = MixFrames(*mixer, 2205);
    EXPECT_NEAR(out[2 * 100], 20000, 200);
    EXPECT_NEAR(out[2 * 1000], 0, 200);
}

TEST(AudioMixer, ALongResampledSoundStaysWholeAcrossThePiecesItIsConvertedIn) {
    // Ten seconds at 44.1 kHz, many times what one call hands to the converter.
    auto mixer = Offline();
    auto buffer = mixer->CreateBuffer({2, 44100, 16}, ConstantStereo16(441000, 8000, -8000));
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer->Length(), 220500u);
    buffer->Play(false);
    const auto out = MixFrames(*mixer, 220500);
    // The first and last hundred frames are left out, so what is checked is the inside of the
    // sound, where a badly joined piece would show as a jump away from the constant.
    for (std::size_t i = 100; i + 100 < 220500; ++i) {
        ASSERT_NEAR(out[2 * i], 8000, 16) << "frame " << i;
        ASSERT_NEAR(out[2 * i + 1], -8000, 16) << "frame " << i;
    }
}

TEST(AudioMixer, RefusesWhatItCannotPlay) {
    auto mixer = Offline();
    // Each of these three spoils one property: the sample width, the channel count, the rate.
    // Their 60 bytes make whole frames in each format (10, 10 and 15), so a leftover part cannot
    // be the reason for the refusal.
    EXPECT_FALSE(mixer->CreateBuffer({2, 22050, 24}, Bytes(60, 0)));
    EXPECT_FALSE(mixer->CreateBuffer({3, 22050, 16}, Bytes(60, 0)));
    EXPECT_FALSE(mixer->CreateBuffer({2, 50, 16}, Bytes(60, 0)));
    EXPECT_FALSE(mixer->CreateBuffer(kStereo16, Bytes(3, 0)));  // no whole frame
    EXPECT_FALSE(mixer->CreateBuffer(kStereo16, {}));
    // Longer than the limit once resampled: 100 Hz upsampled by 220.5.
    EXPECT_FALSE(
        mixer->CreateBuffer({1, 100, 8}, Bytes(100 * (AudioMixer::kMaxSoundSeconds + 1), 128)));
}

TEST(AudioMixer, AOneShotStopsAfterItsLastFrameAndKeepsItsPositionWhenStopped) {
    auto mixer = Offline();
    auto buffer = Constant(*mixer, 1000, 500);
    buffer->Play(false);
    auto out = MixFrames(*mixer, 600);
    EXPECT_TRUE(buffer->IsPlaying());
    EXPECT_FALSE(buffer->IsLooping());
    EXPECT_EQ(buffer->Position(), 600u);
    EXPECT_EQ(out[2 * 599], 500);

    buffer->Stop();
    // A stopped buffer adds silence to the mix and its position stays at 600.
    out = MixFrames(*mixer, 100);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(buffer->Position(), 600u);

    buffer->Play(false);  // on from where it stopped
    // 400 of the 1000 frames are left, so frame 399 is the last with sound and frame 400 is
    // silent.
    out = MixFrames(*mixer, 500);
    EXPECT_EQ(out[2 * 399], 500);
    EXPECT_EQ(out[2 * 400], 0);
    EXPECT_FALSE(buffer->IsPlaying());
    EXPECT_EQ(buffer->Position(), 1000u);

    buffer->Play(false);  // at its end a one-shot has nothing left
    EXPECT_FALSE(buffer->IsPlaying());
    // Play goes on from the current position, so a finished one-shot has to be rewound before it
    // can be heard again.
    buffer->Rewind();
    buffer->Play(false);
    EXPECT_TRUE(buffer->IsPlaying());
    EXPECT_EQ(buffer->Position(), 0u);
}

TEST(AudioMixer, ALoopingBufferStartsAgainAtZero) {
    auto mixer = Offline();
    auto buffer = Constant(*mixer, 100, 700);
    buffer->Play(true);
    const auto out = MixFrames(*mixer, 250);
    EXPECT_TRUE(buffer->IsLooping());
    // 250 frames are two full rounds of 100 and 50 of the third.
    EXPECT_EQ(buffer->Position(), 50u);
    // Checking every sample covers the wraps at frames 100 and 200, where a gap would show as a
    // zero.
    for (std::size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], 700) << i;
}

TEST(AudioMixer, GainFollowsTheAttenuationInHundredthsOfADecibel) {
    struct Case {
        std::int32_t attenuation;
        double gain;
    };
    // The gain is 10 to the power attenuation / 2000: -2000 is -20 dB, a tenth. From -10000 down
    // it is exactly 0, though -9999 still gives a little, and a positive value is held at 1 and
    // does not amplify.
    const Case cases[] = {{0, 1.0},      {-2000, 0.1},  {-600, 0.501187}, {-1250, 0.237137},
                          {-10000, 0.0}, {-20000, 0.0}, {500, 1.0},       {-9999, 1.0011e-5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attenuation);
        // The tolerance is relative, with a small fixed part because a gain of 0 would otherwise
        // allow no difference at all.
        EXPECT_NEAR(GainForAttenuation(c.attenuation), c.gain, c.gain * 1e-4 + 1e-9);
    }
    auto mixer = Offline();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attenuation);
        auto buffer = Constant(*mixer, 10, 20000);
        buffer->SetAttenuation(c.attenuation);
        buffer->Play(false);
        const auto out = MixFrames(*mixer, 10);
        EXPECT_NEAR(out[4], 20000 * c.gain, 1.0);
    }
}

TEST(AudioMixer, SumsSaturateAtTheSixteenBitRange) {
    auto mixer = Offline();
    auto a = Constant(*mixer, 10, 30000);
    auto b = Constant(*mixer, 10, 30000);
    auto c = Constant(*mixer, 20, -30000);
    auto d = Constant(*mixer, 20, -30000);
    for (auto* buffer : {a.get(), b.get(), c.get(), d.get()}) buffer->Play(false);
    auto out = MixFrames(*mixer, 20);
    // The first two sounds alone reach 60000, so clamping after each one would give a wrong result
    // here; the limit has to be applied to the finished sum.
    EXPECT_EQ(out[0], 0);  // 30000 + 30000 - 30000 - 30000
    // By frame 15 the two shorter sounds have ended and the others add up to -60000.
    EXPECT_EQ(out[2 * 15], -32768);
    // Both stand at their end and need the rewind to play again. The negative pair ended with the
    // 20 frames above, so only 60000 is left to clamp.
    a->Rewind();
    b->Rewind();
    a->Play(false);
    b->Play(false);
    out = MixFrames(*mixer, 1);
    EXPECT_EQ(out[0], 32767);
}

TEST(AudioMixer, OfflineTimeIsMixedToTheFrameWithoutDrift) {
    auto mixer = Offline();
    // One step is 22050 / 60 = 367.5 frames. Rounding each step by itself to 368 would give 220800
    // frames after ten seconds instead of 220500, so the fraction must carry over.
    for (int i = 0; i < 600; ++i) mixer->Advance(1.0 / 60);
    EXPECT_EQ(mixer->MixedFrames(), 10u * kMixRate);
    mixer->Advance(0);
    mixer->Advance(-1);
    EXPECT_EQ(mixer->MixedFrames(), 10u * kMixRate);
    mixer->Advance(0.5 / kMixRate);  // rounds up to one frame
    EXPECT_EQ(mixer->MixedFrames(), 10u * kMixRate + 1);
}

TEST(AudioMixer, RecordsTheMixAsASixteenBitWaveFile) {
    const auto path = FreshTestFolder("mixer-record") / "out.wav";
    {
        // The mixer lives only in this block. Leaving it, without a call to FinishRecording, has
        // to complete the file before it is read back below.
        AudioOutput output;
        output.kind = AudioOutput::Kind::Offline;
        output.recordFile = path;
        auto mixer = AudioMixer::Open(output);
        ASSERT_TRUE(mixer);
        auto buffer = Constant(*mixer, 2205, 1234);  // a tenth of a second
        buffer->Play(false);
        // The time runs past the end of the sound, so the rest of the recording is silence.
        mixer->Advance(0.25);
    }
    std::ifstream in(path, std::ios::binary);
    const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto wave = ParseWave(file);
    ASSERT_TRUE(wave);
    const auto pcm = PlayableFormat(wave->format);
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->channels, 2);
    EXPECT_EQ(pcm->sampleRate, 22050u);
    EXPECT_EQ(pcm->bitsPerSample, 16);
    ASSERT_EQ(wave->samples.size(), std::size_t{5513} * 4);  // 0.25 s rounded to the frame
    // Reads the left sample of a frame: 4 bytes per frame, low byte first.
    auto sample = [&](std::size_t frame) {
        return static_cast<std::int16_t>(wave->samples[4 * frame] |
                                         (wave->samples[4 * frame + 1] << 8));
    };
    EXPECT_EQ(sample(0), 1234);
    EXPECT_EQ(sample(2204), 1234);
    EXPECT_EQ(sample(2205), 0);
    std::filesystem::remove_all(path.parent_path());
}

TEST(AudioMixer, ARecordFileThatCannotBeWrittenIsReported) {
    const auto folder = FreshTestFolder("mixer-unwritable");
    struct Case {
        std::filesystem::path file;
        bool opens;
        bool written;  // when it opens
    };
    const Case cases[] = {
        {"/nonexistent-folder/out.wav", false, false},
        {"/dev/full", true, false},  // opens, but no write gets through
        {folder / "out.wav", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        AudioOutput output;
        output.kind = AudioOutput::Kind::Offline;
        output.recordFile = c.file;
        auto mixer = AudioMixer::Open(output);
        // A file that cannot be opened yields no mixer at all, rather than one that plays without
        // recording.
        ASSERT_EQ(mixer != nullptr, c.opens);
        if (!mixer) continue;
        mixer->Advance(1.0);
        // A failed write does not show in Advance; it is reported here, and a second call gives
        // the same answer.
        EXPECT_EQ(mixer->FinishRecording(), c.written);
        mixer->Advance(1.0);  // after the end nothing more is written or reported
        EXPECT_EQ(mixer->FinishRecording(), c.written);
    }
    // A 44-byte header and one second of 4-byte frames: the second Advance added nothing.
    EXPECT_EQ(std::filesystem::file_size(folder / "out.wav"), 44u + 4 * kMixRate);
    std::filesystem::remove_all(folder);
}

TEST(AudioMixer, NoOutputOrNoDriverOpensNothing) {
    AudioOutput none;
    none.kind = AudioOutput::Kind::None;
    // Open answers with a null pointer in both cases, so a caller must check before using the
    // mixer.
    EXPECT_FALSE(AudioMixer::Open(none));
    EXPECT_FALSE(AudioMixer::Open(DeviceOutput("no-such-driver")));
}

TEST(AudioMixer, PlaysOnTheDeviceThroughSdlsDummyDriver) {
    auto mixer = AudioMixer::Open(DeviceOutput("dummy"));
    ASSERT_TRUE(mixer);
    EXPECT_FALSE(mixer->IsOffline());
    EXPECT_EQ(mixer->Rate(), kMixRate);
    auto buffer = Constant(*mixer, kMixRate / 20, 1000);  // 50 ms
    buffer->Play(false);
    // The device plays in real time, so the test has to poll; the deadline keeps a device that
    // never runs from hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (buffer->IsPlaying() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(buffer->IsPlaying());
    EXPECT_EQ(buffer->Position(), buffer->Length());
    mixer->Advance(1.0);  // the device keeps its own time
    // Frames played by the device are not counted either, although the buffer has run to its end.
    EXPECT_EQ(mixer->MixedFrames(), 0u);
}

}  // namespace
