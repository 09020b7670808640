/*
 * Takes the game from its command line to its exit code. RunKeldmoor settles the options, the game
 * folder and the replay, fills the process-wide globals, then calls Start, RunLoop and Finish on
 * one shell. Start builds the parts in the order they depend on each other: archives, settings,
 * window and device, automation, the frame loop, and last the singletons with the opening script.
 * Many parts reach back into the shell through callbacks that capture it, so the handlers
 * installed process-wide are emptied before the shell's members go. Failures are collected in
 * exitCode_.
 */
#include "app/GameShell.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "app/Automation.h"
#include "app/InputRecorder.h"
#include "app/LaunchChecks.h"
#include "app/PlayerScreenshot.h"
#include "app/ProfileSaves.h"
#include "app/ScreenTable.h"
#include "app/ShellSingletons.h"
#include "app/StartupChecks.h"
#include "app/StateDump.h"
#include "app/TellPaths.h"
#include "app/check/ContentCheck.h"
#include "app/commands/EventCommands.h"
#include "audio/SoundOutput.h"
#include "files/ArchiveManager.h"
#include "files/InterfaceTexts.h"
#include "platform/AppControl.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/DataFiles.h"
#include "platform/GameWindow.h"
#include "platform/Random.h"
#include "platform/RunOptions.h"
#include "platform/Settings.h"
#include "platform/Trace.h"
#include "platform/UserFolders.h"
#include "ui/BoxManager.h"

namespace {

// Frames a second of a renderer without vsync when the display does not tell its own rate.
constexpr int kDefaultFrameRate = 60;

// Why the window did not open, and what to do when it is because there is no display.
void ReportWindowFailure(const std::string& failure, bool headless) {
    // Only a variable that is not set at all counts as missing; one set to an empty string leads
    // to the general message below.
    if (!headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fputs(
            "keldmoor: there is no display to open the game's window on (neither DISPLAY nor "
            "WAYLAND_DISPLAY is set).\nRun it headless instead, for example:\n"
            "  keldmoor --headless --fixed-dt 0.02 --seconds 10 --screenshot shot.png\n",
            stderr);
        return;
    }
    std::fprintf(stderr, "keldmoor: cannot open the game's window: %s\n", failure.c_str());
}

// In full screen the pointer stays this far inside the view's edges.
constexpr IntRect kFullscreenMouseArea = {2, 2, kViewWidth - 4, kViewHeight - 4};

}  // namespace

// The callbacks capture the shell before it has a window or a loop, so each tests its pointer when
// called: messages may arrive before Start has made both.
GameShell::GameShell(LaunchOptions options, std::vector<ReplayEvent> replay)
    : options_(std::move(options)),
      replay_(std::move(replay)),
      input_([this] { Repaint(); },
             [this](bool shown) {
                 if (window_) window_->ShowSystemCursor(shown);
             }),
      windowProcedure_(input_) {}

// started_ is set just before the handlers are installed, so a shell that got no window has
// nothing to undo. The handlers capture this shell and must be emptied before it goes. The cursor
// clip is released first, while its handler is still in place.
GameShell::~GameShell() {
    if (!started_) return;
    ReleaseCursorClip();
    SetToggleFullscreenHandler({});
    SetPlayerScreenshotHandler({});
    SetCursorClipHandler({});
}

