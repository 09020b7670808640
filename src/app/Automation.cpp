/*
 * Drives a run without a player: it steps the clock, posts replayed input when it is due, writes
 * screenshots and state dumps on time, and asks to quit at a limit. The frame loop calls
 * PrepareFrame before a turn's frame, FrameDrawn once the picture is drawn, and FrameDone at the
 * turn's end. These calls share the frame counter and clockAdvanced_, which hold a fixed clock
 * still until the turn is finished, even when PrepareFrame is called several times in it. Outputs
 * are tracked by flags parallel to their lists, which also tell what was missed.
 */
#include "app/Automation.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "app/StateDump.h"
#include "platform/AppControl.h"
#include "platform/Clock.h"
#include "platform/ImageEncode.h"
#include "platform/Trace.h"

namespace {

// Times from text files meet the clock within this much.
constexpr double kTimeSlack = 1e-9;
// How long an inactive game waits for a message while automation has work left.
constexpr int kIdlePollMilliseconds = 10;

bool AnyLeft(const std::vector<bool>& done) {
    return std::find(done.begin(), done.end(), false) != done.end();
}

// Writes every output whose time has come and that was not written yet; false when one failed.
template <class Write>
bool WriteDueOutputs(const std::vector<TimedOutput>& outputs, std::vector<bool>& done, double now,
                     Write write) {
    bool ok = true;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        if (done[i] || outputs[i].seconds > now + kTimeSlack) continue;
        // Marked before the write, so a failed output is reported once and not tried again on each
        // later frame.
        done[i] = true;
        if (!write(outputs[i].file)) {
            ok = false;
            // The run's exit code says a timed output failed; this says which one.
            std::fprintf(stderr, "keldmoor: %s: cannot write it at %g seconds\n",
                         outputs[i].file.string().c_str(), outputs[i].seconds);
            Trace(u"Could not write %s", Utf8ToUtf16(outputs[i].file.string()));
        }
    }
    return ok;
}

}  // namespace

bool WriteScreenshot(RenderDevice& device, const std::filesystem::path& file) {
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
    if (!device.ReadPixels(pixels, width, height)) return false;
    // Sets the alpha byte and keeps the colour: 0x00123456 becomes 0xFF123456.
    for (std::uint32_t& pixel : pixels) pixel |= 0xFF000000u;
    return WritePngFile(file, pixels.data(), width, height);
}

Automation::Automation(const LaunchOptions& options, std::vector<ReplayEvent> replay,
                       InputPoster post)
    : fixedDt_(options.fixedDt),
      frameLimit_(options.frames),
      secondsLimit_(options.seconds),
      replay_(std::move(replay)),
      screenshots_(options.screenshotsAt),
      taken_(options.screenshotsAt.size(), false),
      stateDumps_(options.stateDumpsAt),
      dumped_(options.stateDumpsAt.size(), false),
      post_(std::move(post)) {
    if (fixedDt_ > 0) {
        // Frame k (from 1) sees the clock at exactly k * dt.
        SetMillisecondClock([this] { return static_cast<double>(frames_) * fixedDt_ * 1000.0; });
    }
    // Read after the clock is installed: with a fixed step frames_ is still 0, so the run starts
    // at 0 rather than at a real clock reading.
    startMilliseconds_ = NowMilliseconds();
}

Automation::~Automation() {
    // The installed clock holds this object's address, so it must go before the object does.
    if (fixedDt_ > 0) SetMillisecondClock({});
}

double Automation::GameSeconds() const {
    return (NowMilliseconds() - startMilliseconds_) * 0.001;
}

int Automation::IdleWaitMilliseconds() const {
    // On the fixed clock time moves only by turns, so an idle turn must not wait.
    if (fixedDt_ > 0) return 0;
    // On the real clock a timed event or limit can fall due with no message arriving, so the wait
    // must be short while one is pending.
    const bool workLeft = nextEvent_ < replay_.size() || frameLimit_ || secondsLimit_ ||
                          AnyLeft(taken_) || AnyLeft(dumped_);
    return workLeft ? kIdlePollMilliseconds : -1;
}

