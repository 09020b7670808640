// Player profiles on disk: the slot file's bytes, saving and loading, the backup that a damaged
// file falls back to, moving and deleting slots, and saves that a kill or a full disk interrupts.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "platform/AtomicFile.h"
#include "platform/Singletons.h"
#include "platform/UserFolders.h"
#include "script/GameState.h"
#include "script/SlotFile.h"
#include "support/FreshFolder.h"

namespace fs = std::filesystem;

namespace {

// Every test works in its own data folder and on the global g_app, whose player name is what
// saveSlot stores and loadSlot puts back.
class SlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        home = FreshTestFolder("slots");
        // Must come before ProfileFolder below, which derives the profile path from this variable.
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        g_app.windowTitle.assign(u"Slot Test");
        g_app.playerName.assign(u"Anna");
        folder = ProfileFolder(g_app.windowTitle);
    }
    void TearDown() override {
        unsetenv("XDG_DATA_HOME");
        // g_app outlives the test, so it is reset to keep the title and name from reaching the
        // next one.
        g_app = AppGlobals{};
    }
    // The suffix selects a companion file: Slot(1, ".bak") is slot1.hm2.bak.
    fs::path Slot(int n, const char* suffix = "") const {
        return folder / ("slot" + std::to_string(n) + ".hm2" + suffix);
    }
    static std::string Bytes(const fs::path& file) {
        std::string text;
        ReadWholeFile(file, text);
        return text;
    }
    static void Write(const fs::path& file, const std::string& bytes) {
        // A test may write a slot before any save has created the folder.
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the caller loads it. Writing directly also makes no backup, unlike a second
        // saveSlot.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // A profile whose every tag holds the generation, and a state naming it.
    static void FillGeneration(GameState& state, int generation, int tags = 500, int states = 200) {
        // Clearing first leaves exactly the requested number of entries, which the size and count
        // checks rely on.
        state.clearAll();
        for (int i = 0; i < tags; ++i) state.setTag(Wide("tag" + std::to_string(i)), generation);
        for (int i = 0; i < states; ++i)
            state.setState(Wide("state" + std::to_string(i)),
                           Wide("generation " + std::to_string(generation)));
    }

    fs::path home, folder;
    GameState state;
};

TEST_F(SlotTest, EmptyProfileIsEightyBytesInTheGamesOwnFolder) {
    EXPECT_EQ(folder, home / "brackwell" / "Slot Test");
    ASSERT_TRUE(state.saveSlot(1));
    const std::string bytes = Bytes(Slot(1));
    // 68 bytes for the name chunk plus 6 each for the empty tag and state chunks.
    ASSERT_EQ(bytes.size(), 80u);
    // The explicit length is needed because the text contains a zero byte. After the four-letter
    // code comes the "A" of Anna as a 16-bit character, low byte first.
    EXPECT_EQ(bytes.substr(0, 6), std::string("EMAN"
                                              "A\0",
                                              6));
    EXPECT_EQ(bytes.substr(68, 6), std::string("SGAT\0\0", 6));
    EXPECT_EQ(bytes.substr(74, 6), std::string("TATS\0\0", 6));
}

TEST_F(SlotTest, SaveThenLoadGivesTheSameTagsStatesOrderAndName) {
    state.setTag(u"zeta", 3);
    state.setTag(u"alpha", -7);
    state.setState(u"door", u"open");
    state.setState(u"note", u"\u00e9t\u00e9");
    ASSERT_TRUE(state.saveSlot(2));
    const auto tags = state.tags();
    const auto states = state.states();
    g_app.playerName.assign(u"Someone else");
    state.clearAll();
    // Loading has to replace the lists and not merge into them: this extra tag would break the
    // size comparison below.
    state.setTag(u"stray", 1);
    int loaded = 0;
    state.setLoadedHandler([&] { ++loaded; });
    ASSERT_TRUE(state.loadSlot(2));
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(Utf16ToUtf8(g_app.playerName), "Anna");
    ASSERT_EQ(state.tags().size(), tags.size());
    for (std::size_t i = 0; i < tags.size(); ++i) {
        EXPECT_EQ(state.tags()[i].name, tags[i].name);
        EXPECT_EQ(state.tags()[i].value, tags[i].value);
    }
    ASSERT_EQ(state.states().size(), states.size());
    for (std::size_t i = 0; i < states.size(); ++i)
        EXPECT_EQ(state.states()[i].value, states[i].value);
}

