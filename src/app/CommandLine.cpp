#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

namespace {

bool ParseDouble(const std::string& text, double& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() &&
           std::isfinite(value);
}

template <class Int>
bool ParseInteger(const std::string& text, Int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string UsageText() {
    return "Usage: keldmoor [options]\n"
           "  --data DIR            play the game whose data/*.dat and logos are in DIR\n"
           "  --windowed            play in a window (this run only)\n"
           "  --fullscreen          play in full screen (this run only)\n"
           "  --scale N             window size 800N x 600N (1 to 8)\n"
           "  --software            draw with the software renderer\n"
           "  --verbose             write diagnostic traces to standard error\n"
           "Automation:\n"
           "  --headless            no visible window and, without --audio-file, no sound device\n"
           "  --fixed-dt S          every frame advances the clock by S seconds\n"
           "  --frames N            end the run after N frames\n"
           "  --seconds T           end the run after T seconds of game clock\n"
           "  --seed N              seed the random generator\n"
           "  --replay FILE         timed input, one event a line (\"2.5 click 400 300\")\n"
           "  --dump-state FILE     write the game's state as JSON at exit\n"
           "  --screenshot FILE     write the last frame as PNG\n"
           "  --screenshot-at T FILE  write the frame at T seconds as PNG (repeatable)\n"
           "  --dump-state-at T FILE  write the game's state at T seconds as JSON (repeatable)\n"
           "  --audio-file FILE     write the mixed sound as WAV\n"
           "  --exec SCRIPT         queue an event script after the start-up script\n"
           "  --help                show this text\n"
           "  --version             show the version\n";
}

CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLineResult result;
    LaunchOptions& o = result.options;
    using Handler = std::function<bool(const std::string&)>;
    // Options that take one value.
    const std::map<std::string, Handler> valued = {
        {"--data", [&](const std::string& v) { o.dataFolder = v; return !v.empty(); }},
        {"--scale", [&](const std::string& v) { return ParseInteger(v, o.scale) && o.scale >= 1 && o.scale <= 8; }},
        {"--fixed-dt", [&](const std::string& v) { return ParseDouble(v, o.fixedDt) && o.fixedDt > 0 && o.fixedDt <= 10; }},
        {"--frames", [&](const std::string& v) { return ParseInteger(v, o.frames.emplace()) && *o.frames >= 0; }},
        {"--seconds", [&](const std::string& v) { return ParseDouble(v, o.seconds.emplace()) && *o.seconds >= 0; }},
        {"--seed", [&](const std::string& v) { return ParseInteger(v, o.seed.emplace()); }},
        {"--replay", [&](const std::string& v) { o.replayFile = v; return !v.empty(); }},
        {"--dump-state", [&](const std::string& v) { o.dumpStateFile = v; return !v.empty(); }},
        {"--screenshot", [&](const std::string& v) { o.screenshotFile = v; return !v.empty(); }},
        {"--audio-file", [&](const std::string& v) { o.audioFile = v; return !v.empty(); }},
        {"--exec", [&](const std::string& v) { o.execScript = v; return !v.empty(); }},
    };
    const std::map<std::string, std::function<void()>> flags = {
        {"--windowed", [&] { o.fullscreen = false; }},
        {"--fullscreen", [&] { o.fullscreen = true; }},
        {"--software", [&] { o.software = true; }},
        {"--verbose", [&] { o.verbose = true; }},
        {"--headless", [&] { o.headless = true; }},
        {"--help", [&] { o.help = true; }},
        {"--version", [&] { o.version = true; }},
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (const auto flag = flags.find(argument); flag != flags.end()) {
            flag->second();
            continue;
        }
        if (argument == "--screenshot-at" || argument == "--dump-state-at") {
            TimedOutput output;
            if (i + 2 >= arguments.size() || !ParseDouble(arguments[i + 1], output.seconds) ||
                output.seconds < 0 || arguments[i + 2].empty()) {
                result.error = argument + " needs a time in seconds and a file";
                return result;
            }
            output.file = arguments[i + 2];
            (argument == "--screenshot-at" ? o.screenshotsAt : o.stateDumpsAt).push_back(output);
            i += 2;
            continue;
        }
        const auto option = valued.find(argument);
        if (option == valued.end()) {
            result.error = "unknown option: " + argument;
            return result;
        }
        if (i + 1 >= arguments.size() || !option->second(arguments[i + 1])) {
            result.error = "bad or missing value for " + argument;
            return result;
        }
        ++i;
    }
    return result;
}
