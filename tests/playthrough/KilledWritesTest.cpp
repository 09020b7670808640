// The game killed with SIGKILL while it writes, at random moments and at moments a profile is
// being written: a state dump every frame and the player's profile (and its backup) on every
// change of scene. After every kill each of them, and the settings the name box wrote before the
// kills, is missing (never written yet) or whole; after the next start no temporary file is left
// beside any of them. (The killed runs write no settings: only the boxes and the full-screen
// toggle do.)
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/Settings.h"
#include "playthrough/DemoRun.h"
#include "script/SlotFile.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFolders = 4;
constexpr int kKillsPerFolder = 60;
// A profile write lasts well under a millisecond, so a kill at a random moment seldom lands inside
// one; the aimed kills do. While none has, in any folder, the folders go on killing, up to this
// many runs each and for as long as the test's time limit allows on a slow (sanitizer) build.
constexpr int kMostKillsPerFolder = 3 * kKillsPerFolder;
constexpr double kMostSecondsPerFolder = 420;
constexpr int kFrames = 60;

constexpr int kSceneChanges = 60;

// The demo without its splash, so that the main menu loads the player's slot at once; then a
// script changes a tag and the scene over and over, and every change of scene saves the profile.
std::vector<std::string> WritingRun(const fs::path& game) {
    std::string script;
    for (int i = 1; i <= kSceneChanges / 2; ++i)
        script += "tag k " + std::to_string(i) + ", scene node1_map, scene n1_vestry, ";
    script.resize(script.size() - 2);
    std::vector<std::string> arguments = {"--data", game.string(),  "--headless", "--fixed-dt",
                                          "0.02",   "--frames",     "200",        "--exec",
                                          script,   "--dump-state", "dump.json"};
    for (int frame = 1; frame < kFrames; ++frame)
        arguments.insert(arguments.end(),
                         {"--dump-state-at", std::to_string(frame * 0.02), "dump.json"});
    return arguments;
}

// The player's first start: a name in the name box makes slot 1 and the settings point at it.
void MakePlayer(const fs::path& folder) {
    std::ofstream(folder / "name.replay") << "3.0 text Anna\n3.3 key return\n";
    const GameRun run =
        RunGame({"--data", (folder / "game").string(), "--headless", "--fixed-dt", "0.02",
                 "--seconds", "4", "--replay", (folder / "name.replay").string()},
                "", folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
}

bool IsSlotFile(const fs::path& file) {
    const std::string name = file.filename().string();
    return name.starts_with("slot") && (name.ends_with(".hm2") || name.ends_with(".hm2.bak"));
}

std::vector<fs::path> Temporaries(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos)
            found.push_back(entry.path());
    return found;
}

bool AnyOfSlot(const std::vector<fs::path>& files) {
    return std::any_of(files.begin(), files.end(), [](const fs::path& file) {
        return file.filename().string().starts_with("slot");
    });
}

// The folder of the player's profile.
fs::path SlotFolder(const fs::path& folder) {
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (IsSlotFile(entry.path())) return entry.path().parent_path();
    return {};
}

// Watches `slots` while `game` runs and kills the game (its process id is in `pidFile`) as soon
// as a temporary of a profile appears there, that is while the profile is being written.
void KillAtAProfileWrite(const fs::path& pidFile, const fs::path& slots,
                         std::future<GameRun>& game) {
    pid_t pid = 0;
    while (game.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        if (pid == 0) pid = pid_t(std::atoi(ReadTextFile(pidFile).c_str()));
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(slots, error)) {
            const std::string name = entry.path().filename().string();
            if (pid > 0 && name.starts_with("slot") && name.find(".tmp-") != std::string::npos) {
                ::kill(pid, SIGKILL);
                return;
            }
        }
        std::this_thread::yield();
    }
}