TEST_F(SlotTest, MissingSlotChangesNothing) {
    state.setTag(u"kept", 5);
    // Starts non-empty to show that a failed readSlotName clears the name it was given.
    PlayerName name(u"x");
    EXPECT_FALSE(state.loadSlot(4));
    EXPECT_FALSE(state.readSlotName(4, name));
    EXPECT_TRUE(name.empty());
    EXPECT_EQ(state.getTag(u"kept"), 5);
    EXPECT_EQ(Utf16ToUtf8(g_app.playerName), "Anna");
}

TEST_F(SlotTest, UnknownCodeBetweenChunksIsSkipped) {
    state.setTag(u"found", 9);
    std::vector<std::uint8_t> bytes = EncodeSlotFile(u"Bo", state);
    const std::uint8_t junk[] = {'X', 'Y', 'Z', 'W'};
    // Offset 68 is where the name chunk ends and the tag chunk begins, so the reader meets an
    // unknown four-letter code exactly where it expects a known one.
    bytes.insert(bytes.begin() + 68, std::begin(junk), std::end(junk));
    Write(Slot(1), std::string(bytes.begin(), bytes.end()));
    state.clearAll();
    ASSERT_TRUE(state.loadSlot(1));
    EXPECT_EQ(state.getTag(u"found"), 9);
    EXPECT_EQ(Utf16ToUtf8(g_app.playerName), "Bo");
}

