// Sound costs, each against a bare SDL program doing the same work in the same run:
// - mixing ten playing channels for one second of 44.1 kHz stereo output through the engine's
//   mixer, against a plain loop that sums the same ten looping 16-bit buffers at the same gain
//   and clamps the sums;
// - PlaySound of a 1 MiB WAV held in a data archive until its channel plays (archive lookup,
//   read, RIFF/WAVE walk, conversion to the mix format), against reading the same file from disk,
//   SDL_LoadWAV_RW and converting it with an SDL_AudioStream to 22050 Hz 16-bit stereo.
// Counters: engine_us and bare_us per iteration, and ratio = engine / bare. One second of sound
// mixed in engine_us microseconds takes engine_us / 10000 percent of a core in real time.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "EngineVsBare.h"
#include "audio/SoundManager.h"
#include "files/ArchiveManager.h"
#include "files/ArchiveWriter.h"
#include "platform/Singletons.h"

namespace {

// Ten different tones, two seconds each, 16-bit stereo at the output rate.
std::vector<std::vector<std::int16_t>> TenTones(int rate) {
    std::vector<std::vector<std::int16_t>> tones(10);
    for (int t = 0; t < 10; ++t) {
        tones[t].resize(static_cast<std::size_t>(2 * rate * 2));
        for (std::size_t i = 0; i < tones[t].size(); ++i) {
            tones[t][i] = static_cast<std::int16_t>(
                8000 * std::sin(0.01 * (t + 1) * static_cast<double>(i / 2)));
        }
    }
    return tones;
}

void BM_MixTenChannelsOneSecond(benchmark::State& state) {
    constexpr int kRate = 44100;
    AudioOutput output;
    output.kind = AudioOutput::Kind::Offline;
    output.mixRate = kRate;
    auto mixer = AudioMixer::Open(output);
    const auto tones = TenTones(kRate);
    std::vector<std::unique_ptr<AudioBuffer>> buffers;
    for (const auto& tone : tones) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(tone.data());
        buffers.push_back(mixer->CreateBuffer({2, kRate, 16}, {bytes, tone.size() * 2}));
        buffers.back()->SetAttenuation(-750);  // volume step 7
        buffers.back()->Play(true);
    }
    // The bare loop's gain in 1/32768ths, each product rounded to the nearest step.
    const auto gain = static_cast<std::int32_t>(std::lround(GainForAttenuation(-750) * 32768));
    std::vector<std::uint32_t> positions(tones.size(), 0);  // frames into each looping tone
    std::vector<std::int32_t> sums(kRate * 2);
    std::vector<std::int16_t> out(kRate * 2), bare(kRate * 2);
    EngineVsBare timing("us");
    for (auto _ : state) {
        timing.Engine([&] { mixer->Mix(out); });
        benchmark::DoNotOptimize(out.data());
        timing.Bare([&] {
            std::fill(sums.begin(), sums.end(), 0);
            for (std::size_t t = 0; t < tones.size(); ++t) {
                const std::int16_t* samples = tones[t].data();
                const auto frames = static_cast<std::uint32_t>(tones[t].size() / 2);
                std::uint32_t& position = positions[t];
                for (std::size_t i = 0; i < sums.size(); i += 2) {
                    sums[i] += (samples[2 * position] * gain + 16384) >> 15;
                    sums[i + 1] += (samples[2 * position + 1] * gain + 16384) >> 15;
                    if (++position == frames) position = 0;
                }
            }
            for (std::size_t i = 0; i < sums.size(); ++i)
                bare[i] = static_cast<std::int16_t>(std::clamp(sums[i], -32768, 32767));
        });
        benchmark::DoNotOptimize(bare.data());
    }
    timing.Report(state);
}
BENCHMARK(BM_MixTenChannelsOneSecond)->Unit(benchmark::kMicrosecond);

void PutU16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutU32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    PutU16(b, v & 0xFFFF);
    PutU16(b, v >> 16);
}

// A 1 MiB RIFF/WAVE file of 16-bit stereo at the given rate.
std::vector<std::uint8_t> OneMebibyteWave(std::uint32_t rate) {
    const std::uint32_t dataBytes = (1u << 20) - 44;
    std::vector<std::uint8_t> b = {'R', 'I', 'F', 'F'};
    PutU32(b, 36 + dataBytes);
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<std::uint8_t>(c));
    PutU32(b, 16);
    PutU16(b, 1);
    PutU16(b, 2);
    PutU32(b, rate);
    PutU32(b, rate * 4);
    PutU16(b, 4);
    PutU16(b, 16);
    for (char c : std::string("data")) b.push_back(static_cast<std::uint8_t>(c));
    PutU32(b, dataBytes);
    for (std::uint32_t i = 0; i < dataBytes / 2; ++i)
        PutU16(b, static_cast<std::uint16_t>(std::lround(6000 * std::sin(i * 0.003))));
    return b;
}

void BM_PlaySoundOfOneMebibyteWave(benchmark::State& state) {
    const auto rate = static_cast<std::uint32_t>(state.range(0));
    const auto folder =
        std::filesystem::temp_directory_path() / ("keld-bench-audio-" + std::to_string(rate));
    std::filesystem::create_directories(folder / "data");
    const auto wave = OneMebibyteWave(rate);
    if (!WriteArchive(folder / "data" / "sounds.dat",
                      {ArchiveSource::FromBytes(u"sounds\\big.wav", wave)})
             .empty()) {
        state.SkipWithError("cannot write the archive");
        return;
    }
    const auto looseFile = folder / "big.wav";
    std::ofstream(looseFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(wave.data()),
               static_cast<std::streamsize>(wave.size()));

    ArchiveManager archives(folder);
    SoundManager sounds;
    AudioOutput output;
    output.kind = AudioOutput::Kind::Offline;
    sounds.Init(output);
    EngineVsBare timing("us");
    for (auto _ : state) {
        bool started = false;
        timing.Engine([&] {
            started = sounds.PlaySound(u"sounds\\big.wav", false, nullptr) &&
                      sounds.IsSoundPlaying(u"big");
        });
        if (!started) state.SkipWithError("the sound did not start");
        sounds.StopSound(u"big");

        std::vector<std::uint8_t> converted;
        timing.Bare([&] {
            std::vector<std::uint8_t> bytes(std::filesystem::file_size(looseFile));
            std::FILE* f = std::fopen(looseFile.c_str(), "rb");
            const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
            SDL_AudioSpec spec;
            Uint8* samples = nullptr;
            Uint32 length = 0;
            SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(read)), 1, &spec,
                           &samples, &length);
            SDL_AudioStream* stream = SDL_NewAudioStream(spec.format, spec.channels, spec.freq,
                                                         AUDIO_S16SYS, 2, kMixRate);
            SDL_AudioStreamPut(stream, samples, static_cast<int>(length));
            SDL_AudioStreamFlush(stream);
            converted.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
            SDL_AudioStreamGet(stream, converted.data(), static_cast<int>(converted.size()));
            SDL_FreeAudioStream(stream);
            SDL_FreeWAV(samples);
        });
        benchmark::DoNotOptimize(converted.data());
    }
    timing.Report(state);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PlaySoundOfOneMebibyteWave)->Arg(44100)->Arg(22050)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
