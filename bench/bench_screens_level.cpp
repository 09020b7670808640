// A frame of a hidden-object level with 60 hidden items, its full list of twelve lines and the
// hint sparkle, against the same scene without the level, both measured in turns within one
// benchmark; the ratio minus one is the level's own share of the frame. heap_allocs and
// bare_heap_allocs count the allocations of the frames after the first, with and without the
// level (none of its own is the goal). BM_ChooseItems and BM_RestoreItems time a level of 200
// items choosing its list on a first visit and rebuilding it from its states on a later one.
// Two kinds of scene for the frame: a synthetic one with solid pictures, and hidden-object scenes
// of the built demo game (build the demo first).
// The window: see BenchWindow.h.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "BenchWindow.h"
#include "DemoScene.h"
#include "HeapCounter.h"
#include "ScreenFrames.h"
#include "files/ArchiveManager.h"
#include "files/ArchiveWriter.h"
#include "files/EngineTextKeys.h"
#include "platform/ImageEncode.h"
#include "platform/ScopedGlobal.h"
#include "platform/Singletons.h"
#include "render/GuiServices.h"
#include "scene/EffectEmitter.h"
#include "scene/HiddenItem.h"
#include "scene/Scene.h"
#include "screens/HiddenObjectLevel.h"
#include "script/EventQueue.h"
#include "script/GameState.h"

