// Damaged copies of the demo still start and play what they can: the main menu comes up, Play
// still leads to the map, and --verbose traces what was wrong. Each case damages one file of a
// fresh copy of the data folder (without the logos, so the game starts at the main menu).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "files/ArchiveWriter.h"
#include "files/DataArchive.h"
#include "playthrough/DemoRun.h"

namespace fs = std::filesystem;

namespace {

// Writes the archive again with `change` applied to each entry (false drops the entry).
void RewriteArchive(const fs::path& file, const std::function<bool(const WString&, std::vector<std::uint8_t>&)>& change) {
    std::vector<ArchiveSource> sources;
    {
        auto archive = DataArchive::Open(u"copy", file);
        ASSERT_TRUE(archive);
        for (std::size_t i = 0; i < archive->entries().size(); ++i) {
            const FileBuffer buffer = archive->ReadEntry(i);
            std::vector<std::uint8_t> bytes(buffer.bytes().begin(), buffer.bytes().end());
            const WString name = archive->entries()[i].name;
            if (change(name, bytes)) sources.push_back(ArchiveSource::FromBytes(name, std::move(bytes)));
        }
    }
    ASSERT_EQ(WriteArchive(file, sources), "");
}

void CutFile(const fs::path& file, double keep) {
    fs::resize_file(file, static_cast<std::uintmax_t>(double(fs::file_size(file)) * keep));
}

struct Damage {
    const char* what;
    std::function<void(const fs::path& data)> apply;
    const char* trace;  // a line the verbose run must write
};

const std::vector<Damage> kDamages = {
    {"a truncated archive", [](const fs::path& data) { CutFile(data / "data/sound.dat", 0.6); }, "ERROR - Archive"},
    {"a scene file cut in half",
     [](const fs::path& data) {
         RewriteArchive(data / "data/scenes.dat", [](const WString& name, std::vector<std::uint8_t>& bytes) {
             if (name == u"scenes\\node1_map.hm2") bytes.resize(bytes.size() / 2);
             return true;
         });
     },
     "Scene file scenes\\node1_map.hm2 ends before its end record"},
    {"a missing picture",
     [](const fs::path& data) {
         RewriteArchive(data / "data/scenes.dat", [](const WString& name, std::vector<std::uint8_t>&) {
             return name != u"scenes\\mainmenu\\play.png";
         });
     },
     "Picture scenes\\mainmenu\\play.png not found"},
    {"a sound that is not RIFF/WAVE",
     [](const fs::path& data) {
         RewriteArchive(data / "data/sounds.dat", [](const WString& name, std::vector<std::uint8_t>& bytes) {
             if (name == u"sounds\\click.wav") bytes.assign({'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'});
             return true;
         });
     },
     "Sound sounds\\click.wav is not a RIFF/WAVE file"},
};

TEST(DamagedDemoTest, StartsAndPlaysWhatItCanWithATrace) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.what);
        const fs::path folder = FreshTestFolder("damaged");
        const fs::path data = folder / "game";
        fs::create_directories(data);
        fs::copy(DemoDataFolder() / "data", data / "data", fs::copy_options::recursive);
        damage.apply(data);
        {
            std::ofstream replay(folder / "play.replay");
            replay << "3.5 move 400 330\n4.0 click 400 330\n";
        }
        const GameRun run = RunGame({"--data", data.string(), "--headless", "--verbose", "--fixed-dt", "0.05", "--seed",
                                     "7", "--seconds", "8.5", "--replay", "play.replay", "--dump-state", "end.json"},
                                    "damaged", folder);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find(damage.trace), std::string::npos) << run.err;
        const nlohmann::json end = ReadStateDump(folder / "end.json");
        ASSERT_TRUE(end.is_object());
        EXPECT_EQ(SceneName(end), "node1_map.hm2") << "Play still leads to the map";
    }
}

}  // namespace
