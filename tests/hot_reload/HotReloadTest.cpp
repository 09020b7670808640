// An author moves an item of the vestry while the game plays the level: after F5, or by itself
// with --watch, the item stands at its new place and the game state is what it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/GameShell.h"
#include "app/StateDump.h"
#include "files/ArchiveWriter.h"
#include "files/DataArchive.h"
#include "platform/GameWindow.h"
#include "platform/Singletons.h"
#include "scene/Scene.h"
#include "script/EventQueue.h"
#include "support/DemoPlayer.h"
#include "support/GameProcess.h"

namespace fs = std::filesystem;

namespace {

const char* const kVestryScript =
    "tag current_node 1, tag node1_count 1, tag hint_count 10, tag n1_vestry_started 0, "
    "state n1_vestry_item0 book.png, state n1_vestry_item1 bell.png, state n1_vestry_item2 "
    "coin1.png, state n1_vestry_item3 coin2.png, state n1_vestry_item4 coin3.png, state "
    "n1_vestry_item5 feather.png, scene n1_vestry, fade in, tag author_mark 7";

// The demo's vestry with the iron key moved, compiled and put into the game's scene archive in
// place of the old one, the way a content build rewrites it.
void MoveTheKeyInTheArchive(const fs::path& folder, float x, float y) {
    std::ifstream in(fs::path(KELDMOOR_SOURCE_DIR) / "content/demo/scenes/n1_vestry.json");
    nlohmann::ordered_json scene = nlohmann::ordered_json::parse(in);
    for (auto& object : scene["objects"])
        if (object["name"] == "scenes\\n1_vestry\\key.png") {
            object["position"]["x"] = x;
            object["position"]["y"] = y;
        }
    std::ofstream(folder / "moved.json") << scene.dump();
    const std::string compile = ShellQuote(KELDMOOR_SCENEC) + " compile " +
                                ShellQuote((folder / "moved.json").string()) + " " +
                                ShellQuote((folder / "moved.hm2").string());
    ASSERT_EQ(std::system(compile.c_str()), 0);
    const std::string compiled = ReadTextFile(folder / "moved.hm2");

    const fs::path archivePath = folder / "game/data/scenes.dat";
    std::vector<ArchiveSource> sources;
    {
        auto archive = DataArchive::Open(u"scenes", archivePath);
        ASSERT_TRUE(archive);
        for (std::size_t i = 0; i < archive->entries().size(); ++i) {
            const WString& name = archive->entries()[i].name;
            FileBuffer bytes = archive->ReadEntry(i);
            std::vector<std::uint8_t> data(bytes.data(), bytes.data() + bytes.size());
            if (name == u"scenes\\n1_vestry.hm2") data.assign(compiled.begin(), compiled.end());
            sources.push_back(ArchiveSource::FromBytes(name, std::move(data)));
        }
    }
    ASSERT_EQ(WriteArchive(archivePath, sources), "");
}

class RunningVestry {
public:
    explicit RunningVestry(const std::string& name, bool watch) : folder_(DemoWithoutSplash(name)) {
        GiveTheDemoAPlayer(folder_);
        fs::create_directories(folder_ / "run");
        setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (folder_ / "run").c_str(), 1);
        std::vector<std::string> arguments = {"--data",     (folder_ / "game").string(),
                                              "--headless", "--fixed-dt",
                                              "0.05",       "--seed",
                                              "7",          "--exec",
                                              kVestryScript};
        if (watch) arguments.push_back("--watch");
        const CommandLineResult parsed = ParseCommandLine(arguments);
        EXPECT_EQ(parsed.error, "");
        ApplyLaunchOptions(parsed.options);
        shell_ = std::make_unique<GameShell>(parsed.options, std::vector<ReplayEvent>{});
        started_ = shell_->Start();
    }
    ~RunningVestry() {
        if (started_) shell_->Finish();
    }

    bool Started() const { return started_; }
    const fs::path& Folder() const { return folder_; }
    GameShell& Shell() { return *shell_; }