struct KillReport {
    std::vector<std::string> damaged;  // files that were neither missing nor whole after a kill
    int kills = 0;
    int killsLeavingTemporaries = 0;
    int killsInProfileWrites = 0;  // those that left a temporary of a slot file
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

// A whole slot file: every chunk complete, and the player's name in it.
bool WholeSlot(const fs::path& file) {
    const std::string text = ReadTextFile(file);
    PlayerName name;
    const SlotFileShape shape = ReadSlotFile(
        {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, name, nullptr);
    return shape.Sound() && name.view() == u"Anna";
}

KillReport KillWhileWriting(int index, unsigned seed, std::atomic<int>& profileHits) {
    KillReport report;
    const fs::path folder = DemoWithoutSplash("killed-writes-" + std::to_string(index));
    fs::create_directories(folder / "run");
    MakePlayer(folder);
    // One whole run first: the kills fall anywhere in a run as long as that one, so that they
    // reach the profile writes of its later scenes on a loaded machine too. A later run that ends
    // before its kill shortens the span: a first run slowed by a busy moment would otherwise put
    // most kills after the end of every run.
    const auto Seconds = [](std::chrono::steady_clock::time_point since) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
    };
    const auto folderStart = std::chrono::steady_clock::now();
    auto start = folderStart;
    RunGame(WritingRun(folder / "game"), "", folder);
    double whole = std::max(2.0, Seconds(start));
    std::mt19937 random(seed);
    const auto goOn = [&](int kill) {
        return kill < kKillsPerFolder || (profileHits == 0 && kill < kMostKillsPerFolder &&
                                          Seconds(folderStart) < kMostSecondsPerFolder);
    };
    const fs::path slots = SlotFolder(folder);
    for (int kill = 0; goOn(kill); ++kill) {
        ++report.kills;
        const double after = std::uniform_real_distribution<double>(0.05, whole)(random);
        start = std::chrono::steady_clock::now();
        // Every other kill is aimed at a profile write, which random moments rarely hit on a slow
        // build (a write lasts well under a millisecond).
        const bool aimed = kill % 2 == 1 && !slots.empty();
        GameRun run;
        if (aimed) {
            fs::remove(folder / "game.pid");
            std::future<GameRun> game = std::async(std::launch::async, [&] {
                return RunGame(WritingRun(folder / "game"), "", folder,
                               "timeout -s KILL " + std::to_string(2 * whole) +
                                   " sh -c 'echo $$ > game.pid; exec \"$0\" \"$@\"'");
            });
            KillAtAProfileWrite(folder / "game.pid", slots, game);
            run = game.get();
        } else {
            run = RunGame(WritingRun(folder / "game"), "", folder,
                          "timeout -s KILL " + std::to_string(after));
            if (run.exitCode == 0) whole = std::max(2.0, std::min(whole, Seconds(start)));
        }
        if (!Whole(folder / "dump.json", false))
            report.damaged.push_back("dump after kill " + std::to_string(kill));
        int slots = 0;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.path().filename() == "settings" && !Whole(entry.path(), true))
                report.damaged.push_back("settings after kill " + std::to_string(kill));
            if (!IsSlotFile(entry.path())) continue;
            ++slots;
            if (!WholeSlot(entry.path()))
                report.damaged.push_back(entry.path().filename().string() + " after kill " +
                                         std::to_string(kill));
        }
        if (slots == 0) report.damaged.push_back("no slot after kill " + std::to_string(kill));
        const std::vector<fs::path> temporaries = Temporaries(folder);
        report.killsLeavingTemporaries += !temporaries.empty();
        const bool inProfileWrite = AnyOfSlot(temporaries);
        report.killsInProfileWrites += inProfileWrite;
        profileHits += inProfileWrite;
    }
    // A killed game's lock can outlive it by a moment on a loaded machine: the next start waits.
    GameRun last = RunGame(WritingRun(folder / "game"), "", folder);
    for (int retry = 0; retry < 20 && last.err.find("already running") != std::string::npos;
         ++retry) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        last = RunGame(WritingRun(folder / "game"), "", folder);
    }
    if (last.exitCode != 0)
        report.damaged.push_back("the last run failed with " + std::to_string(last.exitCode) +
                                 ": " + last.err + last.out);
    report.leftAfterRestart = Temporaries(folder);
    return report;
}

TEST(KilledWritesTest, EveryFileIsOldOrNewAndNoTemporaryOutlivesTheNextStart) {
    std::vector<std::future<KillReport>> folders;
    std::atomic<int> profileHits = 0;
    for (int i = 0; i < kFolders; ++i)
        folders.push_back(
            std::async(std::launch::async, KillWhileWriting, i, 77u + i, std::ref(profileHits)));
    int kills = 0, killsLeavingTemporaries = 0, killsInProfileWrites = 0;
    for (auto& future : folders) {
        const KillReport report = future.get();
        EXPECT_TRUE(report.damaged.empty()) << report.damaged.front();
        EXPECT_TRUE(report.leftAfterRestart.empty()) << report.leftAfterRestart.front();
        kills += report.kills;
        killsLeavingTemporaries += report.killsLeavingTemporaries;
        killsInProfileWrites += report.killsInProfileWrites;
    }
    std::printf("killed writes: %d of %d kills left a temporary behind, %d of them of a profile\n",
                killsLeavingTemporaries, kills, killsInProfileWrites);
    EXPECT_GT(killsLeavingTemporaries, 0)
        << "no kill landed inside a write: the test shows nothing";
    EXPECT_GT(killsInProfileWrites, 0)
        << "no kill landed inside a profile write: the test shows nothing of them";
}

}  // namespace
