/*
 * Drives the keldpack command line in-process through RunKeldpack and judges it by its return
 * code, its two output streams and the files it leaves on disk. Tests lay out a source tree or a
 * hand-made damaged archive under root_, start a command with Run, then look at out_, err_ or the
 * folder. The code is 0 for success, 1 for refused or damaged input and 2 for a wrong command
 * line. Run empties both streams before it starts, so text from one command has to be checked or
 * copied before the next.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "Keldpack.h"
#include "files/InterfaceTexts.h"
#include "files/LooseFiles.h"
#include "support/FilesFixture.h"

namespace files_test {
namespace {

namespace fs = std::filesystem;

class KeldpackTest : public ::testing::Test {
protected:
    void SetUp() override { root_ = FreshTestFolder("keldpack"); }
    // The error_code overload keeps a failed removal from throwing out of the teardown.
    void TearDown() override {
        std::error_code error;
        fs::remove_all(root_, error);
    }

    // The arguments begin at the command word, with no program name before it.
    int Run(std::vector<std::string> args) {
        out_.str({});
        err_.str({});
        return RunKeldpack(args, out_, err_);
    }
    // The first folder in relative picks the archive: text/interface.txt goes into
    // out/data/text.dat and is listed there as text\interface.txt.
    void Source(const std::string& relative, std::string_view bytes) {
        WriteRawFile(root_ / "src" / relative, Bytes(bytes));
    }
    // A failed read gives a marker text instead of stopping the test, so the comparison at the
    // caller prints it.
    std::string Contents(const fs::path& file) {
        const FileBuffer buffer = ReadDiskFile(file);
        return buffer ? std::string(reinterpret_cast<const char*>(buffer.data()), buffer.size())
                      : "<missing>";
    }
    std::string Archive(const std::string& folder) {
        return (root_ / "out" / "data" / (folder + ".dat")).string();
    }

    fs::path root_;
    std::ostringstream out_, err_;
};

TEST_F(KeldpackTest, PackedContentComesBackThroughListExtractAndTheEngine) {
    // UTF-8 with CRLF line ends. The bytes C3 B6 are one letter and must reach the engine as the
    // single unit 00F6. The last row leaves out the override column, and its text must still be
    // found.
    const std::string interface =
        "key\ttext\toverride\r\ntitle\tKeldm\xC3\xB6or\t0\r\nerror1\tFehler\r\n";
    std::string binary;
    // 37 is odd, so the low byte runs through all 256 values before it repeats. Zeros, line ends
    // and bytes that are not UTF-8 all occur, and a text conversion applied to this file by
    // mistake would change it.
    for (int i = 0; i < 3000; ++i) binary += static_cast<char>((i * 37) & 0xFF);
    Source("text/interface.txt", interface);
    Source("text/scripts/intro.txt", "fade in, wait 1.5\n");
    Source("sound/music/theme.mp3", binary);
    Source("sounds/fade.wav", "RIFF");
    // Dropping seven bytes makes the font start at 3 (7 * 37 = 259, low byte 3), so mixing it up
    // with the theme would show.
    Source("interface/fonts/Sans.ttf", binary.substr(7));
    ASSERT_EQ(Run({"pack", (root_ / "src").string(), (root_ / "out").string()}), 0) << err_.str();

    ASSERT_EQ(Run({"list", Archive("text")}), 0);
    const std::string listing = out_.str();
    EXPECT_NE(listing.find("text\\interface.txt\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("text\\scripts\\intro.txt\n"), std::string::npos) << listing;
    // The stored names start with their folder, so four archives can be extracted into one target
    // without colliding. With --text the result must equal the UTF-8 source; without it the stored
    // bytes come out.
    for (const char* folder : {"text", "sound", "sounds", "interface"}) {
        EXPECT_EQ(Run({"verify", Archive(folder)}), 0) << err_.str();
        EXPECT_EQ(Run({"extract", "--text", Archive(folder), (root_ / "back").string()}), 0)
            << err_.str();
        EXPECT_EQ(Run({"extract", Archive(folder), (root_ / "raw").string()}), 0) << err_.str();
    }
    for (const char* file :
         {"text/interface.txt", "text/scripts/intro.txt", "sound/music/theme.mp3",
          "sounds/fade.wav", "interface/fonts/Sans.ttf"})
        EXPECT_EQ(Contents(root_ / "back" / file), Contents(root_ / "src" / file)) << file;
    // The archive holds this text in another encoding than the source, so the raw extract is
    // compared with the converted bytes and not with the file in src.
    const std::vector<std::uint8_t> utf16 = TextFile(interface);
    EXPECT_EQ(Contents(root_ / "raw" / "text" / "interface.txt"),
              std::string(utf16.begin(), utf16.end()));

    // The same archives are now read by the engine's own code. The manager is given the folder
    // above data, the same one that pack was given as its output.
    ArchiveManager manager(root_ / "out");
    const FileBuffer theme = manager.ReadFile(u"sound\\music\\theme.mp3");
    ASSERT_TRUE(theme);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(theme.data()), theme.size()), binary);
    EXPECT_TRUE(manager.ContainsFile(u"sounds\\fade.wav"));
    EXPECT_EQ(ReadWindowTitle().view(), u"Keldm\u00f6or");
    EXPECT_EQ(ReadErrorBoxTexts(u"error1", u"error2").caption.view(), u"Fehler");
}

TEST_F(KeldpackTest, PackRefusesWhatTheGameCannotReadAndWritesNothing) {
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* named;  // the file the message must name
    } cases[] = {
        {"long name",
         [&] { Source("text/" + std::string(200, 'a') + "/" + std::string(60, 'b'), "x"); },
         "bbbbbbbbbb"},
        {"bad UTF-8", [&] { Source("text/broken.txt", "caf\xE9\n"); }, "broken.txt"},
        {"folder name", [&] { Source("my.folder/a.png", "x"); }, "my.folder"},
        {"over 4 GiB",
         [&] {
             // 0x100000000 is 4294967296 bytes, one more than an unsigned 32-bit number can hold.
             Source("sound/huge.wav", "");
             fs::resize_file(root_ / "src" / "sound" / "huge.wav", 0x100000000ull);  // sparse
         },
         "huge.wav"},
    };
    for (const Case& c : cases) {
        fs::remove_all(root_ / "src");
        // Output left by an earlier case would make the check for a missing data folder fail for
        // the wrong reason.
        fs::remove_all(root_ / "out");
        Source("a-first/ok.png", "fine");  // a good folder before the bad one is not written either
        c.make();
        EXPECT_EQ(Run({"pack", (root_ / "src").string(), (root_ / "out").string()}), 1) << c.what;
        EXPECT_NE(err_.str().find(c.named), std::string::npos) << c.what << ": " << err_.str();
        EXPECT_FALSE(fs::exists(root_ / "out" / "data")) << c.what;
    }
}

TEST_F(KeldpackTest, TheWriterRefusesMoreEntriesThanTheDirectoryIndexReaches) {
    // Starts exactly at the limit, which must still pass; one more source then makes 32768. The
    // names are numbered to be distinct, so only the count changes between the two checks.
    std::vector<ArchiveSource> sources(archive_format::kMaxEntries);
    for (std::size_t i = 0; i < sources.size(); ++i)
        sources[i].name = u"x\\" + Utf8ToUtf16(std::to_string(i));
    EXPECT_EQ(CheckArchiveSources(sources), "");
    sources.push_back(ArchiveSource::FromBytes(u"x\\last", {}));
    EXPECT_NE(CheckArchiveSources(sources).find("more than 32767"), std::string::npos);
    // An empty string means success here, so any text is a refusal. The refusal must also leave no
    // file behind.
    EXPECT_NE(WriteArchive(root_ / "x.dat", sources), "");
    EXPECT_FALSE(fs::exists(root_ / "x.dat"));
}

TEST_F(KeldpackTest, VerifyReportsEveryDamagedEntryAndDuplicate) {
    // The data begins behind the header and the four entries really written, although the header
    // will claim nine.
    const std::uint32_t data = archive_format::kHeaderSize + 4 * archive_format::kEntrySize;
    // Only two data bytes follow the directory. Entry 0 fits them exactly, entry 1 asks for three
    // and so runs one byte past the end, entry 2 has a name without a terminator, and entry 3
    // repeats the name of entry 0 in capitals, which counts as the same name.
    WriteRawFile(root_ / "bad.dat", RawArchive(9,
                                               {{u"x\\good", data, 2},
                                                {u"x\\past", data, 3},
                                                {u"x\\open", data, 0, false},
                                                {u"X\\GOOD", data, 1}},
                                               Bytes("ok")));
    EXPECT_EQ(Run({"verify", (root_ / "bad.dat").string()}), 1);
    // Copied because the list command below empties err_.
    const std::string report = err_.str();
    for (const char* expected :
         {"lists 9 entries, the file holds 4", "entry 1 \"x\\past\": data at",
          "entry 2 \"x\\openxxx", "no terminator", "entry 3 \"X\\GOOD\": the same name as entry 0"})
        EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;

    // Listing is more lenient than verifying: the same damaged archive is still listed with 0,
    // including the entry whose data runs past the end.
    EXPECT_EQ(Run({"list", (root_ / "bad.dat").string()}), 0);
    EXPECT_NE(out_.str().find("x\\past"), std::string::npos);
    EXPECT_EQ(Run({"verify", (root_ / "missing.dat").string()}), 1);
}

TEST_F(KeldpackTest, ExtractWritesOnlyInsideTheTargetAndOnlyWhatTheGameReads) {
    const std::uint32_t data = archive_format::kHeaderSize + 6 * archive_format::kEntrySize;
    // Only x\ok.png may be written. The others climb out of the target, start at the root, hold an
    // empty path part, repeat an earlier name in other case, or claim nine bytes where two exist.
    WriteRawFile(root_ / "a.dat", RawArchive(6,
                                             {{u"x\\ok.png", data, 2},
                                              {u"..\\escape", data, 2},
                                              {u"\\absolute", data, 2},
                                              {u"x\\\\double", data, 2},
                                              {u"X\\OK.PNG", data, 1},
                                              {u"x\\gone", data, 9}},
                                             Bytes("ok")));
    // The result is 1 because entries were refused, yet the good entry is still extracted.
    EXPECT_EQ(Run({"extract", (root_ / "a.dat").string(), (root_ / "t" / "in").string()}), 1);
    EXPECT_EQ(Contents(root_ / "t" / "in" / "x" / "ok.png"), "ok");
    std::size_t files = 0;
    // The walk starts at t, one level above the target, so a file that ..\escape put beside in
    // would be counted too.
    for (const auto& entry : fs::recursive_directory_iterator(root_ / "t"))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u);
    EXPECT_NE(err_.str().find("..\\escape"), std::string::npos) << err_.str();
}

TEST_F(KeldpackTest, RefusalsSayWhatIsWrongAndExitWithOne) {
    // Each line of standard error is "keldpack: FILE: WHERE: WHAT"; {r} is the test's folder.
    const std::string text = "hello, not an archive at all";
    // Built byte by byte with numbers in little-endian order, so the first byte of a zeroed header
    // sets the entry count.
    std::string farOut(archive_format::kHeaderSize, '\0');
    farOut[0] = 2;  // two entries, both pointing past the end
    for (int i = 0; i < 2; ++i) {
        std::string entry(archive_format::kEntrySize, '\0');
        // The zero after the x completes one 16-bit unit, and the next zero unit ends the name.
        entry[0] = 'x';
        // The name takes 2 * kNameUnits bytes and the 32-bit offset follows it, so + 3 is the
        // offset's highest byte and + 4 the lowest byte of the size.
        entry[2 * archive_format::kNameUnits + 3] = '\x7f';  // offset 0x7f000000
        entry[2 * archive_format::kNameUnits + 4] = 1;
        farOut += entry;
    }
    // The messages are the whole of standard error, compared exactly. In the long.dat case the
    // text is doubled to 56 bytes to get past the 32-byte header check; its first four bytes,
    // "hell", then read as the count 0x6C6C6568, which is 1819043176.
    struct Case {
        std::function<void()> make;
        std::vector<std::string> args;
        const char* messages;
    } cases[] = {
        {[] {}, {"pack", "{r}/none", "{r}/out"}, "keldpack: {r}/none: no such folder\n"},
        {[&] { WriteRawFile(root_ / "plain", Bytes("x")); },
         {"pack", "{r}/plain", "{r}/out"},
         "keldpack: {r}/plain: not a folder\n"},
        {[&] { fs::create_directories(root_ / "empty"); },
         {"pack", "{r}/empty", "{r}/out"},
         "keldpack: {r}/empty: nothing to pack: no folder in it holds a file (each folder "
         "becomes data/<folder>.dat)\n"},
        {[&] {
             // Gives two messages: the loose file is skipped with a warning, and then nothing is
             // left to pack, because nested folders without a file do not count.
             Source("loose.txt", "x");
             fs::create_directories(root_ / "src" / "text" / "scripts");
         },
         {"pack", "{r}/src", "{r}/out"},
         "keldpack: {r}/src/loose.txt: skipping it, only folders become archives\n"
         "keldpack: {r}/src: nothing to pack: no folder in it holds a file (each folder "
         "becomes data/<folder>.dat)\n"},
        {[&] { WriteRawFile(root_ / "text.dat", Bytes(text)); },
         {"list", "{r}/text.dat"},
         "keldpack: {r}/text.dat: not an archive: 28 bytes, shorter than the 32-byte header\n"},
        {[&] { WriteRawFile(root_ / "long.dat", Bytes(text + text)); },
         {"list", "{r}/long.dat"},
         "keldpack: {r}/long.dat: not an archive: its header counts 1819043176 entries; an "
         "archive holds at most 32767\n"},
        {[&] {
             // Exactly one header and nothing behind it, so the claimed three entries have no room
             // at all.
             std::string header(archive_format::kHeaderSize, '\0');
             header[0] = 3;
             WriteRawFile(root_ / "short.dat", Bytes(header));
         },
         {"list", "{r}/short.dat"},
         "keldpack: {r}/short.dat: not an archive: its header counts 3 entries and the file "
         "holds none\n"},
        {[&] { WriteRawFile(root_ / "far.dat", Bytes(farOut)); },
         {"list", "{r}/far.dat"},
         "keldpack: {r}/far.dat: not an archive: none of its 2 entries has its data inside the "
         "file\n"},
        {[&] { WriteRawFile(root_ / "far.dat", Bytes(farOut)); },
         {"extract", "{r}/far.dat", "{r}/back"},
         "keldpack: {r}/far.dat: not an archive: none of its 2 entries has its data inside the "
         "file\n"},
        {[&] { fs::create_directories(root_ / "folder.dat"); },
         {"list", "{r}/folder.dat"},
         "keldpack: {r}/folder.dat: a folder, not an archive\n"},
        {[] {}, {"list", "{r}/missing.dat"}, "keldpack: {r}/missing.dat: cannot open it\n"},
        {[] {},
         {"extract", "{r}/missing.dat", "{r}/back"},
         "keldpack: {r}/missing.dat: cannot open it\n"},
    };
    // Not const, because the arguments are expanded in place.
    for (Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        // Several cases reuse names such as far.dat and back, so each starts from an empty folder.
        fs::remove_all(root_);
        fs::create_directories(root_);
        c.make();
        const auto expand = [&](std::string text) {
            // Searches again after each replacement, since one message can name the folder on two
            // lines.
            for (auto at = text.find("{r}"); at != std::string::npos; at = text.find("{r}"))
                text.replace(at, 3, root_.string());
            return text;
        };
        for (std::string& arg : c.args) arg = expand(arg);
        const std::string expected = expand(c.messages);
        EXPECT_EQ(Run(c.args), 1);
        EXPECT_EQ(err_.str(), expected);
        EXPECT_FALSE(fs::exists(root_ / "out")) << "pack wrote nothing";
        EXPECT_FALSE(fs::exists(root_ / "back")) << "extract wrote nothing";
    }
}

TEST_F(KeldpackTest, HelpAndVersion) {
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(out_.str().find("usage: keldpack pack SRC OUT"), std::string::npos);
    EXPECT_EQ(Run({"--version"}), 0);
    EXPECT_EQ(out_.str().rfind("keldpack ", 0), 0u) << out_.str();
    // Covers the --version run only, because Run emptied the stream before it.
    EXPECT_EQ(err_.str(), "");
}

// No command, a missing operand, an unknown command, and an option the command does not take.
// These return 2, which tells them apart from the 1 for bad input.
TEST_F(KeldpackTest, AWrongCommandLineShowsTheUsage) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                                 {"pack", "one"},
                                                 {"list"},
                                                 {"frobnicate", "x"},
                                                 {"verify", "--text", "x"}}) {
        EXPECT_EQ(Run(args), 2);
        EXPECT_NE(err_.str().find("usage: keldpack"), std::string::npos);
    }
}

}  // namespace
}  // namespace files_test
