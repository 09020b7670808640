// The demo's start and scene switches, headless, against a bare program that reads, decodes
// (SDL2_image) and uploads the same picture files. Counters per benchmark: engine_ms, bare_ms,
// ratio (EngineVsBare), and for the switches where the engine's time goes: preload_ms (the
// particle systems' 4.5-second warm-up) and frame_ms (the new scene's first update, draw and
// present, part of engine_ms). The scene frames set a steady frame against the same SDL calls
// replayed bare; the puzzle frames set their scene's frame with the puzzle's screen against the
// same frame without it. The whole game is played by the real binary and measured from outside:
// its wall time, frames a second and peak memory against the budget of MemoryBudget.h.
// Needs the demo built beside the binary (build/<preset>/demo and its staged sources).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "ChildRun.h"
#include "DemoContent.h"
#include "EngineVsBare.h"
#include "FrameReplay.h"
#include "MemoryBudget.h"
#include "app/GameShell.h"
#include "platform/GameWindow.h"
#include "platform/ImageDecode.h"
#include "platform/SdlVideo.h"
#include "platform/Singletons.h"
#include "playthrough/DemoRun.h"
#include "playthrough/WholeGameMoves.h"
#include "puzzles/AnagramScreen.h"
#include "puzzles/CannonballScreen.h"
#include "puzzles/DecodeLayout.h"
#include "puzzles/DecodeScreen.h"
#include "scene/KindTag.h"
#include "scene/ParticleSystem.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "script/GameState.h"

namespace fs = std::filesystem;

namespace {

// The demo's archives without the logos (see DemoContent.h), made once for the whole program.
fs::path DemoWithoutLogos() {
    static const fs::path folder = demo::WithoutLogos("playthrough");
    return folder;
}

// The font files of the demo's font table, for the bare programs' FreeType.
std::vector<fs::path> DemoFontFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(demo::kStage / "interface/fonts"))
        if (entry.path().extension() == ".ttf") files.push_back(entry.path());
    return files;
}

// The bare program's text: FreeType started and the font faces opened from their bytes. The
// main menu's first frame of a fresh profile draws no text (the player's name is empty), so
// no glyph is rasterised.
void OpenFontFaces(const std::vector<fs::path>& files) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return;
    std::vector<std::vector<unsigned char>> bytes;
    for (const fs::path& file : files) bytes.push_back(demo::ReadWhole(file));
    for (const auto& face : bytes) {
        FT_Face opened = nullptr;
        if (FT_New_Memory_Face(library, face.data(), FT_Long(face.size()), 0, &opened) == 0)
            FT_Done_Face(opened);
    }
    FT_Done_FreeType(library);
}

void DestroyTextures(std::vector<SDL_Texture*>& textures) {
    for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
    textures.clear();
}

LaunchOptions HeadlessOptions(long long frames) {
    LaunchOptions options;
    options.dataFolder = DemoWithoutLogos();
    options.headless = true;
    options.fixedDt = 0.05;
    options.seed = 7;
    options.frames = frames;
    return options;
}

// The demo started headless and its first frame run; null, with the benchmark skipped, when it
// does not start. Finish it when done.
std::unique_ptr<GameShell> StartDemo(benchmark::State& state) {
    const LaunchOptions options = HeadlessOptions(1);
    ApplyLaunchOptions(options);
    auto shell = std::make_unique<GameShell>(options, std::vector<ReplayEvent>{});
    if (!shell->Start()) {
        state.SkipWithError("the demo did not start");
        return nullptr;
    }
    shell->RunLoop();
    return shell;
}

// One frame: update, draw and present (the software renderer draws the frame's batch here).
void RunFrame(GameShell& shell) {
    shell.Loop()->UpdateFrame(0.05f);
    shell.Loop()->RenderFrame();
    shell.Loop()->Present();
}

// The scene entered as the first node's; false, with the benchmark skipped, when it was not.
bool EnterOnFirstNode(benchmark::State& state, const char* scene) {
    g_gameState->setTag(u"current_node", 1);
    if (g_sceneManager->EnterScene(Utf8ToUtf16(scene))) return true;
    state.SkipWithError("the scene was not entered");
    return false;
}

