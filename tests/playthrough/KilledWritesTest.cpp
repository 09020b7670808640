// The game killed with SIGKILL at random moments while it writes: a state dump every frame, and
// the settings at its end. After every kill each file is missing (never written yet) or whole;
// after the next start no temporary file is left beside any of them.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/Settings.h"
#include "playthrough/DemoRun.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFolders = 4;
constexpr int kKillsPerFolder = 60;
constexpr int kFrames = 60;

std::vector<std::string> WritingRun() {
    std::vector<std::string> arguments = {
        "--data",   DemoDataFolder().string(), "--headless",   "--fixed-dt", "0.02",
        "--frames", std::to_string(kFrames),   "--dump-state", "dump.json"};
    for (int frame = 1; frame < kFrames; ++frame)
        arguments.insert(arguments.end(),
                         {"--dump-state-at", std::to_string(frame * 0.02), "dump.json"});
    return arguments;
}

std::vector<fs::path> Temporaries(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos)
            found.push_back(entry.path());
    return found;
}

struct KillReport {
    std::vector<std::string> damaged;  // files that were neither missing nor whole after a kill
    int killsLeavingTemporaries = 0;
    std::vector<fs::path> leftAfterRestart;
};

// Whole: a dump that reads as JSON, settings with all four values.
bool Whole(const fs::path& file, bool settings) {
    if (!fs::exists(file)) return true;
    const std::string text = ReadTextFile(file);
    if (!settings) return ReadStateDump(file).is_object();
    const SettingValues values = ParseSettings(text);
    return values.size() == 4 && text.ends_with("\n");
}

KillReport KillWhileWriting(int index, unsigned seed) {
    KillReport report;
    const fs::path folder = FreshTestFolder("killed-writes-" + std::to_string(index));
    std::mt19937 random(seed);
    for (int kill = 0; kill < kKillsPerFolder; ++kill) {
        const double after = std::uniform_real_distribution<double>(0.05, 2.0)(random);
        RunGame(WritingRun(), "", folder, "timeout -s KILL " + std::to_string(after));
        if (!Whole(folder / "dump.json", false))
            report.damaged.push_back("dump after kill " + std::to_string(kill));
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.path().filename() == "settings" && !Whole(entry.path(), true))
                report.damaged.push_back("settings after kill " + std::to_string(kill));
        report.killsLeavingTemporaries += !Temporaries(folder).empty();
    }
    // A killed game's lock can outlive it by a moment on a loaded machine: the next start waits.
    GameRun last = RunGame(WritingRun(), "", folder);
    for (int retry = 0; retry < 20 && last.err.find("already running") != std::string::npos;
         ++retry) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        last = RunGame(WritingRun(), "", folder);
    }
    if (last.exitCode != 0) report.damaged.push_back("the last run failed: " + last.err);
    report.leftAfterRestart = Temporaries(folder);
    return report;
}

TEST(KilledWritesTest, EveryFileIsOldOrNewAndNoTemporaryOutlivesTheNextStart) {
    std::vector<std::future<KillReport>> folders;
    for (int i = 0; i < kFolders; ++i)
        folders.push_back(std::async(std::launch::async, KillWhileWriting, i, 77u + i));
    int killsLeavingTemporaries = 0;
    for (auto& future : folders) {
        const KillReport report = future.get();
        EXPECT_TRUE(report.damaged.empty()) << report.damaged.front();
        EXPECT_TRUE(report.leftAfterRestart.empty()) << report.leftAfterRestart.front();
        killsLeavingTemporaries += report.killsLeavingTemporaries;
    }
    std::printf("killed writes: %d of %d kills left a temporary behind\n", killsLeavingTemporaries,
                kFolders * kKillsPerFolder);
    EXPECT_GT(killsLeavingTemporaries, 0)
        << "no kill landed inside a write: the test shows nothing";
}

}  // namespace