bool GameShell::Start() {
    // The archives come first: every file is read through them.
    archiveManager_ = std::make_unique<ArchiveManager>(g_app.dataFolder);
    g_app.playerName.clear();
    // The title comes before the settings and the profiles because both of their paths are made
    // from it.
    g_app.windowTitle = ReadWindowTitle();
    if (!CheckStartupConditions()) {
        exitCode_ = 1;
        return false;
    }
    LoadSettings();
    // Writes that a kill interrupted leave temporaries beside the files they were replacing.
    RemoveStaleTemporaries(SettingsFilePath(g_app.windowTitle).parent_path());
    RemoveStaleTemporaries(ProfileFolder(g_app.windowTitle.view()));
    // Applied after LoadSettings, so that a mode given on the command line wins for this run;
    // without the option the value in g_app stands.
    if (options_.fullscreen) g_app.fullscreen = *options_.fullscreen;
    // The game's old log; nothing writes it any more.
    std::error_code error;
    // The overload with an error code does not throw, so a missing or locked file cannot stop the
    // start.
    std::filesystem::remove(g_app.dataFolder / "debug.log", error);

    WindowConfig config;
    config.title = WString(g_app.windowTitle.view());
    config.fullscreen = g_app.fullscreen;
    config.headless = options_.headless;
    config.software = options_.software;
    config.scale = options_.scale;
    std::string failure;
    window_ = GameWindow::Create(config, &failure);
    if (!window_) {
        Trace(u"Unable to open window.");
        ReportWindowFailure(failure, options_.headless);
        exitCode_ = 1;
        return false;
    }
    // The window may open at a smaller scale than asked for: with --scale 3 and a window at 2, the
    // player is told and the game goes on.
    if (window_->Scale() < options_.scale)
        std::fprintf(stderr,
                     "keldmoor: --scale %d does not fit the display; playing at --scale %d\n",
                     options_.scale, window_->Scale());
    // Has to come before everything below that reads g_renderDevice: the frame loop takes the
    // pointer as an argument, and the Gui loads its fonts only when it is set.
    UseWindowDevice();
    // From here the destructor has handlers to remove, even when a later step makes Start return
    // false.
    started_ = true;
    SetToggleFullscreenHandler([this] { ToggleFullscreen(); });
    // Draws the frame again without updating or presenting it, then saves what the device holds.
    // It uses loop_, which Start makes further down, so the handler must not be called before
    // Start is done.
    SetPlayerScreenshotHandler([this] {
        loop_->RenderFrame();
        SavePlayerScreenshotOf(*g_renderDevice);
    });
    SetCursorClipHandler([this](bool confine) {
        window_->ConfineMouse(confine ? std::optional<IntRect>(kFullscreenMouseArea)
                                      : std::nullopt);
    });
    // The replay events move into the automation, which leaves replay_ empty. Synthetic input is
    // posted to the window, so it comes back through the loop like the player's own.
    automation_ = std::make_unique<Automation>(
        options_, std::move(replay_),
        [this](const SyntheticInput& input) { window_->PostInput(input); });
    // One seed serves both the recording's header and SeedRandom, so a recording of an unseeded
    // run still names the seed that it played with. A given seed of 0 is used as it is.
    const std::uint32_t seed = options_.seed ? *options_.seed : TickCount();
    if (!StartRecording(seed)) return false;
    reload_ = std::make_unique<HotReload>(g_app.dataFolder, options_.watch);
    authoring_ = std::make_unique<AuthoringPasses>(passes_, *reload_);
    authoring_->inspector().SetOn(options_.inspect);
    windowProcedure_.SetAuthorKeys([this](int key) { return AuthorKey(key); });
    // The loop draws through the authoring passes, which wrap passes_. Each message is noted
    // before it is handled, so its recorded time is the game clock before the handling can change
    // anything.
    loop_ = std::make_unique<FrameLoop>(
        *window_,
        [this](const WindowMessage& message) {
            if (recording_) recording_->Note(message, automation_->GameSeconds());
            windowProcedure_.Handle(message);
        },
        *authoring_, g_renderDevice, automation_.get());
    // A renderer that does not wait for the display would draw the menu hundreds of times a
    // second; automation's fixed clock and headless runs go as fast as they can.
    if (!options_.headless && options_.fixedDt <= 0 && !window_->Device().PresentsWithVsync()) {
        const int rate = window_->RefreshRate();
        // The period is in milliseconds: a 144 Hz display gives about 6.9, and a display that
        // reports 0 falls back to 60 frames a second, about 16.7.
        loop_->SetFramePeriod(1000.0 / (rate > 0 ? rate : kDefaultFrameRate));
    }
    // Runs once the window, device and loop exist: the singletons load device resources, and the
    // cursor calls at its end need the window.
    AppStartUp(seed);
    // The window opens as the active one; the window system's focus events follow from here.
    WindowMessage activate;
    activate.kind = MessageKind::Activate;
    activate.flag = true;
    // Handed straight to the window procedure and not through the loop's callback, so this made-up
    // activation is not noted in a recording.
    windowProcedure_.Handle(activate);
    return true;
}