// Start to the main menu's first frame: the shell starts, and its first frame runs the start-up
// script's "scene mainmenu" and draws the menu. Bare: SDL's start with the same window and
// renderer, the menu's pictures read, decoded with SDL2_image and uploaded, the fonts the first
// frame needs (see OpenFontFaces), one frame presented.
void BM_StartToMainMenuFirstFrame(benchmark::State& state) {
    const std::vector<fs::path> pictures = demo::ScenePictures("mainmenu");
    const std::vector<fs::path> fonts = DemoFontFiles();
    EngineVsBare timing("ms");
    for (auto _ : state) {
        const LaunchOptions options = HeadlessOptions(1);
        ApplyLaunchOptions(options);
        auto shell = std::make_unique<GameShell>(options, std::vector<ReplayEvent>{});
        bool started = false;
        timing.Engine([&] {
            started = shell->Start();
            if (started) shell->RunLoop();
        });
        const bool inMenu = g_currentScene != nullptr;
        shell->Finish();
        shell.reset();
        if (!started || !inMenu) state.SkipWithError("the demo did not reach its main menu");
        timing.Bare([&] {
            BareSdlProgram program(true);
            std::vector<SDL_Texture*> textures;
            demo::DecodePictures(pictures, program.Renderer(), &textures);
            OpenFontFaces(fonts);
            program.Frame();
            DestroyTextures(textures);
        });
    }
    timing.Report(state);
}
BENCHMARK(BM_StartToMainMenuFirstFrame)->Unit(benchmark::kMillisecond)->MinTime(2);

// One scene switch of the playthrough, from the scene the playthrough comes from to the first
// frame of the new one presented: EnterScene (the scene file read, its objects created, their
// pictures decoded and uploaded, the particle systems warmed up, the music started), then one
// update, draw and present. Bare: the scene's pictures read, decoded with SDL2_image and
// uploaded, and one frame of the new scene's SDL calls replayed (see FrameReplay.h).
void BM_SceneSwitch(benchmark::State& state, const char* from, const char* to) {
    const std::vector<fs::path> pictures = demo::ScenePictures(to);
    const std::unique_ptr<GameShell> shell = StartDemo(state);
    if (!shell) return;
    SdlRenderDevice& window = shell->Window()->Device();
    EngineVsBare timing("ms");
    double preload = 0, frame = 0;
    bool bareFirst = false;
    for (auto _ : state) {
        g_sceneManager->EnterScene(Utf8ToUtf16(from));
        RunFrame(*shell);
        // The bare decoding runs before the switch on every other turn and after it on the
        // others, so that neither always meets the heap the other left.
        std::vector<SDL_Texture*> textures;
        const auto decode = [&] {
            timing.Bare([&] { demo::DecodePictures(pictures, window.Renderer(), &textures); });
            DestroyTextures(textures);
        };
        if (bareFirst) decode();
        bool entered = false;
        timing.Engine([&] {
            entered = g_sceneManager->EnterScene(Utf8ToUtf16(to));
            frame += SecondsOf([&] { RunFrame(*shell); });
        });
        if (!entered) state.SkipWithError("the scene was not entered");
        if (!bareFirst) decode();
        bareFirst = !bareFirst;
        // The new scene's next frame, kept for the bare side to draw.
        DrawCallRecorder recorder(window);
        RenderDevice* const device = g_renderDevice;
        g_renderDevice = &recorder;
        RunFrame(*shell);
        g_renderDevice = device;
        timing.Bare([&] { recorder.Replay(); });
        preload += SecondsOf([&] {
            for (int n = 1;; ++n) {
                SceneObject* object = g_currentScene->FindNthOfKind(n, kTagParticleSystem);
                if (!object) break;
                static_cast<ParticleSystem*>(object)->Preload();
            }
        });
    }
    timing.Report(state);
    state.counters["preload_ms"] = preload / double(state.iterations()) * 1e3;
    state.counters["frame_ms"] = frame / double(state.iterations()) * 1e3;
    shell->Finish();
}
BENCHMARK_CAPTURE(BM_SceneSwitch, mainmenu_to_map, "mainmenu", "node1_map")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK_CAPTURE(BM_SceneSwitch, map_to_chapel, "node1_map", "n1_chapel")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK_CAPTURE(BM_SceneSwitch, chapel_to_map, "n1_chapel", "node1_map")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK_CAPTURE(BM_SceneSwitch, map_to_forest, "node1_map", "n1_forest")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK_CAPTURE(BM_SceneSwitch, map_to_harbour, "node1_map", "n1_harbour")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK_CAPTURE(BM_SceneSwitch, map_to_mainmenu, "node1_map", "mainmenu")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);

