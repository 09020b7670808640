// Pictures against a bare SDL program doing the same work, both measured in turns within the
// same benchmark so that the machine's noise hits both alike; the counters give the ratios.
//
// - BM_DrawThousandPictures: the draw pass of a scene of 1000 pictures against SDL drawing the
//   same 1000 textured quads (one texture each, as the pictures have) on the same renderer.
// - BM_LoadFiftyPictures: loading a scene file of 50 pictures from an archive against decoding
//   the same files with SDL2_image and creating their textures.
//
// The window: see BenchWindow.h.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchWindow.h"
#include "EngineVsBare.h"
#include "files/ArchiveManager.h"
#include "files/ArchiveWriter.h"
#include "files/BinaryFields.h"
#include "platform/ImageEncode.h"
#include "platform/Singletons.h"
#include "scene/Object2D.h"
#include "scene/Scene.h"
#include "scene/SceneFile.h"

namespace {

namespace fs = std::filesystem;

fs::path BenchFolder(const char* what) {
    const fs::path folder = fs::path(KELDMOOR_BINARY_DIR) / "bench-runs" / "scene-pictures" / what;
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    return folder;
}

// A fresh data folder and the window whose device the pictures use (g_renderDevice); null,
// with the benchmark skipped, when no renderer starts.
std::unique_ptr<GameWindow> StartBench(benchmark::State& state, const char* what,
                                       fs::path& folder) {
    folder = BenchFolder(what);
    g_app.dataFolder = folder;
    std::unique_ptr<GameWindow> window = OpenBenchWindow(state);
    if (window) g_renderDevice = &window->Device();
    return window;
}

// Pseudo-random picture content: smooth shapes with some grain, as painted pictures have.
std::vector<std::uint32_t> Painting(int width, int height, int seed, bool alpha) {
    std::vector<std::uint32_t> argb(std::size_t(width) * std::size_t(height));
    std::uint32_t grain = 2166136261u ^ std::uint32_t(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            grain = grain * 1664525u + 1013904223u;
            const std::uint32_t r = std::uint32_t((x * 255) / width + (grain >> 28)) & 0xFF;
            const std::uint32_t g = std::uint32_t((y * 255) / height + seed * 13) & 0xFF;
            const std::uint32_t b = std::uint32_t(((x + y) * 3 + (grain >> 29)) & 0xFF);
            const int dx = x - width / 2, dy = y - height / 2;
            const bool inside = dx * dx * 4 < width * width && dy * dy * 4 < height * height;
            const std::uint32_t a = !alpha ? 255 : inside ? 255 : 0;
            argb[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                (a << 24) | (r << 16) | (g << 8) | b;
        }
    return argb;
}

// "p<n>.png" (appended piece by piece: GCC 12 warns wrongly about a chain of + here).
std::string PictureName(int n) {
    std::string name = "p";
    name += std::to_string(n);
    name += ".png";
    return name;
}

// Textures for the bare program, made from the same pixels as the pictures.
SDL_Texture* BareTexture(SDL_Renderer* renderer, const std::vector<std::uint32_t>& argb, int width,
                         int height) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    SDL_UpdateTexture(texture, nullptr, argb.data(), width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void BM_DrawThousandPictures(benchmark::State& state) {
    constexpr int kPictures = 1000, kFiles = 20, kWidth = 64, kHeight = 48;
    fs::path folder;
    const std::unique_ptr<GameWindow> window = StartBench(state, "draw", folder);
    if (!window) return;
    SDL_Renderer* renderer = window->Device().Renderer();

    std::vector<std::vector<std::uint32_t>> files;
    for (int f = 0; f < kFiles; ++f) {
        files.push_back(Painting(kWidth, kHeight, f, true));
        WritePngFile(folder / PictureName(f), files.back().data(), kWidth, kHeight);
    }
    Scene scene;
    scene.objects = std::make_unique<SceneObjectList>();
    std::vector<SDL_Texture*> bareTextures;
    std::vector<SDL_Vertex> bareQuads;
    for (int i = 0; i < kPictures; ++i) {
        auto* picture = static_cast<Object2D*>(scene.objects->CreateObject(kTagObject2D));
        picture->SetName(Wide(PictureName(i % kFiles)));
        const float x = float((i * 37) % (800 - kWidth)), y = float((i * 53) % (600 - kHeight));
        picture->position = {x, y, float(i % 7)};
        picture->enabled = true;
        bareTextures.push_back(
            BareTexture(renderer, files[std::size_t(i % kFiles)], kWidth, kHeight));
        const SDL_Color white{255, 255, 255, 255};
        const float w = kWidth, h = kHeight;
        for (const SDL_Vertex& v :
             {SDL_Vertex{{x, y}, white, {0, 0}}, SDL_Vertex{{x + w, y}, white, {1, 0}},
              SDL_Vertex{{x + w, y + h}, white, {1, 1}}, SDL_Vertex{{x, y + h}, white, {0, 1}}})
            bareQuads.push_back(v);
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    // The bare program draws the quads in the order the scene draws them: by depth, ties in
    // scene order.
    std::vector<int> order(kPictures);
    for (int i = 0; i < kPictures; ++i) order[std::size_t(i)] = i;
    std::stable_sort(order.begin(), order.end(), [](int a, int b) { return a % 7 < b % 7; });

    EngineVsBare timing("ms", "scene");
    for (auto _ : state) {
        timing.InTurns(
            [&] {
                scene.Draw();
                SDL_RenderFlush(renderer);
            },
            [&] {
                for (const int i : order)
                    SDL_RenderGeometry(renderer, bareTextures[std::size_t(i)],
                                       &bareQuads[std::size_t(i) * 4], 4, indices, 6);
                SDL_RenderFlush(renderer);
            });
    }
    timing.Report(state);
    for (SDL_Texture* texture : bareTextures) SDL_DestroyTexture(texture);
    scene.objects.reset();
    g_renderDevice = nullptr;
}
BENCHMARK(BM_DrawThousandPictures)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_LoadFiftyPictures(benchmark::State& state) {
    constexpr int kPictures = 50;
    fs::path folder;
    const std::unique_ptr<GameWindow> window = StartBench(state, "load", folder);
    if (!window) return;
    SDL_Renderer* renderer = window->Device().Renderer();

    // Two 800 x 600 JPEG backgrounds and 48 PNG pieces with alpha, as a level has them; the
    // scene file and the pictures in one archive, the pictures also as loose files for SDL.
    std::vector<ArchiveSource> sources;
    std::vector<std::string> looseFiles;
    Scene source;
    source.objects = std::make_unique<SceneObjectList>();
    for (int i = 0; i < kPictures; ++i) {
        const bool background = i < 2;
        const int width = background ? 800 : 120 + (i * 7) % 100,
                  height = background ? 600 : 90 + (i * 11) % 80;
        const std::string name = "scene_" + std::to_string(i) + (background ? ".jpg" : ".png");
        const fs::path file = folder / name;
        const std::vector<std::uint32_t> argb = Painting(width, height, i, !background);
        if (background)
            WriteJpegFile(file, argb.data(), width, height, 90);
        else
            WritePngFile(file, argb.data(), width, height);
        looseFiles.push_back(file.string());
        sources.push_back(ArchiveSource::FromFile(Wide("scenes\\" + name), file));
        source.objects->CreateObject(kTagObject2D)->name.assign(Wide("scenes\\" + name));
    }
    ByteWriter sceneBytes;
    WriteSceneFile(source, sceneBytes);
    sources.push_back(ArchiveSource::FromBytes(u"scenes\\bench.hm2", sceneBytes.bytes()));
    if (!WriteArchive(folder / "data" / "scenes.dat", sources).empty()) {
        state.SkipWithError("the archive could not be written");
        return;
    }
    ArchiveManager archives(folder);

    EngineVsBare timing("ms", "scene");
    for (auto _ : state) {
        // What each side made goes outside the timing.
        auto scene = std::make_unique<Scene>();
        std::vector<SDL_Texture*> textures;
        timing.InTurns([&] { scene->Load(u"scenes\\bench.hm2"); },
                       [&] {
                           for (const std::string& file : looseFiles) {
                               SDL_Surface* surface = IMG_Load(file.c_str());
                               textures.push_back(SDL_CreateTextureFromSurface(renderer, surface));
                               SDL_FreeSurface(surface);
                           }
                       });
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
        for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
    }
    timing.Report(state);
    g_renderDevice = nullptr;
}
BENCHMARK(BM_LoadFiftyPictures)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