    void PlaySeconds(double seconds) {
        const int until = shell_->Loop()->FramesRun() + int(seconds / 0.05 + 0.5);
        while (shell_->Loop()->FramesRun() < until && g_app.running) shell_->Loop()->Turn();
    }
    Vec3 KeyPosition() const {
        const SceneObject* key =
            g_currentScene ? g_currentScene->FindByName(u"key.png", 1, kTagHiddenItem) : nullptr;
        return key ? key->position : Vec3{-1, -1, -1};
    }
    void PressF5() {
        SyntheticInput input;
        input.kind = SyntheticInput::Kind::Key;
        input.key = vk::kF5;
        shell_->Window()->PostInput(input);
    }

private:
    fs::path folder_;
    std::unique_ptr<GameShell> shell_;
    bool started_ = false;
};

// What a reload must keep: the inventory, the level's list, the scene and the waiting commands.
nlohmann::json KeptState() {
    nlohmann::json dump = BuildStateDump(0);
    return {{"sidebar", dump["sidebar"]},
            {"lines", dump["screen"]["lines"]},
            {"scene", dump["scene"]},
            {"pending", dump["queue"]["pending"]}};
}

// Every tag and state keeps its value; the only new ones are those a level writes when the
// player leaves it (where the player was and the clock of a timed level), which its new screen
// reads back.
void ExpectStoreKept(const nlohmann::json& before) {
    const nlohmann::json after = BuildStateDump(0);
    for (const char* list : {"tags", "states"}) {
        for (const auto& entry : before[list]) {
            const auto kept = std::find(after[list].begin(), after[list].end(), entry);
            EXPECT_NE(kept, after[list].end()) << entry;
        }
        for (const auto& entry : after[list]) {
            const bool old =
                std::find(before[list].begin(), before[list].end(), entry) != before[list].end();
            const std::string name = entry.value("name", "");
            EXPECT_TRUE(old || name == "last_location" || name == "level_time") << entry;
        }
    }
}

TEST(HotReloadTest, F5MovesAnItemOnceTheRunningScriptIsDoneAndKeepsTheState) {
    RunningVestry game("hot-reload-f5", false);
    ASSERT_TRUE(game.Started());
    game.PlaySeconds(5);
    ASSERT_EQ(game.KeyPosition().x, 626.0f);
    ASSERT_EQ(g_gameState->getTag(u"author_mark"), 7);

    MoveTheKeyInTheArchive(game.Folder(), 120, 450);
    // Nothing happens by itself without --watch, and F5 waits while a script runs.
    g_eventQueue->enqueueScript(u"wait 1", nullptr);
    game.PlaySeconds(0.2);
    const nlohmann::json before = KeptState(), store = BuildStateDump(0);
    game.PressF5();
    game.PlaySeconds(0.5);
    EXPECT_EQ(game.KeyPosition().x, 626.0f);
    EXPECT_EQ(game.Shell().Reload()->Status(), "reload waits for the running script");

    game.PlaySeconds(1);
    const Vec3 moved = game.KeyPosition();
    EXPECT_EQ(moved.x, 120.0f);
    EXPECT_EQ(moved.y, 450.0f);
    EXPECT_EQ(game.Shell().Reload()->ReloadCount(), 1);
    EXPECT_EQ(KeptState(), before);
    ExpectStoreKept(store);
    EXPECT_EQ(g_gameState->getTag(u"author_mark"), 7);
    EXPECT_EQ(game.Shell().Reload()->Status(), "reloaded n1_vestry.hm2 and the texts (1)");
}

TEST(HotReloadTest, WatchReloadsWhenTheArchivesChange) {
    RunningVestry game("hot-reload-watch", true);
    ASSERT_TRUE(game.Started());
    game.PlaySeconds(5);
    ASSERT_EQ(game.KeyPosition().x, 626.0f);
    const nlohmann::json before = KeptState(), store = BuildStateDump(0);

    MoveTheKeyInTheArchive(game.Folder(), 200, 100);
    game.PlaySeconds(1.5);
    EXPECT_EQ(game.KeyPosition().x, 200.0f);
    EXPECT_EQ(game.KeyPosition().y, 100.0f);
    EXPECT_EQ(KeptState(), before);
    ExpectStoreKept(store);
    // Once seen, the same archives do not reload again.
    game.PlaySeconds(1.5);
    EXPECT_EQ(game.Shell().Reload()->ReloadCount(), 1);
}

}  // namespace
