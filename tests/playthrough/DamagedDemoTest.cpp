// Damaged copies of the demo still start and play what they can: the main menu comes up, Play
// still leads to the map, and --verbose traces what was wrong. Each case damages one file of a
// fresh copy of the data folder (without the logos, so the game starts at the main menu). The
// second test runs every damage a player meets, a few copies at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <string>
#include <vector>

#include "files/ArchiveFormat.h"
#include "files/ArchiveWriter.h"
#include "files/DataArchive.h"
#include "playthrough/DemoRun.h"
#include "support/DemoPlayer.h"

namespace fs = std::filesystem;

namespace {

// Writes the archive again with `change` applied to each entry (false drops the entry).
void RewriteArchive(const fs::path& file,
                    const std::function<bool(const WString&, std::vector<std::uint8_t>&)>& change) {
    // Every kept entry is copied into memory first, because the archive is written back to the
    // path it is read from. The inner block ends the reader's life before WriteArchive starts on
    // that file.
    std::vector<ArchiveSource> sources;
    {
        auto archive = DataArchive::Open(u"copy", file);
        ASSERT_TRUE(archive);
        for (std::size_t i = 0; i < archive->entries().size(); ++i) {
            const FileBuffer buffer = archive->ReadEntry(i);
            // A copy the callback owns, since it may resize or replace the bytes while the buffer
            // stays const. The callback runs before the move below, so what is stored is the
            // changed content.
            std::vector<std::uint8_t> bytes(buffer.bytes().begin(), buffer.bytes().end());
            const WString name = archive->entries()[i].name;
            if (change(name, bytes))
                sources.push_back(ArchiveSource::FromBytes(name, std::move(bytes)));
        }
    }
    // WriteArchive answers with an error text, empty on success. A failed ASSERT leaves only this
    // function, so the caller still goes on, in a test already marked as failed.
    ASSERT_EQ(WriteArchive(file, sources), "");
}

// `keep` is the fraction left from the start of the file, rounded down to whole bytes: 0.6 of 1001
// bytes leaves 600, and 0.0001 of anything under 10000 bytes leaves an empty file.
void CutFile(const fs::path& file, double keep) {
    fs::resize_file(file, static_cast<std::uintmax_t>(double(fs::file_size(file)) * keep));
}

struct Damage {
    const char* what;
    // `data` is the folder handed to the game with --data, not the one holding the archives, so
    // the paths inside begin with "data/" once more.
    std::function<void(const fs::path& data)> apply;
    // Searched for as a substring of standard error, so a stable part of the line is enough.
    const char* trace;  // a line the verbose run must write
};

// The first case breaks the archive file itself. The others write the archive anew with one entry
// changed or dropped, so the fault lies in the content of a single file inside it. Entry names are
// compared exactly, with backslashes.
const std::vector<Damage> kDamages = {
    {"a truncated archive", [](const fs::path& data) { CutFile(data / "data/sound.dat", 0.6); },
     "ERROR - Archive"},
    {"a scene file cut in half",
     [](const fs::path& data) {
         RewriteArchive(data / "data/scenes.dat",
                        [](const WString& name, std::vector<std::uint8_t>& bytes) {
                            if (name == u"scenes\\node1_map.hm2") bytes.resize(bytes.size() / 2);
                            return true;
                        });
     },
     "Scene file scenes\\node1_map.hm2 ends before its end record"},
    {"a missing picture",
     [](const fs::path& data) {
         RewriteArchive(data / "data/scenes.dat",
                        [](const WString& name, std::vector<std::uint8_t>&) {
                            return name != u"scenes\\mainmenu\\play.png";
                        });
     },
     "Picture scenes\\mainmenu\\play.png not found"},
    {"a picture cut short",
     [](const fs::path& data) {
         RewriteArchive(data / "data/scenes.dat",
                        [](const WString& name, std::vector<std::uint8_t>& bytes) {
                            // Multiplying before dividing matters in integers: 900 bytes become
                            // 600, while 2 / 3 worked out first would give 0.
                            if (name == u"scenes\\mainmenu\\play.png")
                                bytes.resize(bytes.size() * 2 / 3);
                            return true;
                        });
     },
     "Picture scenes\\mainmenu\\play.png could not be decoded"},
    {"a sound that is not RIFF/WAVE",
     [](const fs::path& data) {
         RewriteArchive(
             data / "data/sounds.dat", [](const WString& name, std::vector<std::uint8_t>& bytes) {
                 // These 11 bytes are shorter than the 12 that open a RIFF/WAVE file and do not
                 // begin with its mark.
                 if (name == u"sounds\\click.wav")
                     bytes.assign({'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'});
                 return true;
             });
     },
     "Sound sounds\\click.wav is not a RIFF/WAVE file"},
};

// The cases run one after another, so they can share one folder name. Each must exit with 0, write
// its own trace line and end on the map.
TEST(DamagedDemoTest, StartsAndPlaysWhatItCanWithATrace) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.what);
        const fs::path folder = FreshTestFolder("damaged");
        GiveTheDemoAPlayer(folder);
        const fs::path data = folder / "game";
        fs::create_directories(data);
        // The damage goes to a copy because the built demo is shared with the other playthrough
        // tests.
        fs::copy(DemoDataFolder() / "data", data / "data", fs::copy_options::recursive);
        damage.apply(data);
        {
            // The block closes the stream, so the replay is complete on disk before the game opens
            // it. The last click at 4.6 s leaves 3.9 s of game clock for the map to come up before
            // the run stops at 8.5 s.
            std::ofstream replay(folder / "play.replay");
            replay << "3.5 move 400 300\n4.0 click 400 300\n4.6 click 400 282\n";
        }
        const GameRun run = RunGame(
            {"--data", data.string(), "--headless", "--verbose", "--fixed-dt", "0.05", "--seed",
             "7", "--seconds", "8.5", "--replay", "play.replay", "--dump-state", "end.json"},
            "damaged", folder);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find(damage.trace), std::string::npos) << run.err;
        const nlohmann::json end = ReadStateDump(folder / "end.json");
        // A missing or unreadable dump is no object, and SceneName would throw on it, so the test
        // must stop here.
        ASSERT_TRUE(end.is_object());
        EXPECT_EQ(SceneName(end), "node1_map.hm2") << "Play still leads to the map";
    }
}

}  // namespace

