#pragma once
// The automation of a run: a fixed time step (the clock moves by exactly dt per frame), replayed
// input posted as the window's own events when its time comes, screenshots and state dumps at
// given times, and the end of the run after a number of frames or seconds.
#include <functional>
#include <optional>
#include <vector>

#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "app/Replay.h"
#include "platform/GameWindow.h"

class Automation final : public LoopAutomation {
public:
    using InputPoster = std::function<void(const SyntheticInput&)>;

    // With a fixed step, installs the stepping clock (removed again by the destructor).
    Automation(const LaunchOptions& options, std::vector<ReplayEvent> replay, InputPoster post);
    ~Automation() override;
    Automation(const Automation&) = delete;
    Automation& operator=(const Automation&) = delete;

    int IdleWaitMilliseconds() const override;
    bool PrepareFrame() override;
    void FrameDrawn(RenderDevice& device) override;
    void FrameDone(bool frameRan) override;

    // Seconds of game clock since the run began.
    double GameSeconds() const;
    // Every screenshot and timed state dump written so far succeeded.
    bool ScreenshotsWritten() const { return outputsOk_; }
    // The timed outputs whose time never came (the run ended first), as the command line wrote
    // them ("--screenshot-at 12 late.png").
    std::vector<std::string> MissedOutputs() const;

private:
    void Post(const ReplayEvent& event);

    double fixedDt_;
    std::optional<long long> frameLimit_;
    std::optional<double> secondsLimit_;
    std::vector<ReplayEvent> replay_;
    std::size_t nextEvent_ = 0;
    std::vector<TimedOutput> screenshots_;
    std::vector<bool> taken_;
    std::vector<TimedOutput> stateDumps_;
    std::vector<bool> dumped_;
    InputPoster post_;
    long long frames_ = 0;     // frames begun on the fixed clock
    long long turnsDone_ = 0;  // frames run or idle turns finished
    bool clockAdvanced_ = false;
    double startMilliseconds_ = 0;
    bool outputsOk_ = true;
};

// Writes the view's pixels as an opaque PNG (a screen has no transparency).
bool WriteScreenshot(RenderDevice& device, const std::filesystem::path& file);