namespace {

namespace fs = std::filesystem;

// Reads the raw bytes unformatted, so whitespace values survive. A file that can't be opened gives
// an empty vector, not an error.
std::vector<std::uint8_t> ReadFontFile(const char* name) {
    std::ifstream in(std::string("/usr/share/fonts/truetype/dejavu/") + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An uncompressed 32-bit TGA of a soft white dot: the sparkle's particle.
void WriteSparkleTexture(const fs::path& file) {
    std::vector<std::uint8_t> bytes = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0, 16, 0, 32, 8};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Squared distance from (8, 8), which sets the alpha: 255 at the centre, 255 - 63 * 4
            // = 3 at the last value inside, 0 from 64 on. The cut-off also keeps the result from
            // going negative and wrapping in the byte.
            const int d = (x - 8) * (x - 8) + (y - 8) * (y - 8);
            bytes.insert(bytes.end(), {255, 255, 255, std::uint8_t(d < 64 ? 255 - d * 4 : 0)});
        }
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything loads it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The level's frames against the scene's alone, in turns (see the top of the file).
void RunLevelFrames(benchmark::State& state, GameWindow& window, Scene& scene,
                    HiddenObjectLevel& level) {
    RunScreenFrames(state, window.Device(), scene, level, "level");
}

// The level set up on the scene, its tutorials shown on an earlier visit (each fires once,
// after some idle seconds, and opens a box: an event, not a steady frame), the hint sparkle on
// its first line's item.
void StartLevel(GameState& gameState, HiddenObjectLevel& level, WStringView name, int lineCount,
                benchmark::State& state) {
    gameState.setTag(EngineText::tutorial_hint, 0);
    gameState.setTag(EngineText::tutorial_crown, 0);
    level.SetUpLevel(name, lineCount, 0);
    level.hintTarget = &level.lines.front()->First();
    level.Action(u"hint", u"", u"");
    state.counters["lines"] = double(level.lines.size());
    state.counters["sparkle"] = level.hintSparkle ? 1 : 0;
    // The sparkle's particles: a third of the hinted item's size (12 to 50), each a turning
    // quad of 25 pixels, drawn added.
    state.counters["sparkle_particles"] = level.hintSparkle ? level.hintSparkle->maxParticles : 0;
}

// The data folder with the item pictures, the window with the list's fonts, the game state,
// the queue and a scene of hidden items over a background.
class LevelBench {
public:
    LevelBench(benchmark::State& state, int items, bool window) {
        folder_ = fs::path(KELDMOOR_BINARY_DIR) / "bench-runs" / "screens";
        fs::create_directories(folder_ / "scenes" / "items");
        fs::create_directories(folder_ / "scenes" / "particles");
        g_app.dataFolder = folder_;
        // Particle textures read from the archives only (the pictures also from loose files).
        const fs::path sparkle = folder_ / "scenes" / "particles" / "magic02.tga";
        WriteSparkleTexture(sparkle);
        fs::create_directories(folder_ / "data");
        WriteArchive(folder_ / "data" / "scenes.dat",
                     {ArchiveSource::FromFile(u"scenes\\particles\\magic02.tga", sparkle)});
        archives_ = std::make_unique<ArchiveManager>(folder_);
        if (window) {
            this->window = OpenBenchWindow(state);
            if (!this->window) return;
            deviceGlobal_ = std::make_unique<ScopedGlobal<RenderDevice>>(g_renderDevice,
                                                                         &this->window->Device());
            LoadFonts();
        }
        Add("background.png", 800, 600, 0xFF403028, 0, 0).position.z = -1000;
        for (int i = 0; i < items; ++i) {
            HiddenItem& item = AddItem(i);
            item.defaultDescription.assign(Wide("item " + std::to_string(i)));
            item.partOfSet = i % 10 == 0;
        }
    }
    ~LevelBench() { scene.objects.reset(); }

    void Run(benchmark::State& state, HiddenObjectLevel& level) {
        RunLevelFrames(state, *window, scene, level);
    }

    // Declared first and so destroyed last, after the services and the scene that use its device.
    std::unique_ptr<GameWindow> window;
    GameState gameState;
    EventQueue queue;
    GuiServices services;
    Scene scene;

private:
    void LoadFonts() {
        FontFaces faces;
        faces.Add(ReadFontFile("DejaVuSans.ttf"));
        faces.Add(ReadFontFile("DejaVuSerif.ttf"));
        FontTable table;
        for (int i = 0; i < 9; ++i)
            table.fonts.push_back({i == 6 ? u"DejaVu Serif" : u"DejaVu Sans", 12, 0});
        table.colours = {0xFFFFFFFF, 0xFFE0D0A0, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF80DC80};
        services.text.LoadFonts(window->Device(), std::move(faces), table);
    }
    Object2D& Add(const std::string& name, int width, int height, std::uint32_t argb, float x,
                  float y) {
        return Place(std::make_unique<Object2D>(), name, width, height, argb, x, y);
    }
    // Items stand in rows of 20, 30 pixels apart: item 59 lands at x = 200 + 19 * 30 = 770, y = 60
    // + 2 * 30 = 120. The item is constructed directly instead of by tag through CreateObject, so
    // its kind is set here.
    HiddenItem& AddItem(int i) {
        auto item = std::make_unique<HiddenItem>();
        item->kind = kTagHiddenItem;
        return static_cast<HiddenItem&>(
            Place(std::move(item), "scenes/items/i" + std::to_string(i) + ".png", 24, 24,
                  0xFFC08040, 200.0f + float(i % 20) * 30, 60.0f + float(i / 20) * 30));
    }
    // The scene's list takes ownership; the returned reference is good only while the object stays
    // in that list.
    Object2D& Place(std::unique_ptr<Object2D> object, const std::string& name, int width,
                    int height, std::uint32_t argb, float x, float y) {
        const fs::path file = folder_ / name;
        // Pictures from an earlier run are reused, so a changed size or colour takes effect only
        // once the old file is deleted.
        if (!fs::exists(file)) {
            const std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height), argb);
            WritePngFile(file, pixels.data(), width, height);
        }
        std::string path = name;
        // The object's name uses backslashes where the file path has slashes:
        // "scenes/items/i5.png" becomes "scenes\items\i5.png".
        for (char& c : path) c = c == '/' ? '\\' : c;
        auto* placed = static_cast<Object2D*>(scene.objects->Append(std::move(object)));
        placed->SetName(Wide(path));
        placed->position = {x, y, 0};
        placed->enabled = true;
        return *placed;
    }

