// The built game runs an author's script from the command line: --exec queues it after the
// start-up script, and --dump-state shows the tags and states in list order and the queue with
// its running and pending commands.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "files/ArchiveWriter.h"
#include "files/TextEncoding.h"
#include "support/GameProcess.h"

namespace {

using nlohmann::json;

// A data folder whose only archive holds the script file "text\scripts\setup.txt".
std::filesystem::path ScriptGame() {
    const auto folder = FreshTestFolder("script-run");
    std::filesystem::create_directories(folder / "data");
    const std::vector<ArchiveSource> sources = {ArchiveSource::FromBytes(
        u"text\\scripts\\setup.txt",
        EncodeUtf16TextFile(u"tag from_file 7\r\nstate file_state a\r\n"))};
    EXPECT_EQ(WriteArchive(folder / "data" / "text.dat", sources), "");
    return folder;
}

// The script file is read in place; the guard is decided while queuing (item_shard does not
// exist yet then); "unlock" frees input for the long wait; the commands after the wait are still
// pending when the run ends.
const char* const kScript =
    "script setup, tag n 32767, tag n +1, tag hint_count 0, tag hint_count -1, tag item_shard, "
    "state last_location node5, state mode relaxed, state last_location node6, "
    "(!tag item_shard, !tag missing), tag guarded +2, (tag missing | tag none), tag skipped, (1), "
    "unlock, wait 100, show x, sound ding";

// The commands the script queues, in order, as the dump writes them.
const json kQueued = json::parse(R"([
    ["tag", "from_file", "7"], ["state", "file_state", "a"], ["tag", "n", "32767"], ["tag", "n", "+1"],
    ["tag", "hint_count", "0"], ["tag", "hint_count", "-1"], ["tag", "item_shard"],
    ["state", "last_location", "node5"], ["state", "mode", "relaxed"], ["state", "last_location", "node6"],
    ["tag", "guarded", "+2"], ["unlock"], ["wait", "100"], ["show", "x"], ["sound", "ding"]])");

json RunAndDump(const std::filesystem::path& folder, int frames) {
    const GameRun run =
        RunGame({"--headless", "--fixed-dt", "0.02", "--frames", std::to_string(frames), "--data",
                 folder.string(), "--exec", kScript, "--dump-state", "state.json"},
                "run", folder / ("run-" + std::to_string(frames)));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return json::parse(ReadTextFile(run.folder / "state.json"), nullptr, false);
}

TEST(ScriptRun, TheExecScriptIsQueuedAfterTheStartUpScript) {
    const json state = RunAndDump(ScriptGame(), 3);
    ASSERT_FALSE(state.is_discarded());
    const json& queue = state["queue"];
    EXPECT_EQ(queue["busy"], true);
    ASSERT_FALSE(queue["running"].is_null());  // a command of the start-up script
    const json& pending = queue["pending"];
    ASSERT_GT(pending.size(), kQueued.size());
    const json tail(pending.end() - static_cast<std::ptrdiff_t>(kQueued.size()), pending.end());
    EXPECT_EQ(tail, kQueued);
    EXPECT_EQ(state["tags"], json::array());
    EXPECT_EQ(state["states"], json::array());
}

TEST(ScriptRun, TheDumpShowsTagsStatesAndTheQueueInOrder) {
    const json state = RunAndDump(ScriptGame(), 400);
    ASSERT_FALSE(state.is_discarded());
    // Tags in order of creation, 16-bit wrap, a tag set to -1 still listed; the guarded tag
    // counted from 0 and the skipped one never set.
    EXPECT_EQ(state["tags"], json::parse(R"([
        {"name": "from_file", "value": 7}, {"name": "n", "value": -32768}, {"name": "hint_count", "value": -1},
        {"name": "item_shard", "value": 0}, {"name": "guarded", "value": 2}])"));
    // Setting a state again moves it to the end.
    EXPECT_EQ(state["states"], json::parse(R"([
        {"name": "file_state", "value": "a"}, {"name": "mode", "value": "relaxed"},
        {"name": "last_location", "value": "node6"}])"));
    const json& queue = state["queue"];
    EXPECT_EQ(queue["busy"], true);
    EXPECT_EQ(queue["running"], json::parse(R"(["wait", "100"])"));
    EXPECT_EQ(queue["pending"], json::parse(R"([["show", "x"], ["sound", "ding"]])"));
    EXPECT_EQ(queue["lastFinished"], "unlock");
    EXPECT_EQ(queue["locked"], false);  // the command after "unlock" runs with input free
    EXPECT_EQ(queue["inputBlocked"], false);
    EXPECT_GT(queue["waitTimer"].get<double>(), 90.0);
    EXPECT_LT(queue["waitTimer"].get<double>(), 100.0);
}

}  // namespace
