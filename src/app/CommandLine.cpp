/*
 * Turns the argument list into LaunchOptions or one error message. Parser walks the arguments by
 * index and looks each name up: first the window mode pair, then the plain flags, the two timed
 * outputs, which take two values, and the options with one value; what is left is an unknown
 * option or the game folder. Value hands out an option's values and moves the shared index past
 * those it takes from the list. The first error stops the walk, and the options read up to then
 * stay in the result, so callers have to look at the error first.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

namespace {

// The whole text has to be a number: "2.5" passes, while "2.5s" leaves the end pointer short of
// the text's end, and an empty text is refused. from_chars also reads "inf" and "nan", which the
// isfinite test turns away. The value may have been changed even when the answer is false.
bool ParseDouble(const std::string& text, double& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() &&
           std::isfinite(value);
}

// The range is that of Int: for the 32-bit seed 4294967296 overflows and gives an error, and so
// does "-1", as from_chars takes a minus sign for signed types only.
template <class Int>
bool ParseInteger(const std::string& text, Int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// An option that takes one value: what the value must be (for the message when it is not), and
// how it is stored.
struct ValuedOption {
    std::string_view name;
    std::string_view allowed;
    // Stores the value and returns false when it is not allowed; Argument then builds the message
    // from `allowed`. The field may already hold the refused value.
    std::function<bool(LaunchOptions&, const std::string&)> take;
};

// Returns false for an empty value, as from "--replay=", so that the parser reports it.
bool TakePath(std::optional<std::filesystem::path>& field, const std::string& value) {
    field = value;
    return !value.empty();
}

// Built once, on the first call, and kept, so FindValued may return pointers into it.
const std::vector<ValuedOption>& ValuedOptions() {
    static const std::vector<ValuedOption> options = {
        {"--data", "a folder",
         [](LaunchOptions& o, const std::string& v) { return TakePath(o.dataFolder, v); }},
        {"--scale", "a whole number from 1 to 8",
         [](LaunchOptions& o, const std::string& v) {
             return ParseInteger(v, o.scale) && o.scale >= 1 && o.scale <= 8;
         }},
        {"--fixed-dt", "seconds above 0, at most 10",
         [](LaunchOptions& o, const std::string& v) {
             return ParseDouble(v, o.fixedDt) && o.fixedDt > 0 && o.fixedDt <= 10;
         }},
        {"--frames", "a whole number, 0 or more",
         [](LaunchOptions& o, const std::string& v) {
             // emplace makes the optional hold a value for the parser to write into; the range
             // test after it reads that same value.
             return ParseInteger(v, o.frames.emplace()) && *o.frames >= 0;
         }},
        {"--seconds", "seconds, 0 or more",
         [](LaunchOptions& o, const std::string& v) {
             return ParseDouble(v, o.seconds.emplace()) && *o.seconds >= 0;
         }},
        {"--seed", "a whole number from 0 to 4294967295",
         [](LaunchOptions& o, const std::string& v) { return ParseInteger(v, o.seed.emplace()); }},
        {"--replay", "a file",
         [](LaunchOptions& o, const std::string& v) { return TakePath(o.replayFile, v); }},
        {"--dump-state", "a file",
         [](LaunchOptions& o, const std::string& v) { return TakePath(o.dumpStateFile, v); }},
        {"--screenshot", "a file",
         [](LaunchOptions& o, const std::string& v) { return TakePath(o.screenshotFile, v); }},
        {"--record", "a file",
         [](LaunchOptions& o, const std::string& v) { return TakePath(o.recordFile, v); }},
        {"--audio-file", "a file",
         [](LaunchOptions& o, const std::string& v) { return TakePath(o.audioFile, v); }},
        {"--exec", "an event script",
         [](LaunchOptions& o, const std::string& v) {
             o.execScript = v;
             return !v.empty();
         }},
    };
    return options;
}

// Both spellings of an option name the same field, so -h and -V need no code of their own.
const std::vector<std::pair<std::string_view, bool LaunchOptions::*>>& Flags() {
    static const std::vector<std::pair<std::string_view, bool LaunchOptions::*>> flags = {
        {"--software", &LaunchOptions::software},
        {"--verbose", &LaunchOptions::verbose},
        {"--headless", &LaunchOptions::headless},
        {"--help", &LaunchOptions::help},
        {"-h", &LaunchOptions::help},
        {"--version", &LaunchOptions::version},
        {"-V", &LaunchOptions::version},
        {"--tell-paths", &LaunchOptions::tellPaths},
        {"--check", &LaunchOptions::check},
        {"--inspect", &LaunchOptions::inspect},
        {"--watch", &LaunchOptions::watch},
    };
    return flags;
}

// Walks the arguments; the first error ends the walk.
class Parser {
public:
    explicit Parser(const std::vector<std::string>& arguments) : arguments_(arguments) {}

    CommandLineResult Run() {
        // Value may move index_ on within a step: for "--scale 2 --headless" it goes from 0 to 1
        // to take the 2, and the loop's own increment then reaches --headless at 2.
        for (index_ = 0; index_ < arguments_.size() && result_.error.empty(); ++index_)
            Argument(arguments_[index_]);
        // result_ is a member, so it would be copied without the move; Run can therefore serve
        // only once per Parser.
        return std::move(result_);
    }

private:
    void Fail(std::string error) {
        if (result_.error.empty()) result_.error = std::move(error);
    }

    // The next value of `option`: the text after '=' first, else the next argument. A separate
    // value that looks like an option is refused, so a forgotten value never swallows the next
    // option as a file name.
    std::optional<std::string> Value(const std::string& option,
                                     std::optional<std::string>& inlineValue,
                                     std::string_view what) {
        // Taken out as it is used, so a second call reads the next argument: "--screenshot-at=2
        // a.png" gives 2 and then a.png. An inline value left over at the end of Argument means
        // that the option took none.
        if (inlineValue) return std::exchange(inlineValue, std::nullopt);
        if (index_ + 1 >= arguments_.size()) {
            Fail(option + " needs " + std::string(what));
            return std::nullopt;
        }
        const std::string& next = arguments_[index_ + 1];
        // Two dashes only: a single dash passes, so "--frames -5" takes the -5 and fails the range
        // test, with a message that names it.
        if (next.rfind("--", 0) == 0) {
            Fail(option + " needs " + std::string(what) + ", not the option " + next);
            return std::nullopt;
        }
        ++index_;
        return next;
    }

    void Argument(const std::string& argument) {
        LaunchOptions& o = result_.options;
        std::string name = argument;
        std::optional<std::string> inlineValue;
        // Splits at the first '=' of an argument with two dashes, so "--exec=a=b" has the value
        // "a=b", and a plain folder name with '=' in it stays whole.
        if (const std::size_t equals = argument.find('=');
            argument.rfind("--", 0) == 0 && equals != std::string::npos) {
            name = argument.substr(0, equals);
            inlineValue = argument.substr(equals + 1);
        }
        if (name == "--windowed" || name == "--fullscreen") {
            const bool fullscreen = name == "--fullscreen";
            // The same mode may be given twice; only the opposite one is refused.
            if (o.fullscreen && *o.fullscreen != fullscreen)
                return Fail("--windowed and --fullscreen exclude each other");
            o.fullscreen = fullscreen;
        } else if (const auto flag = FindFlag(name)) {
            o.*(*flag) = true;
        } else if (name == "--screenshot-at" || name == "--dump-state-at") {
            TimedOutput output;
            const auto time = Value(name, inlineValue, "a time in seconds and a file");
            if (!time) return;
            if (!ParseDouble(*time, output.seconds) || output.seconds < 0)
                return Fail("bad time for " + name + ": \"" + *time + "\" (seconds, 0 or more)");
            const auto file = Value(name, inlineValue, "a file after its time");
            if (!file) return;
            if (file->empty()) return Fail(name + " needs a file after its time");
            output.file = *file;
            (name == "--screenshot-at" ? o.screenshotsAt : o.stateDumpsAt).push_back(output);
        } else if (const ValuedOption* option = FindValued(name)) {
            const auto value = Value(name, inlineValue, option->allowed);
            if (!value) return;
            if (!option->take(o, *value))
                return Fail("bad value for " + name + ": \"" + *value + "\" (" +
                            std::string(option->allowed) + ")");
        } else if (argument.rfind("-", 0) == 0) {
            // Checked after the known names, so -h and -V have been taken by now, and anything
            // else that starts with a dash cannot pass for the game folder.
            return Fail("unknown option: " + argument);
        } else if (o.dataFolder) {
            return Fail("the game folder is given twice: " + o.dataFolder->string() + " and " +
                        argument);
        } else {
            o.dataFolder = argument;  // a plain argument is the game folder
        }
        // Still set when a flag was written with a value, such as "--headless=1": the flag has
        // been stored, but the command line is refused.
        if (inlineValue) Fail(name + " takes no value");
    }

    static std::optional<bool LaunchOptions::*> FindFlag(const std::string& name) {
        for (const auto& [flag, field] : Flags())
            if (flag == name) return field;
        return std::nullopt;
    }

    static const ValuedOption* FindValued(const std::string& name) {
        for (const ValuedOption& option : ValuedOptions())
            if (option.name == name) return &option;
        return nullptr;
    }

    const std::vector<std::string>& arguments_;
    std::size_t index_ = 0;
    CommandLineResult result_;
};

}  // namespace

std::string UsageText() {
    // Written by hand, apart from the tables above: an option added there needs its line here too.
    return "Usage: keldmoor [options] [GAME-FOLDER]\n"
           "  GAME-FOLDER, --data DIR  play the game whose data/*.dat and logos are in DIR\n"
           "  --windowed            play in a window (this run only)\n"
           "  --fullscreen          play in full screen (this run only)\n"
           "  --scale N             window size 800N x 600N (1 to 8, at most what the display "
           "holds)\n"
           "  --software            draw with the software renderer\n"
           "  --verbose             write diagnostic traces to standard error\n"
           "  --tell-paths          show where the settings, profiles and screenshots live\n"
           "  --check               check the game's content, report each problem, then exit\n"
           "  -h, --help            show this text\n"
           "  -V, --version         show the version\n"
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
           "  --record FILE         write the input as a replay file, with game-clock times\n"
           "Authoring:\n"
           "  --inspect             start with the inspector on (F3 toggles it)\n"
           "  --watch               reload the scene and texts when data/*.dat change (F5 "
           "reloads by hand)\n"
           "Every option with a value may also be written --name=value.\n";
}

CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments) {
    return Parser(arguments).Run();
}