namespace {

// Damage as a player meets it: every archive cut, headers and directories broken, scene files
// inside an archive garbled, archives missing, empty or folders, the data folder gone, a
// damaged font. Each copy runs headless (under the sanitizers in the asan build) and must end in
// time without a sanitizer report: with the launch message when no game is left to start, else
// having played to the end of the run.
enum class Outcome { Plays, PlaysToTheMap, CannotStart };

struct PlayerDamage {
    // The default arguments let a table entry give just a name and a damage; it then expects
    // Outcome::Plays and has no message. Inside each initialiser's parentheses the name means the
    // parameter, not the member.
    PlayerDamage(std::string what, std::function<void(const fs::path&)> apply,
                 Outcome outcome = Outcome::Plays, std::string message = "")
        : what(std::move(what)),
          apply(std::move(apply)),
          outcome(outcome),
          message(std::move(message)) {}
    std::string what;
    std::function<void(const fs::path& game)> apply;
    Outcome outcome = Outcome::Plays;
    std::string message;  // what the player is told when the game cannot start
};

void Overwrite(const fs::path& file, std::size_t offset, const std::vector<std::uint8_t>& bytes) {
    // Opening for reading as well as writing keeps the existing content; a plain output stream
    // would empty the file. Only the bytes at the offset change, and the size stays as long as
    // they fit inside.
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>(offset));
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Changes bytes 0, `every`, 2 * `every` and so on, so `every` must not be 0. Each byte touched
// really changes: x * 31 + 7 equals x modulo 256 only if 30 * x + 7 is a multiple of 256, and that
// sum is odd. For example 10 becomes 317, stored as 61.
void GarbleEntry(const fs::path& archive, const WString& entry, std::size_t every) {
    RewriteArchive(archive, [&](const WString& name, std::vector<std::uint8_t>& bytes) {
        if (name == entry)
            for (std::size_t i = 0; i < bytes.size(); i += every)
                bytes[i] = std::uint8_t(bytes[i] * 31 + 7);
        return true;
    });
}

// Builds 40 cases: six for each of the five archives, then ten single ones. The lambdas in the
// archive loop capture by value because they run long after `file` and `keep` are gone.
std::vector<PlayerDamage> PlayerDamages() {
    using archive_format::kHeaderSize;
    using archive_format::kNameUnits;
    std::vector<PlayerDamage> damages;
    for (const char* archive : {"interface", "scenes", "sound", "sounds", "text"}) {
        const std::string file = std::string("data/") + archive + ".dat";
        for (const double keep : {0.0001, 0.5, 0.999})
            damages.push_back({file + " cut to " + std::to_string(keep),
                               [=](const fs::path& game) { CutFile(game / file, keep); }});
        damages.push_back({file + " with an absurd entry count", [=](const fs::path& game) {
                               // Taken low byte first, these four bytes are 0x7FFFFFFF, the
                               // largest signed 32-bit number.
                               Overwrite(game / file, 0, {0xFF, 0xFF, 0xFF, 0x7F});
                           }});
        damages.push_back(
            {file + " with its first entry beyond the end", [=](const fs::path& game) {
                 // A name takes kNameUnits units of two bytes, so this offset is just behind the
                 // first entry's name. Read as two 32-bit numbers, low byte first, the bytes are
                 // 0xFFFFFFF0 twice, and adding those in 32 bits wraps around.
                 Overwrite(game / file, kHeaderSize + 2 * kNameUnits,
                           {0xF0, 0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF});
             }});
        damages.push_back(
            {file + " with control characters in a name", [=](const fs::path& game) {
                 // Five two-byte characters: a newline, then escape and "[2J", which clears a
                 // terminal. The escape check at the end of the test below looks for this
                 // character in what the run printed.
                 Overwrite(game / file, kHeaderSize, {'\n', 0, 0x1B, 0, '[', 0, '2', 0, 'J', 0});
             }});
    }
    damages.push_back({"the main menu scene garbled", [](const fs::path& game) {
                           GarbleEntry(game / "data/scenes.dat", u"scenes\\mainmenu.hm2", 7);
                       }});
    damages.push_back({"the map scene garbled", [](const fs::path& game) {
                           GarbleEntry(game / "data/scenes.dat", u"scenes\\node1_map.hm2", 3);
                       }});
    damages.push_back({"the scenes archive missing",
                       [](const fs::path& game) { fs::remove(game / "data/scenes.dat"); }});
    damages.push_back({"the text archive empty",
                       [](const fs::path& game) { fs::resize_file(game / "data/text.dat", 0); }});
    damages.push_back({"the sound archive a folder", [](const fs::path& game) {
                           // The file has to go first, as no folder can be made under a name a
                           // file still holds.
                           fs::remove(game / "data/sound.dat");
                           fs::create_directories(game / "data/sound.dat");
                       }});
    // Nothing is lost here, only the case of the names changes, so the run has to reach the map.
    damages.push_back(
        {"upper-case archive names",
         [](const fs::path& game) {
             for (const char* archive : {"interface", "scenes", "sound", "sounds", "text"}) {
                 std::string upper = archive;
                 // toupper is undefined for negative values other than EOF, which a plain char may
                 // hold, hence the cast.
                 for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
                 fs::rename(game / "data" / (std::string(archive) + ".dat"),
                            game / "data" / (upper + ".DAT"));
             }
         },
         Outcome::PlaysToTheMap});
    damages.push_back(
        {"a font whose outlines are hundreds of ems across",
         [](const fs::path& game) {
             const fs::path font =
                 fs::path(KELDMOOR_SOURCE_DIR) / "tests/render/data/font-huge-outlines.ttf";
             std::ifstream in(font, std::ios::binary);
             const std::vector<std::uint8_t> huge{std::istreambuf_iterator<char>(in), {}};
             RewriteArchive(game / "data/interface.dat",
                            [&](const WString& name, std::vector<std::uint8_t>& bytes) {
                                // Replaces each entry whose name ends in .ttf, so it does not
                                // matter which font a scene draws with.
                                if (name.ends_with(u".ttf")) bytes = huge;
                                return true;
                            });
         },
         Outcome::PlaysToTheMap});
    damages.push_back({"no data folder",
                       [](const fs::path& game) { fs::remove_all(game / "data"); },
                       Outcome::CannotStart, "holds no data/*.dat archives"});
    damages.push_back({"the game folder missing",
                       [](const fs::path& game) { fs::remove_all(game); }, Outcome::CannotStart,
                       "does not exist"});
    damages.push_back({"the game folder a file",
                       [](const fs::path& game) {
                           // Only the game folder is replaced. The replay lies beside it, so it
                           // can still be written afterwards.
                           fs::remove_all(game);
                           std::ofstream(game) << "not a folder";
                       },
                       Outcome::CannotStart, "is not a folder"});
    return damages;
}

// The first sanitizer report in a run's standard error, or an empty text.
std::string SanitizerReport(const std::string& err) {
    for (const char* mark :
         {"AddressSanitizer", "LeakSanitizer", "runtime error:", "UndefinedBehaviorSanitizer"}) {
        // The marks are tried in list order, and the text returned starts at the mark found, with
        // at most 400 characters.
        const std::size_t at = err.find(mark);
        if (at != std::string::npos) return err.substr(at, 400);
    }
    return "";
}

constexpr int kRunBoundSeconds = 240;  // far beyond a healthy run, even under the sanitizers

// Runs on a thread of its own beside other copies, so the index keeps their folders apart. The
// time limit wraps the whole process and counts real seconds, unlike the 8.5 s of game clock.
GameRun RunDamagedCopy(const PlayerDamage& damage, int index) {
    const fs::path folder = FreshTestFolder("player-damage-" + std::to_string(index));
    GiveTheDemoAPlayer(folder);
    const fs::path game = folder / "game";
    fs::create_directories(game);
    fs::copy(DemoDataFolder() / "data", game / "data", fs::copy_options::recursive);
    damage.apply(game);
    std::ofstream(folder / "play.replay")
        << "3.5 move 400 300\n4.0 click 400 300\n4.6 click 400 282\n";
    return RunGame(
        {"--data", game.string(), "--headless", "--verbose", "--fixed-dt", "0.05", "--seed", "7",
         "--seconds", "8.5", "--replay", "play.replay", "--dump-state", "end.json"},
        "", folder, "timeout -s KILL " + std::to_string(kRunBoundSeconds));
}

TEST(DamagedDemoTest, EveryDamageAPlayerMeetsEndsCleanlyInTime) {
    const std::vector<PlayerDamage> damages = PlayerDamages();
    // A few copies at a time: each is a whole game process.
    constexpr std::size_t kAtOnce = 4;
    for (std::size_t first = 0; first < damages.size(); first += kAtOnce) {
        // The last batch may be smaller: 42 damages would end with one from 40 to 42.
        const std::size_t end = std::min(first + kAtOnce, damages.size());
        std::vector<std::future<GameRun>> batch;
        // std::cref avoids a copy of the damage, which is sound because `damages` outlives every
        // batch. The results are collected below on the test's own thread, where SCOPED_TRACE
        // names the damage in a failure.
        for (std::size_t i = first; i < end; ++i)
            batch.push_back(
                std::async(std::launch::async, RunDamagedCopy, std::cref(damages[i]), int(i)));
        for (std::size_t i = first; i < end; ++i) {
            const PlayerDamage& damage = damages[i];
            SCOPED_TRACE(damage.what);
            // Waits for this copy and rethrows what its thread threw. The batch counts from 0, so
            // damage 6 in the batch starting at 4 is batch[2].
            const GameRun run = batch[i - first].get();
            EXPECT_EQ(SanitizerReport(run.err), "");
            // A shell-style status for death by signal 9: timeout reports 137 when it had to send
            // KILL.
            EXPECT_NE(run.exitCode, 128 + 9) << "killed after " << kRunBoundSeconds << " s";
            // This `end` hides the batch limit only within the loop body; the loop condition still
            // uses the number.
            const nlohmann::json end = ReadStateDump(run.folder / "end.json");
            if (damage.outcome == Outcome::CannotStart) {
                EXPECT_EQ(run.exitCode, 1) << run.err;
                EXPECT_NE(run.err.find(damage.message), std::string::npos) << run.err;
                // A game that could not start has no final state to check.
                continue;
            }
            EXPECT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
            EXPECT_TRUE(end.is_object()) << "the run plays to its end and dumps its state";
            if (damage.outcome == Outcome::PlaysToTheMap) {
                EXPECT_EQ(SceneName(end), "node1_map.hm2");
            }
            EXPECT_EQ(run.err.find('\x1B'), std::string::npos)
                << "no raw escape reaches the terminal";
        }
    }
}

}  // namespace
