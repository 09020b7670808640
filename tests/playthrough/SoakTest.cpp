// A seeded monkey plays the demo: random clicks, drags, right clicks, keys, typed text and focus
// changes, never on Quit. The test command gives it five minutes of game clock (--fixed-dt keeps
// the wall time short); `make soak` sets KELDMOOR_SOAK_SECONDS=3600 for an hour in real time.
// Resident memory is sampled every second and printed; the long run must keep it flat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "playthrough/DemoRun.h"

namespace fs = std::filesystem;

namespace {

struct Area {
    int left, top, right, bottom;
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// The main menu's Quit; the in-game menu is only ever closed again with a second Escape.
constexpr Area kQuitButton{290, 380, 510, 440};

const char* const kKeys[] = {"return", "space", "backspace", "delete", "a", "m", "z", "0", "7"};
const char* const kWords[] = {"Anna", "x", "Keldmoor", "12", "zz top"};

// One event every 0.05 to 0.6 seconds of game clock for `seconds`, from the seed.
std::string MonkeyReplay(unsigned seed, double seconds) {
    std::mt19937 random(seed);
    auto number = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    auto point = [&] {
        int x = 0, y = 0;
        do {
            x = number(0, 799);
            y = number(0, 599);
        } while (kQuitButton.Contains(x, y));
        return std::to_string(x) + " " + std::to_string(y);
    };
    std::ostringstream replay;
    bool menuOpen = false;
    for (double t = 1.0; t < seconds - 1; t += number(5, 60) / 100.0) {
        replay << t << ' ';
        const int roll = number(0, 99);
        if (menuOpen || roll < 5) {
            replay << "key escape\n";  // opens the in-game menu, and the next one closes it
            menuOpen = !menuOpen;
        } else if (roll < 45) {
            replay << "click " << point() << '\n';
        } else if (roll < 55) {
            replay << "down " << point() << '\n';
            t += 0.1;
            replay << t << " move " << point() << '\n';
            t += 0.1;
            replay << t << " up " << point() << '\n';
        } else if (roll < 60) {
            replay << "rclick " << point() << '\n';
        } else if (roll < 75) {
            replay << "key " << kKeys[number(0, std::size(kKeys) - 1)] << '\n';
        } else if (roll < 82) {
            replay << "text " << kWords[number(0, std::size(kWords) - 1)] << '\n';
        } else if (roll < 97) {
            replay << "move " << point() << '\n';
        } else {
            replay << "focus off\n" << t + 0.2 << " focus on\n";
            t += 0.2;
        }
    }
    return replay.str();
}

TEST(SoakTest, SeededMonkeyPlaysTheWholeTimeWithFlatMemory) {
    const char* wanted = std::getenv("KELDMOOR_SOAK_SECONDS");
    const bool longRun = wanted != nullptr;
    const double seconds = longRun ? std::atof(wanted) : 300.0;
    const fs::path folder = FreshTestFolder("soak");
    fs::create_directories(folder / "run");
    std::ofstream(folder / "monkey.replay") << MonkeyReplay(20261218, seconds);

    std::vector<std::string> arguments = {
        "--data",    DemoDataFolder().string(), "--headless", "--seed",        "11",
        "--seconds", std::to_string(seconds),   "--replay",   "monkey.replay", "--dump-state",
        "end.json"};
    if (!longRun) arguments.insert(arguments.end(), {"--fixed-dt", "0.1"});
    // The game in the background, its resident memory sampled every second until it ends.
    const std::string f = folder.string();
    const std::string command =
        "(" + GameCommand(folder, arguments) + " > " + ShellQuote(f + "/stdout") + " 2> " +
        ShellQuote(f + "/stderr") + " & game=$!; while kill -0 $game 2>/dev/null; do " +
        "ps -o rss= -p $game >> " + ShellQuote(f + "/rss") + "; sleep 1; done; wait $game; " +
        "echo $? > " + ShellQuote(f + "/exitcode") + ")";
    std::system(command.c_str());

    const std::string err = ReadTextFile(folder / "stderr");
    EXPECT_EQ(ReadTextFile(folder / "exitcode"), "0\n") << err.substr(0, 3000);
    for (const char* mark : {"AddressSanitizer", "LeakSanitizer", "runtime error:"})
        EXPECT_EQ(err.find(mark), std::string::npos) << err.substr(0, 3000);
    const nlohmann::json end = ReadStateDump(folder / "end.json");
    ASSERT_TRUE(end.is_object()) << "the monkey never quits: the run reaches its end";

    std::vector<long> rss;
    std::ifstream samples(folder / "rss");
    for (long kb = 0; samples >> kb;) rss.push_back(kb);
    ASSERT_FALSE(rss.empty());
    const auto quarter = std::max<std::size_t>(1, rss.size() / 4);
    const long early = *std::max_element(rss.begin(), rss.begin() + quarter);
    const long late = *std::max_element(rss.end() - quarter, rss.end());
    const long peak = *std::max_element(rss.begin(), rss.end());
    std::printf(
        "soak: %zu samples of resident memory: first quarter peak %ld KB, last quarter peak %ld "
        "KB, "
        "overall peak %ld KB\n",
        rss.size(), early, late, peak);
    // Flat: after its first quarter the game grows by no more than a tenth and 16 MB. Only the
    // long run is judged; a short one under the sanitizers holds freed memory on purpose.
    if (longRun) {
        EXPECT_LE(late, early + early / 10 + 16 * 1024);
    }
}

}  // namespace
