#pragma once
// The command line of the game and of its automation: options as "--name value" or
// "--name=value", and the game folder as a plain argument.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A file that the run writes when the game clock reaches `seconds`.
struct TimedOutput {
    double seconds = 0;
    std::filesystem::path file;
};

struct LaunchOptions {
    std::optional<std::filesystem::path> dataFolder;  // --data; else the demo beside the binary
    std::optional<bool> fullscreen;                   // --windowed / --fullscreen; else the setting
    int scale = 1;
    bool software = false;
    bool verbose = false;
    bool headless = false;
    double fixedDt = 0;
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::optional<std::uint32_t> seed;
    std::optional<std::filesystem::path> replayFile;
    std::optional<std::filesystem::path> dumpStateFile;
    std::optional<std::filesystem::path> screenshotFile;
    std::vector<TimedOutput> screenshotsAt;
    std::vector<TimedOutput> stateDumpsAt;  // --dump-state-at: the state dump at a time
    std::optional<std::filesystem::path> audioFile;
    std::optional<std::string> execScript;            // --exec: queued after the start-up script
    std::optional<std::filesystem::path> recordFile;  // --record: the input as a replay file
    bool inspect = false;  // --inspect: the inspector is on from the start (F3 toggles it)
    bool watch = false;    // --watch: reload the scene when the data archives change
    bool help = false;
    bool version = false;
    bool tellPaths = false;  // --tell-paths: where the player's files live
    bool check = false;      // --check: report the game's content problems, then exit
};

struct CommandLineResult {
    LaunchOptions options;
    std::string error;  // empty when the command line was understood
};

CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();