bool Automation::PrepareFrame() {
    // Steps at most once per turn. With a step of 0.5 and an event at 0.5, the first call moves
    // the clock to 0.5 and posts; the loop delivers the input and calls again, the clock stays at
    // 0.5, and the frame runs.
    if (!clockAdvanced_) {
        ++frames_;
        clockAdvanced_ = true;
    }
    const double now = GameSeconds();
    bool posted = false;
    // Stops at the first event still to come, so the replay has to be in time order.
    while (nextEvent_ < replay_.size() && replay_[nextEvent_].seconds <= now + kTimeSlack) {
        Post(replay_[nextEvent_++]);
        posted = true;
    }
    return posted;
}

void Automation::FrameDrawn(RenderDevice& device) {
    const double now = GameSeconds();
    if (!WriteDueOutputs(screenshots_, taken_, now,
                         [&](const auto& file) { return WriteScreenshot(device, file); }))
        outputsOk_ = false;
    const int frames = static_cast<int>(frames_);
    if (!WriteDueOutputs(stateDumps_, dumped_, now,
                         [&](const auto& file) { return WriteStateDump(file, frames); }))
        outputsOk_ = false;
}

std::vector<std::string> Automation::MissedOutputs() const {
    std::vector<std::string> missed;
    auto collect = [&missed](const char* option, const std::vector<TimedOutput>& outputs,
                             const std::vector<bool>& done) {
        for (std::size_t i = 0; i < outputs.size(); ++i) {
            // A failed write is marked done too, so it is not listed here.
            if (done[i]) continue;
            std::ostringstream text;
            text << option << " " << outputs[i].seconds << " " << outputs[i].file.string();
            missed.push_back(text.str());
        }
    };
    collect("--screenshot-at", screenshots_, taken_);
    collect("--dump-state-at", stateDumps_, dumped_);
    return missed;
}

void Automation::FrameDone(bool) {
    clockAdvanced_ = false;
    // Idle turns count as well, so a frame limit also ends an inactive run; a limit of 0 is met by
    // the first finished turn.
    ++turnsDone_;
    if (frameLimit_ && turnsDone_ >= *frameLimit_) RequestQuit();
    if (secondsLimit_ && GameSeconds() >= *secondsLimit_ - kTimeSlack) RequestQuit();
}

void Automation::Post(const ReplayEvent& event) {
    using Kind = ReplayEvent::Kind;
    using Input = SyntheticInput::Kind;
    auto pointer = [&](Input kind, int button) {
        SyntheticInput input;
        input.kind = kind;
        input.button = button;
        input.x = event.x;
        input.y = event.y;
        post_(input);
    };
    SyntheticInput input;
    switch (event.kind) {
        case Kind::Move:
            pointer(Input::Move, 1);
            break;
        case Kind::Click:
        case Kind::RightClick: {
            const int button = event.kind == Kind::Click ? 1 : 3;
            // The move comes first so that the pointer is already at the event's place when the
            // button goes down.
            pointer(Input::Move, button);
            pointer(Input::ButtonDown, button);
            pointer(Input::ButtonUp, button);
            break;
        }
        case Kind::Down:
            pointer(Input::Move, 1);
            pointer(Input::ButtonDown, 1);
            break;
        case Kind::Up:
            pointer(Input::Move, 1);
            pointer(Input::ButtonUp, 1);
            break;
        case Kind::Key:
            input.kind = Input::Key;
            input.key = event.key;
            input.alt = event.alt;
            post_(input);
            break;
        case Kind::Text:
            input.kind = Input::Text;
            input.text = event.text;
            post_(input);
            break;
        case Kind::Focus:
            input.kind = Input::Focus;
            input.focus = event.focus;
            post_(input);
            break;
    }
}
