#pragma once
// The game from start to exit: the start-up steps (archives, title, start-up checks, settings,
// window and device, the singletons), the frame loop, and the shutdown: the shell's members go
// in reverse of their creation.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "app/Replay.h"
#include "app/SingletonInput.h"
#include "app/SingletonPasses.h"
#include "app/WindowProcedure.h"
#include "app/authoring/AuthoringPasses.h"
#include "app/authoring/HotReload.h"
#include "platform/ScopedGlobal.h"
#include "platform/SingleInstance.h"
#include "platform/Singletons.h"

class ArchiveManager;
class Automation;
class GameWindow;
class RecordingFile;
struct ShellSingletons;

class GameShell {
public:
    GameShell(LaunchOptions options, std::vector<ReplayEvent> replay);
    ~GameShell();
    GameShell(const GameShell&) = delete;
    GameShell& operator=(const GameShell&) = delete;

    // Everything up to the frame loop. False when the game cannot start (the exit code says why).
    bool Start();
    void RunLoop();
    // The automation's last work (screenshot, state dump); the process's exit code. Everything
    // the shell started goes with the shell.
    int Finish();

    int ExitCode() const { return exitCode_; }
    GameWindow* Window() const { return window_.get(); }
    FrameLoop* Loop() const { return loop_.get(); }
    // Flips between window and full screen, releasing and restoring the device resources around
    // the switch; saves the settings.
    void ToggleFullscreen();
    AuthoringPasses* Authoring() const { return authoring_.get(); }
    HotReload* Reload() const { return reload_.get(); }

private:
    // The window's renderer becomes the graphics device; its limits go into the globals.
    void UseWindowDevice();
    void AppStartUp(std::uint32_t seed);
    // --record: the file, with how to play it back; false (and the exit code) when it cannot
    // be written.
    bool StartRecording(std::uint32_t seed);
    // F3 and F5.
    bool AuthorKey(int key);
    void CreateSingletons();
    void Repaint();

    // Releases the single-instance lock when the shell goes (after the singletons, before the
    // archives).
    struct SingleInstanceRelease {
        ~SingleInstanceRelease() { ReleaseSingleInstance(); }
    };

    LaunchOptions options_;
    std::vector<ReplayEvent> replay_;
    // Declared in the order of their creation, so that they go in reverse; only the window comes
    // first, because its device is released after everything that drew with it.
    std::unique_ptr<GameWindow> window_;
    std::optional<ScopedGlobal<RenderDevice>> device_;
    std::unique_ptr<ArchiveManager> archiveManager_;
    SingleInstanceRelease singleInstance_;
    std::unique_ptr<ShellSingletons> singletons_;
    SingletonPasses passes_;
    SingletonInput input_;
    WindowProcedure windowProcedure_;
    std::unique_ptr<Automation> automation_;
    std::unique_ptr<RecordingFile> recording_;
    std::unique_ptr<HotReload> reload_;
    std::unique_ptr<AuthoringPasses> authoring_;
    std::unique_ptr<FrameLoop> loop_;
    int exitCode_ = 0;
    bool started_ = false;
};

// Sets the process-wide state for a run from its options: the application globals (data folder),
// the run options and the trace destination.
void ApplyLaunchOptions(const LaunchOptions& options);

// main: the command line, then the shell. Exit codes: 0 after a normal run, 1 when the game could
// not start, 2 for a command line or replay file that does not parse.
int RunKeldmoor(const std::vector<std::string>& arguments);