    fs::path folder_;
    std::unique_ptr<ArchiveManager> archives_;
    // Held by pointer because it can be set only once the window is open, and not at all without
    // one. The two below are set before the constructor's body runs, so the scene and services are
    // already current when objects are added.
    std::unique_ptr<ScopedGlobal<RenderDevice>> deviceGlobal_;
    ScopedGlobal<Scene> sceneGlobal_{g_currentScene, &scene};
    ScopedGlobal<GuiServices> servicesGlobal_{g_guiServices, &services};
};

// A synthetic scene: a solid background and 60 solid items of 24 x 24.
void BM_LevelFrame(benchmark::State& state) {
    LevelBench bench(state, 60, true);
    if (!bench.window) return;
    HiddenObjectLevel level;
    StartLevel(bench.gameState, level, u"bench", 20, state);
    bench.Run(state, level);
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A hidden-object scene of the demo game as the game draws it (its background, the sidebar's
// panel, its front layer, back button and 22 items; see DemoScene.h), its items repeated to 60,
// with the demo's own fonts, texts and sparkle, and its level of 12 lines as its scene asks.
void BM_LevelFrameInADemoScene(benchmark::State& state, const char16_t* sceneName) {
    g_app.dataFolder = kDemoGame;
    const std::unique_ptr<GameWindow> window = OpenBenchWindow(state);
    if (!window) return;
    const ScopedGlobal<RenderDevice> device(g_renderDevice, &window->Device());
    ArchiveManager archives(kDemoGame);
    GameState gameState;
    EventQueue queue;
    GuiServices services;
    const ScopedGlobal<GuiServices> servicesGlobal(g_guiServices, &services);
    services.interfaceTexts.LoadInterfaceTexts();
    services.text.LoadGameFonts(window->Device());
    Scene scene;
    const ScopedGlobal<Scene> sceneGlobal(g_currentScene, &scene);
    if (!LoadDemoScene(scene, sceneName)) {
        state.SkipWithError("the demo's scene does not load (build the demo)");
        return;
    }
    RepeatHiddenItems(scene, 60);
    {
        HiddenObjectLevel level;
        StartLevel(gameState, level, sceneName, 12, state);
        RunLevelFrames(state, *window, scene, level);
    }
    scene.objects.reset();
}
// The belfry: the median bare frame of the demo's eleven hidden-object scenes (which have the
// same layers); the quay: the lightest.
BENCHMARK_CAPTURE(BM_LevelFrameInADemoScene, belfry, u"n5_belfry")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_LevelFrameInADemoScene, quay, u"n4_quay")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

void BM_ChooseItems(benchmark::State& state) {
    // No window is wanted here, so the null member is no failure and goes unchecked.
    LevelBench bench(state, 200, false);
    HiddenObjectLevel level;
    level.SetUpLevel(u"bench", 150, 0);
    for (auto _ : state) {
        // Each pass starts from an empty list and a zero count, so the passes repeat the same job;
        // this resetting is part of the measured time.
        level.lines.clear();
        level.itemStateCount = 0;
        level.ChooseItems();
    }
    state.counters["lines"] = double(level.lines.size());
}
BENCHMARK(BM_ChooseItems)->Unit(benchmark::kMicrosecond);

void BM_RestoreItems(benchmark::State& state) {
    LevelBench bench(state, 200, false);
    HiddenObjectLevel first;
    first.SetUpLevel(u"bench", 150, 0);
    HiddenObjectLevel level;
    // Must match the name `first` was set up under. This level skips SetUpLevel, so the loop times
    // the rebuilding without a choice made beforehand.
    level.levelName.assign(u"bench");
    for (auto _ : state) {
        level.lines.clear();
        level.RestoreItems();
    }
    state.counters["lines"] = double(level.lines.size());
}
BENCHMARK(BM_RestoreItems)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