// Without --record there is nothing to do and the start goes on. The header holds a full command
// line for playback, with the seed written out even when it came from the clock.
bool GameShell::StartRecording(std::uint32_t seed) {
    if (!options_.recordFile) return true;
    std::string header = "keldmoor " KELDMOOR_VERSION " input recording of " +
                         g_app.dataFolder.string() + "\nplay it back with: keldmoor --data " +
                         g_app.dataFolder.string() + " --seed " + std::to_string(seed);
    if (options_.fixedDt > 0) header += " --fixed-dt " + InputRecorder::Number(options_.fixedDt);
    header += " --replay " + options_.recordFile->string();
    // The script is only mentioned, on a header line of its own, and is not part of the playback
    // command.
    if (options_.execScript) header += "\n(the run queued --exec \"" + *options_.execScript + "\")";
    recording_ = std::make_unique<RecordingFile>();
    if (recording_->Open(*options_.recordFile, header)) return true;
    std::fprintf(stderr, "keldmoor: %s: cannot write the recording\n",
                 options_.recordFile->c_str());
    recording_.reset();
    exitCode_ = 1;
    return false;
}

// Returns true for the two keys it acts on and false for every other. F3 flips the inspector at
// once, while F5 only places a request with the reloader.
bool GameShell::AuthorKey(int key) {
    if (key == vk::kF3) {
        authoring_->inspector().Toggle();
        return true;
    }
    if (key == vk::kF5) {
        reload_->Request();
        return true;
    }
    return false;
}

// The window keeps ownership of the device; device_ only points g_renderDevice at it and takes the
// pointer back when it goes. That is why window_ is declared before device_ and outlives it.
void GameShell::UseWindowDevice() {
    RenderDevice& device = window_->Device();
    device_.emplace(g_renderDevice, &device);
    Trace(u"Graphics device created");
    g_app.maxTextureWidth = device.MaxTextureWidth();
    g_app.maxTextureHeight = device.MaxTextureHeight();
    Trace(u"Max Point Sprite size = %g", static_cast<double>(g_app.maxPointSize));
}

void GameShell::CreateSingletons() {
    singletons_ = std::make_unique<ShellSingletons>();
    singletons_->sceneManager.SetScreenCreator(CreateScreenForScene);
    // The box manager is looked up at each call, not captured, so the callback does nothing while
    // there is none.
    singletons_->gui.SetInGameMenuOpener([] {
        if (g_boxManager) g_boxManager->openBox(Gui::kInGameMenuBox);
    });
    singletons_->gui.Services().SetBoxOpenQuery(
        [] { return g_boxManager && g_boxManager->isActive(); });
    RegisterEventCommands();
    // Clearing the game state empties the inventory and documents through the same rebuild.
    singletons_->gameState.setClearedHandler([] {
        if (g_sidebar) g_sidebar->rebuildFromTags();
    });
    singletons_->gameState.setLoadedHandler([] {
        if (g_sidebar) g_sidebar->rebuildFromTags();
    });
    // Without a sound device the manager goes again and the game runs silently.
    std::unique_ptr<SoundManager>& sound = singletons_->soundManager;
    // Anything but 0 means that no sound started. The reference is to the owner inside
    // singletons_, so the reset below really removes the manager, and later code finds
    // g_soundManager null.
    if (sound->Init(AudioOutputForRun(g_runOptions)) != 0) {
        Trace(u"Sound did not start: the game runs silently");
        sound.reset();
        // Silence is acceptable to a player, but a run that asked for a sound file has lost an
        // output: it plays on and ends with exit code 1.
        if (!g_runOptions.audioFile.empty()) {
            std::fprintf(stderr, "keldmoor: %s: cannot write the sound file\n",
                         g_runOptions.audioFile.c_str());
            exitCode_ = 1;
        }
    } else {
        Trace(u"Sound device opened");
    }
    // The screen stays black until a script fades it in.
    singletons_->gui.Services().fade.HoldBlack();
}

