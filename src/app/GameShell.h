#pragma once
// The game from start to exit: the start-up steps (archives, title, start-up checks, settings,
// window and device, the singletons), the frame loop, and the shutdown in its order.
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "app/Replay.h"
#include "app/SingletonInput.h"
#include "app/SingletonPasses.h"
#include "app/WindowProcedure.h"

class ArchiveManager;
class BoxManager;
class Automation;
class EventQueue;
class GameState;
class GameWindow;
class Gui;
class SceneManager;
class SoundManager;

class GameShell {
public:
    GameShell(LaunchOptions options, std::vector<ReplayEvent> replay);
    ~GameShell();
    GameShell(const GameShell&) = delete;
    GameShell& operator=(const GameShell&) = delete;

    // Everything up to the frame loop. False when the game cannot start (the exit code says why).
    bool Start();
    void RunLoop();
    // The automation's last work (screenshot, state dump), the shutdown and the device release;
    // the process's exit code.
    int Finish();

    int ExitCode() const { return exitCode_; }
    GameWindow* Window() const { return window_.get(); }
    FrameLoop* Loop() const { return loop_.get(); }
    // Flips between window and full screen, releasing and restoring the device resources around
    // the switch; saves the settings.
    void ToggleFullscreen();

private:
    // The window's renderer becomes the graphics device; its limits go into the globals.
    void UseWindowDevice();
    void AppStartUp();
    void CreateSingletons();
    void Shutdown();
    void Repaint();

    LaunchOptions options_;
    std::vector<ReplayEvent> replay_;
    std::unique_ptr<GameWindow> window_;
    // The process-wide objects, created in the engine's order; each registers itself (the
    // archive manager is registered here).
    std::unique_ptr<ArchiveManager> archiveManager_;
    std::unique_ptr<Gui> gui_;
    std::unique_ptr<SceneManager> sceneManager_;
    std::unique_ptr<BoxManager> boxManager_;
    std::unique_ptr<EventQueue> eventQueue_;
    std::unique_ptr<GameState> gameState_;
    std::unique_ptr<SoundManager> soundManager_;  // null when the sound could not start
    SingletonPasses passes_;
    SingletonInput input_;
    WindowProcedure windowProcedure_;
    std::unique_ptr<Automation> automation_;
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
