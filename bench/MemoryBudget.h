#pragma once
// What a whole run's peak memory is measured against: the largest scene's pictures as decoded
// 32-bit pixels, its sounds as the mixer holds them, the glyph pages in use and the resident
// size of a bare SDL program with the same window and renderer and the same libraries in use
// (SDL2_image decoding a PNG and a JPEG, FreeType rasterising a glyph, the C++ runtime), but
// none of the game's pictures, sounds or glyphs and none of the engine's own code. Report sets the
// counters <part>_mib, budget_mib, peak_mib and peak_ratio = peak / budget.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "ChildRun.h"
#include "DemoContent.h"
#include "platform/AudioMixer.h"

namespace demo {

inline constexpr double kMiB = 1024.0 * 1024.0;

// The pictures decoded with SDL2_image, as 32-bit pixels.
inline double DecodedPictureMiB(const std::vector<fs::path>& files) {
    double bytes = 0;
    for (const fs::path& file : files) {
        if (SDL_Surface* surface = DecodePicture(file)) {
            bytes += double(surface->w) * double(surface->h) * 4.0;
            SDL_FreeSurface(surface);
        }
    }
    return bytes / kMiB;
}

// The demo's scene whose pictures are the largest decoded.
inline std::string LargestScene() {
    std::string largest;
    double most = -1;
    for (const auto& entry :
         fs::directory_iterator(fs::path(KELDMOOR_SOURCE_DIR) / "content/demo/scenes")) {
        const std::string scene = entry.path().stem().string();
        const double size = DecodedPictureMiB(ScenePictures(scene));
        if (size > most) {
            most = size;
            largest = scene;
        }
    }
    return largest;
}

// Every sound file the scene's source names (its objects' sounds and its music), each once.
inline std::vector<fs::path> SceneSounds(const std::string& scene) {
    std::vector<fs::path> files;
    const auto visit = [&files](const auto& self, const nlohmann::json& value) -> void {
        if (value.is_structured()) {
            for (const auto& inner : value) self(self, inner);
            return;
        }
        if (!value.is_string()) return;
        std::string name = ToFilePath(value.get<std::string>());
        std::string lower = name;
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (!lower.ends_with(".wav") && !lower.ends_with(".mp3")) return;
        const fs::path file = kStage / name;
        if (fs::exists(file) && std::find(files.begin(), files.end(), file) == files.end())
            files.push_back(file);
    };
    visit(visit, SceneSource(scene));
    return files;
}

// The sounds as the mixer holds them while they play: whole, 16-bit, in its channels and rate.
inline double MixedSoundMiB(const std::vector<fs::path>& files) {
    double bytes = 0;
    for (const fs::path& file : files) {
        SDL_AudioSpec spec{};
        Uint8* samples = nullptr;
        Uint32 length = 0;
        if (!SDL_LoadWAV(file.c_str(), &spec, &samples, &length)) continue;
        const double frames =
            double(length) / double(spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8));
        bytes += frames * kMixRate / spec.freq * kMixChannels * 2.0;
        SDL_FreeWAV(samples);
    }
    return bytes / kMiB;
}

// The demo's smallest staged file of the extension (".png"): the bare program decodes one of
// each kind so that it loads the codecs' code, not the game's pictures.
inline fs::path SmallestStagedFile(const std::string& extension) {
    fs::path smallest;
    std::uintmax_t least = UINTMAX_MAX;
    for (const auto& entry : fs::recursive_directory_iterator(kStage)) {
        if (!entry.is_regular_file() || entry.path().extension() != extension) continue;
        if (entry.file_size() < least || (entry.file_size() == least && entry.path() < smallest)) {
            least = entry.file_size();
            smallest = entry.path();
        }
    }
    return smallest;
}

// The bare SDL program's resident size with the libraries the game needs in use (see
// bench/bare_window.cpp): the smallest PNG and JPEG of the demo and one glyph of its sans font.
inline double BareProgramMiB() {
    return BareSdlResidentMiB(SmallestStagedFile(".png"), SmallestStagedFile(".jpg"),
                              kStage / "interface/fonts/DejaVuSans.ttf");
}

}  // namespace demo

struct MemoryBudget {
    double pictures = 0, sounds = 0, glyphs = 0, bare = 0;  // MiB

    double Sum() const { return pictures + sounds + glyphs + bare; }

    void Report(benchmark::State& state, double peakMiB) const {
        state.counters["pictures_mib"] = pictures;
        state.counters["sounds_mib"] = sounds;
        state.counters["glyphs_mib"] = glyphs;
        state.counters["bare_mib"] = bare;
        state.counters["budget_mib"] = Sum();
        state.counters["peak_mib"] = peakMiB;
        state.counters["peak_ratio"] = Sum() > 0 ? peakMiB / Sum() : 0;
    }
};