// The singletons come first because the opening script needs the event queue. The --exec script is
// queued after the opening one.
void GameShell::AppStartUp(std::uint32_t seed) {
    Trace(u"AppStartUp ()");
    CreateSingletons();
    // Without the splash logo the game starts at the main menu.
    if (g_eventQueue) {
        if (FileExists(u"logo1.jpg"))
            g_eventQueue->enqueueScript(u"scene splash, wait 1.5, fade in", nullptr);
        else
            g_eventQueue->enqueueScript(u"scene mainmenu, wait 1.5, action player, fade in",
                                        nullptr);
        if (options_.execScript)
            g_eventQueue->enqueueScript(Utf8ToUtf16(*options_.execScript), nullptr);
    }
    window_->ShowSystemCursor(false);
    // Seeded after the singletons are made and before the first frame, so the frames start from
    // the seed that a recording names.
    SeedRandom(seed);
    UpdateCursorClip();
}

void GameShell::RunLoop() {
    if (loop_) loop_->Run();
}

// RunKeldmoor calls this only after Start returned true, which is what guarantees loop_. A failed
// output sets the exit code to 1 but does not return, so the remaining outputs and the profile are
// still written.
int GameShell::Finish() {
    if (!started_) return exitCode_;
    // The last frame as it stands (nothing has changed since it was drawn).
    if (options_.screenshotFile) {
        loop_->RenderFrame();
        if (!WriteScreenshot(*g_renderDevice, *options_.screenshotFile)) {
            std::fprintf(stderr, "keldmoor: %s: cannot write the screenshot\n",
                         options_.screenshotFile->c_str());
            exitCode_ = 1;
        }
    }
    if (automation_ && !automation_->ScreenshotsWritten()) exitCode_ = 1;
    // The conditional yields a list by value that lives as long as the loop, and an empty list
    // means that nothing was missed.
    for (const std::string& missed :
         automation_ ? automation_->MissedOutputs() : std::vector<std::string>()) {
        std::fprintf(stderr, "keldmoor: the run ended before %s was due; nothing was written\n",
                     missed.c_str());
        exitCode_ = 1;
    }
    if (options_.dumpStateFile && !WriteStateDump(*options_.dumpStateFile, loop_->FramesRun())) {
        std::fprintf(stderr, "keldmoor: %s: cannot write the state dump\n",
                     options_.dumpStateFile->c_str());
        exitCode_ = 1;
    }
    // A game that runs silently has no manager and so nothing to finish.
    if (g_soundManager && !g_soundManager->FinishRecording()) {
        std::fprintf(stderr, "keldmoor: %s: cannot write the sound file\n",
                     g_runOptions.audioFile.c_str());
        exitCode_ = 1;
    }
    // Closing also writes the input that the recorder still holds back, so it has to happen even
    // when no message came for a while.
    if (recording_ && !recording_->Close(automation_->GameSeconds())) {
        std::fprintf(stderr, "keldmoor: %s: cannot write the recording\n",
                     options_.recordFile->c_str());
        exitCode_ = 1;
    }
    // Done while the singletons still exist; they go only with the shell.
    SaveProfileAtExit();
    return exitCode_;
}

// Draws and presents without an update, so a paint request never moves the game on. Before Start
// has made the loop there is nothing to draw.
void GameShell::Repaint() {
    if (!loop_) return;
    loop_->RenderFrame();
    loop_->Present();
}