TEST_F(SlotTest, DamagedFileFallsBackToItsBackup) {
    FillGeneration(state, 1, 3, 1);
    ASSERT_TRUE(state.saveSlot(1));
    FillGeneration(state, 2, 3, 1);
    // The second save turns the first file into the backup, so the slot holds generation 2 and the
    // backup generation 1; the loaded tag value tells which one was read.
    ASSERT_TRUE(state.saveSlot(1));
    // Each tag takes 130 bytes and each state 640, so three tags and one state make 80 + 390 + 640
    // = 1110.
    EXPECT_EQ(Bytes(Slot(1, ".bak")).size(), 80u + 3 * 130 + 640) << "the backup is the first save";
    const std::string whole = Bytes(Slot(1));
    struct Case {
        const char* what;
        std::string bytes;
        bool withBackup;
        int expectTag;  // -2: the load fails
    };
    // Cutting 100 bytes damages only the single 640-byte state at the end. The tags before it are
    // intact, which is why the same cut gives 2 when there is no backup to prefer.
    const Case cases[] = {
        {"cut inside the states", whole.substr(0, whole.size() - 100), true, 1},
        {"cut inside a code", whole + "ab", true, 1},
        {"no name chunk", whole.substr(68), true, 1},
        {"empty", "", true, 1},
        {"cut, no backup: the entries before the cut", whole.substr(0, whole.size() - 100), false,
         2},
        {"no name, no backup", whole.substr(68), false, -2},
    };
    const std::string backup = Bytes(Slot(1, ".bak"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(Slot(1), c.bytes);
        // Removed for every case, so that a backup from the previous one cannot rescue a load that
        // should manage without.
        fs::remove(Slot(1, ".bak"));
        if (c.withBackup) Write(Slot(1, ".bak"), backup);
        state.clearAll();
        // A value found in neither file: if it is still there after a failed load, the load left
        // the state alone.
        state.setTag(u"tag0", 77);
        EXPECT_EQ(state.loadSlot(1), c.expectTag != -2);
        EXPECT_EQ(state.getTag(u"tag0"), c.expectTag == -2 ? 77 : c.expectTag);
    }
}

TEST_F(SlotTest, DamagedSlotIsKeptAsideBeforeANewProfileIsWritten) {
    Write(Slot(1), "garbage");
    EXPECT_TRUE(state.keepDamagedSlot(1));
    // The damaged file is moved and not copied, so the following save starts with a free slot.
    EXPECT_FALSE(fs::exists(Slot(1)));
    EXPECT_EQ(Bytes(Slot(1, ".damaged")), "garbage");
    ASSERT_TRUE(state.saveSlot(1));
    EXPECT_TRUE(state.loadSlot(1));
    EXPECT_EQ(Bytes(Slot(1, ".damaged")), "garbage");
    EXPECT_FALSE(state.keepDamagedSlot(1)) << "a sound file stays";
    EXPECT_FALSE(state.keepDamagedSlot(3)) << "a missing one too";
}

TEST_F(SlotTest, RenameAndDeleteMoveBackupsWithTheirSlot) {
    // The player name marks each file's origin, so the name read from slot 2 after the move proves
    // that slot 3's file arrived there.
    for (int n = 1; n <= 3; ++n) {
        g_app.playerName.assign(Wide("P" + std::to_string(n)));
        ASSERT_TRUE(state.saveSlot(n));
        if (n != 3) {
            ASSERT_TRUE(state.saveSlot(n));  // slots 1 and 2 have backups
        }
    }
    state.deleteSlot(2);
    EXPECT_FALSE(fs::exists(Slot(2)));
    EXPECT_FALSE(fs::exists(Slot(2, ".bak")));
    EXPECT_TRUE(state.renameSlot(3, 2));
    EXPECT_FALSE(state.renameSlot(3, 2)) << "nothing left to move";
    PlayerName name;
    ASSERT_TRUE(state.readSlotName(2, name));
    EXPECT_EQ(Utf16ToUtf8(name), "P3");
    EXPECT_FALSE(fs::exists(Slot(2, ".bak"))) << "slot 3 had no backup, so slot 2 has none";
    EXPECT_FALSE(fs::exists(Slot(3)));
}

// A child process saves with a file size limit below the profile's size: the write fails, the
// save says so, and the old file is still there whole.
TEST_F(SlotTest, WriteFailureLeavesTheOldFileAndReturnsFalse) {
    // 500 tags and 200 states make 80 + 65000 + 128000 = 193080 bytes, far above the 4096-byte
    // limit set in the child.
    FillGeneration(state, 1);
    ASSERT_TRUE(state.saveSlot(1));
    const std::string old = Bytes(Slot(1));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Exceeding the file size limit raises SIGXFSZ, which would end the child; when it is
        // ignored, the write returns an error that saveSlot can report.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        // Set in the child only, because an unprivileged process cannot raise a lowered hard limit
        // again.
        setrlimit(RLIMIT_FSIZE, &limit);
        FillGeneration(state, 2);
        const bool saved = state.saveSlot(1);
        // _exit skips the destructors and exit handlers inherited from the test process; the exit
        // code carries the verdict to the parent.
        _exit(!saved && !state.lastSlotError().empty() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save reported success";
    EXPECT_EQ(Bytes(Slot(1)), old);
    // A failed save must not leave its temporary file behind either.
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// Children save generation after generation of a large profile and are killed at random moments;
// the slot always loads as one generation whole.
TEST_F(SlotTest, KilledSavesNeverLeaveAMixedOrCutProfile) {
    // The seed fixes the sequence of delays, but where a kill lands in a save still depends on
    // scheduling.
    std::mt19937 random(12345);
    int saves = 0;  // whole saves seen so far, over every round
    for (int round = 0; round < 100 && saves < 200; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The loop has no exit; only the parent's SIGKILL ends it.
            for (int generation = 1;; ++generation) {
                // Rounds are spaced 300 apart so that their numbers differ: generation 5 of round
                // 2 is 605, and 605 % 300 gives back the 5 for the save count.
                FillGeneration(state, round * 300 + generation);
                g_app.playerName.assign(Wide("P" + std::to_string(round * 300 + generation)));
                state.saveSlot(1);
            }
        }
        // Between 2 and just under 42 milliseconds.
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 40000));
        kill(child, SIGKILL);
        // Waiting reaps the child and makes sure it is gone before the slot is read.
        waitpid(child, nullptr, 0);
        state.clearAll();
        if (!state.loadSlot(1)) continue;  // killed before the first save was complete
        const int generation = state.getTag(u"tag0");
        saves += generation % 300;
        ASSERT_EQ(state.tags().size(), 500u);
        ASSERT_EQ(state.states().size(), 200u);
        EXPECT_EQ(Utf16ToUtf8(g_app.playerName), "P" + std::to_string(generation));
        for (const GameState::Tag& tag : state.tags()) ASSERT_EQ(tag.value, generation);
        GameState::Value value;
        // The last state written sits at the end of the file, where a cut would show first.
        state.getState(u"state199", &value);
        EXPECT_EQ(Utf16ToUtf8(value), "generation " + std::to_string(generation));
    }
}

}  // namespace
