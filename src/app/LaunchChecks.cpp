/*
 * Both checks work from the launch options before a game runs, and report through text in which an
 * empty string means no objection. ChooseGameFolder tests either the one named folder or the
 * default candidates in order, and stops at the first that holds archives. CheckTimedOutputs gets
 * the run's end from KnownEnd and compares each requested output time with it.
 */
#include "app/LaunchChecks.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <system_error>

#include "platform/DataFiles.h"
#include "platform/UserFolders.h"

namespace fs = std::filesystem;

namespace {

// Times from the command line meet the clock within this much.
constexpr double kTimeSlack = 1e-9;

std::string Quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

// Stream formatting drops trailing zeros, so 2.5 reads "2.5" in a message where std::to_string
// would give "2.500000".
std::string Seconds(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// The earlier of two limits wins: 10 seconds with 300 frames of 0.02 ends at 6. A frame count
// without a fixed step says nothing about time, so alone it leaves the end unknown.
std::optional<double> KnownEnd(const LaunchOptions& options) {
    std::optional<double> end = options.seconds;
    if (options.frames && options.fixedDt > 0) {
        const double framesEnd = static_cast<double>(*options.frames) * options.fixedDt;
        end = end ? std::min(*end, framesEnd) : framesEnd;
    }
    return end;
}

}  // namespace

std::vector<fs::path> DefaultGameFolders() {
    const fs::path program = ExecutableFolder();
    // From /usr/bin the second candidate is /usr/share/keldmoor/demo.
    return {program / "demo",
            (program.parent_path() / "share" / "keldmoor" / "demo").lexically_normal()};
}

GameFolderChoice ChooseGameFolder(const LaunchOptions& options) {
    std::error_code error;
    // A named folder is final: when it fails a test, the defaults are not tried in its place.
    if (options.dataFolder) {
        const fs::path& folder = *options.dataFolder;
        if (!fs::exists(folder, error))
            return {folder, "the game folder " + Quoted(folder) + " does not exist"};
        if (!fs::is_directory(folder, error)) return {folder, Quoted(folder) + " is not a folder"};
        if (!HoldsDataArchives(folder))
            return {folder, "no game in " + Quoted(folder) + ": it holds no data/*.dat archives"};
        return {folder, ""};
    }
    const std::vector<fs::path> candidates = DefaultGameFolders();
    for (const fs::path& folder : candidates)
        if (HoldsDataArchives(folder)) return {folder, ""};
    std::string looked;
    for (const fs::path& folder : candidates)
        looked += (looked.empty() ? "" : " and ") + Quoted(folder);
    return {candidates.front(), "no game found: there are no data/*.dat archives in " + looked +
                                    "; name the game's folder (keldmoor DIR)"};
}

std::string CheckTimedOutputs(const LaunchOptions& options) {
    const std::optional<double> end = KnownEnd(options);
    if (!end) return "";
    const std::pair<const char*, const std::vector<TimedOutput>*> kinds[] = {
        {"--screenshot-at", &options.screenshotsAt}, {"--dump-state-at", &options.stateDumpsAt}};
    for (const auto& [name, outputs] : kinds) {
        for (const TimedOutput& output : *outputs) {
            // The slack lets an output at the very end pass when rounding puts frames times step
            // just below it.
            if (output.seconds <= *end + kTimeSlack) continue;
            return std::string(name) + " " + Seconds(output.seconds) + " " + output.file.string() +
                   " comes after the run ends at " + Seconds(*end) + " seconds";
        }
    }
    return "";
}