// The order matters: resources are released before the device is reset and restored only after it
// succeeds.
void GameShell::ToggleFullscreen() {
    g_app.fullscreen = !g_app.fullscreen;
    passes_.ReleaseDeviceResources();
    // A failed window switch skips the device reset. Either failure ends the run, with the
    // resources left released and the settings not saved.
    if (!window_->SetFullscreen(g_app.fullscreen) || !g_renderDevice->ResetDevice()) {
        Trace(u"Device reset failed after fullscreen toggle");
        g_app.active = false;
        g_app.running = false;
        return;
    }
    passes_.RestoreDeviceResources();
    g_app.deviceLost = false;
    window_->ShowSystemCursor(false);
    UpdateCursorClip();
    ResetFrameClock();
    SaveSettings();
}

// Both globals are replaced whole before they are filled, so nothing from an earlier run in the
// same process remains. It must run before a shell is started, because Start reads the data folder
// from g_app.
void ApplyLaunchOptions(const LaunchOptions& options) {
    g_app = AppGlobals{};
    g_app.dataFolder = options.dataFolder ? *options.dataFolder : ChooseGameFolder(options).folder;
    g_runOptions = RunOptions{};
    g_runOptions.headless = options.headless;
    g_runOptions.software = options.software;
    g_runOptions.verbose = options.verbose;
    g_runOptions.scale = options.scale;
    g_runOptions.fixedDt = options.fixedDt;
    g_runOptions.audioFile = options.audioFile ? options.audioFile->string() : std::string();
    g_runOptions.seed = options.seed;
    SetTraceToStandardError(options.verbose);
}

// The checks go from cheap to costly: help and version answer before a game folder is needed, and
// the content check runs without a shell or a window. The replay is read and parsed in full before
// anything opens, so a bad one costs no start.
int RunKeldmoor(const std::vector<std::string>& arguments) {
    const CommandLineResult parsed = ParseCommandLine(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "keldmoor: %s\n%s", parsed.error.c_str(), UsageText().c_str());
        return 2;
    }
    const LaunchOptions& options = parsed.options;
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("keldmoor %s\n", KELDMOOR_VERSION);
        return 0;
    }
    if (const std::string late = CheckTimedOutputs(options); !late.empty()) {
        std::fprintf(stderr, "keldmoor: %s\n", late.c_str());
        return 2;
    }
    const GameFolderChoice game = ChooseGameFolder(options);
    if (!game.error.empty()) {
        std::fprintf(stderr, "keldmoor: %s\n", game.error.c_str());
        return 1;
    }
    if (options.check) {
        ApplyLaunchOptions(options);
        return RunContentCheck(game.folder, stdout);
    }
    std::vector<ReplayEvent> replay;
    if (options.replayFile) {
        std::string text;
        if (!ReadWholeFile(*options.replayFile, text)) {
            std::fprintf(stderr, "keldmoor: %s: cannot read the replay file\n",
                         options.replayFile->c_str());
            return 2;
        }
        ReplayParse parsedReplay = ParseReplay(text);
        if (parsedReplay.errorLine != 0) {
            std::fprintf(stderr, "keldmoor: %s: line %d: %s\n", options.replayFile->c_str(),
                         parsedReplay.errorLine, parsedReplay.error.c_str());
            return 2;
        }
        replay = std::move(parsedReplay.events);
    }

    ApplyLaunchOptions(options);
    // Uses the folder whose error was checked above.
    g_app.dataFolder = game.folder;
    if (options.tellPaths) {
        std::fputs(TellPathsText().c_str(), stdout);
        return 0;
    }

    int exitCode = 0;
    {
        // The inner block destroys the shell, and with it the window and the singletons, before
        // the exit is traced; the exit code is therefore kept outside it.
        GameShell shell(options, std::move(replay));
        if (!shell.Start()) return shell.ExitCode();
        shell.RunLoop();
        exitCode = shell.Finish();
    }
    Trace(u"Clean Exit");
    return exitCode;
}