// The budget of the largest scene, but for its glyph pages: its pictures and sounds from the
// demo's sources and a bare SDL program's resident size. Nothing, with the benchmark skipped,
// when a part cannot be measured: a budget short of it would make the ratio look worse.
std::optional<MemoryBudget> LargestSceneBudget(benchmark::State& state) {
    const std::string scene = demo::LargestScene();
    state.SetLabel(scene);
    MemoryBudget budget;
    budget.pictures = demo::DecodedPictureMiB(demo::ScenePictures(scene));
    budget.sounds = demo::MixedSoundMiB(demo::SceneSounds(scene));
    budget.bare = demo::BareProgramMiB();
    if (scene.empty() || budget.pictures <= 0 || budget.bare <= 0) {
        state.SkipWithError(
            "the largest scene's pictures or the bare SDL program's resident size "
            "could not be measured");
        return std::nullopt;
    }
    return budget;
}

// The whole game as the whole-game test plays it (a new profile, relaxed, to the closing story
// and the main menu), by the real binary headless at the fixed step of 0.05 s: wall_s, the
// frames run (frames) and frames_per_s of wall time, and the run's peak resident size against the
// largest scene's budget (see MemoryBudget.h) with the glyph pages of every font the game made,
// as its end state tells them.
void BM_WholeGame(benchmark::State& state) {
    const std::optional<MemoryBudget> measured = LargestSceneBudget(state);
    if (!measured) return;
    MemoryBudget budget = *measured;
    const WholeGameMoves moves = WholeGameMoves::Play(false);
    const fs::path folder = demo::kBinary / "bench-runs/wholegame";
    double wall = 0, frames = 0, peak = 0;
    for (auto _ : state) {
        fs::remove_all(folder);
        fs::create_directories(folder / "run");
        std::ofstream(folder / "whole.replay") << moves.replay();
        const ChildRun run = RunChild(
            demo::kBinary / "keldmoor",
            DemoReplayArguments(moves.end() + 10, folder / "whole.replay", "end.json"), folder,
            {"XDG_CONFIG_HOME=" + (folder / "config").string(),
             "XDG_DATA_HOME=" + (folder / "data").string(),
             "XDG_RUNTIME_DIR=" + (folder / "run").string()});
        const nlohmann::json end = ReadStateDump(folder / "end.json");
        if (run.exitCode != 0 || SceneName(end) != "mainmenu.hm2") {
            const std::string error = "the whole game did not end at the main menu (exit code " +
                                      std::to_string(run.exitCode) + ", scene '" + SceneName(end) +
                                      "')";
            state.SkipWithError(error.c_str());
            return;
        }
        wall += run.wallSeconds;
        frames += end["app"].value("frames", 0);
        budget.glyphs = end["memory"].value("glyphPageBytes", 0.0) / demo::kMiB;
        peak = std::max(peak, run.peakMiB);
    }
    const double runs = double(state.iterations());
    state.counters["wall_s"] = wall / runs;
    state.counters["frames"] = frames / runs;
    state.counters["frames_per_s"] = frames / wall;
    budget.Report(state, peak);
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// One steady frame of a scene (update, draw, present) against a bare SDL program drawing the
// same pictures with the same blend modes: the SDL calls of one of the engine's frames, kept and
// replayed through SDL alone (see FrameReplay.h).
void BM_SceneFrame(benchmark::State& state, const char* scene) {
    const std::unique_ptr<GameShell> shell = StartDemo(state);
    if (!shell || !EnterOnFirstNode(state, scene)) return;
    auto frame = [&shell] { RunFrame(*shell); };
    for (int n = 0; n < 150; ++n) frame();  // the fade in, the particles' first waves
    DrawCallRecorder recorder(shell->Window()->Device());
    RenderDevice* const device = g_renderDevice;
    g_renderDevice = &recorder;
    frame();
    g_renderDevice = device;
    EngineVsBare timing("ms");
    for (auto _ : state) timing.InTurns(frame, [&] { recorder.Replay(); });
    timing.Report(state);
    state.counters["draw_calls"] = double(recorder.calls.size());
    shell->Finish();
}
BENCHMARK_CAPTURE(BM_SceneFrame, harbour, "n1_harbour")->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(BM_SceneFrame, mainmenu, "mainmenu")->Unit(benchmark::kMillisecond)->MinTime(2);

// Puzzles mid-play: a tile selected, a third of the stones uncovered and two flagged, a letter
// placed and another dragged over a slot.
void AnagramMidPlay(Screen& screen) {
    auto& anagram = dynamic_cast<AnagramScreen&>(screen);
    anagram.OnLeftDown(anagram.row().CharacterX(0) + 25, anagram.row().RowY() + 30);
}
void CannonballMidPlay(Screen& screen) {
    auto& cannonball = dynamic_cast<CannonballScreen&>(screen);
    const CannonballGrid& grid = cannonball.grid();
    for (int cell = 0; cell < grid.cellCount(); cell += 3) {
        if (grid.IsLaidOut() && grid.content(cell) == CannonballGrid::kCannonball) continue;
        cannonball.OnLeftDown(grid.CellLeft(cell) + 16, grid.CellTop(cell) + 16);
    }
    for (int cell = 0, flags = 0; cell < grid.cellCount() && flags < 2; ++cell) {
        if (grid.state(cell) != kCellCovered) continue;
        cannonball.OnRightDown(grid.CellLeft(cell) + 16, grid.CellTop(cell) + 16);
        ++flags;
    }
}
void DecodeMidPlay(Screen& screen) {
    auto& decode = dynamic_cast<DecodeScreen&>(screen);
    const int slots = decode.cryptogram().slotCount();
    decode.OnLeftDown(LetterLeft(0) + 5, kLetterTop + 5);
    decode.OnLeftUp(SlotLeft(slots, 0) + 10, kSlotTop + 10);
    decode.OnLeftDown(LetterLeft(3) + 5, kLetterTop + 5);
    g_app.mouseX = float(SlotLeft(slots, 1) + 10);
    g_app.mouseY = float(kSlotTop + 10);
}

// One frame (update, draw, present) of the puzzle's scene mid-play with its screen, against the
// same frame with no current screen.
void BM_PuzzleFrame(benchmark::State& state, const char* scene, void (*midPlay)(Screen&)) {
    const std::unique_ptr<GameShell> shell = StartDemo(state);
    if (!shell || !EnterOnFirstNode(state, scene)) return;
    if (!g_currentScreen) {
        state.SkipWithError("the puzzle's scene has no screen");
        return;
    }
    auto frame = [&shell] { RunFrame(*shell); };
    for (int n = 0; n < 100; ++n) frame();  // the start-up script's wait and fade in
    midPlay(*g_currentScreen);
    for (int n = 0; n < 40; ++n) frame();  // the letter's reveal has ended
    Screen* screen = g_currentScreen;
    EngineVsBare timing("ms", "puzzle");
    for (auto _ : state) {
        timing.InTurns(frame, [&] {
            g_currentScreen = nullptr;
            frame();
            g_currentScreen = screen;
        });
    }
    timing.Report(state);
    shell->Finish();
}
BENCHMARK_CAPTURE(BM_PuzzleFrame, anagram, "n1_anagram", AnagramMidPlay)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK_CAPTURE(BM_PuzzleFrame, cannonball, "n1_cannonball", CannonballMidPlay)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK_CAPTURE(BM_PuzzleFrame, decode, "n1_decode", DecodeMidPlay)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
