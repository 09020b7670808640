/*
 * Packs small script texts into a data archive in a fresh folder, has the event queue read them by
 * name, and compares the commands that end up queued. A test calls writeScripts before its first
 * read, because the fixture builds its archive manager before the archive exists. Nothing here
 * runs the queue, so each expectation is about reading and queuing alone.
 */
#include <gtest/gtest.h>

#include "platform/Trace.h"
#include "support/FilesFixture.h"
#include "support/ScriptTestSupport.h"

namespace {

using Commands = std::vector<std::string>;

// A data folder whose "text" archive holds the script files of a test.
class ScriptFiles : public ScriptFixture {
protected:
    ScriptFiles() : folder_(FreshTestFolder("script-files")), archives_(folder_) {}
    ~ScriptFiles() override {
        // The error_code overload reports failure without throwing, which matters inside a
        // destructor.
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }

    void writeScripts(const std::vector<std::pair<std::string, std::string>>& scripts) {
        std::vector<ArchiveSource> sources;
        for (const auto& [name, text] : scripts) {
            sources.push_back(ArchiveSource::FromBytes(
                Utf8ToUtf16("text\\scripts\\" + name + ".txt"), files_test::TextFile(text)));
        }
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(WriteArchive(folder_ / "data" / "text.dat", sources), "");
    }

    // Declared before archives_, because members are initialised in declaration order and
    // archives_ is built from this path.
    std::filesystem::path folder_;
    ArchiveManager archives_;
};

TEST_F(ScriptFiles, AFileIsReadAtOnceInPlaceOfItsElement) {
    writeScripts(
        {{"intro", "fade out, scene map\r\n\r\n   \nstoryBox Intro_1\nscript inner\nwait 1"},
         {"inner", "show x 2\n"}});
    std::vector<std::string> lines;
    // The sink holds a reference to the local vector, so it must be reset before the test returns.
    SetTraceSink([&](WStringView line) { lines.push_back(Utf16ToUtf8(line)); });
    queue.enqueueScript(u"show a, SCRIPT intro, show b", nullptr);
    SetTraceSink({});
    // Each line is one command: no commas, no conditions.
    EXPECT_EQ(Describe(queue), (Commands{"show|a", "fade|out,|scene|map", "storyBox|Intro_1",
                                         "show|x|2", "wait|1", "show|b"}));
    // Lines of script files are not traced.
    EXPECT_EQ(lines, (std::vector<std::string>{"add event: show a", "add event: SCRIPT intro",
                                               "add event: show b"}));
}

TEST_F(ScriptFiles, TheGuardAppliesToScriptElements) {
    writeScripts({{"s", "show x"}});
    // The missing tag closes the guard for the first "script s" and "(1)" reopens it, so the file
    // is read once.
    queue.enqueueScript(u"(tag missing), script s, (1), script s", nullptr);
    EXPECT_EQ(Describe(queue), (Commands{"show|x"}));
    queue.clearQueue();
    queue.loadScriptFile(u"s");
    EXPECT_EQ(Describe(queue), (Commands{"show|x"}));
}

TEST_F(ScriptFiles, AMissingFileQueuesNothing) {
    writeScripts({{"s", "show x"}});
    // Neither an unknown name nor a bare "script" stops the elements after it.
    queue.enqueueScript(u"script nothing_here, script, show y", nullptr);
    EXPECT_EQ(Describe(queue), (Commands{"show|y"}));
    g_archiveManager = nullptr;
    queue.clearQueue();
    queue.enqueueScript(u"script s", nullptr);
    EXPECT_TRUE(queue.commands().empty());
}

TEST_F(ScriptFiles, LongLinesAreCutTo255Characters) {
    // "show " takes 5 of the 255 characters, leaving 250 for the word; the " 2" falls past the cut
    // and does not become a line of its own.
    writeScripts({{"long", "show " + std::string(300, 'n') + " 2\nhide y"}});
    queue.loadScriptFile(u"long");
    EXPECT_EQ(Describe(queue), (Commands{"show|" + std::string(250, 'n'), "hide|y"}));
}

TEST_F(ScriptFiles, AFileThatIncludesItselfStopsAtDepthSixteen) {
    // "script LOOP" finds "loop", so letter case does not matter. Each level queues its tag before
    // the nested read and its "show after" once that returns, giving 16 of both.
    writeScripts({{"loop", "tag depth +1\nscript LOOP\nshow after"},
                  {"ping", "script pong\nshow ping"},
                  {"pong", "script ping\nshow pong"}});
    std::vector<std::string> lines;
    SetTraceSink([&](WStringView line) { lines.push_back(Utf16ToUtf8(line)); });
    queue.loadScriptFile(u"loop");
    SetTraceSink({});
    const Commands& all = Describe(queue);
    EXPECT_EQ(std::count(all.begin(), all.end(), "tag|depth|+1"), EventQueue::kMaxScriptFileDepth);
    EXPECT_EQ(std::count(all.begin(), all.end(), "show|after"), EventQueue::kMaxScriptFileDepth);
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{"script LOOP: script files nested deeper than 16, not read"}));

    queue.clearQueue();
    queue.loadScriptFile(u"ping");
    EXPECT_EQ(queue.commands().size(), static_cast<std::size_t>(EventQueue::kMaxScriptFileDepth));
}

TEST_F(ScriptFiles, FilesThatNameEachOtherManyTimesStayBounded) {
    // Each file reads the next one four times: unbounded, that would be 4^15 files.
    std::vector<std::pair<std::string, std::string>> scripts;
    // f0 to f15 are sixteen levels, which the depth limit still allows, so the bound of 256 has to
    // come from a separate limit on files read.
    for (int i = 0; i < 16; ++i) {
        const std::string next = "script f" + std::to_string(i + 1) + "\n";
        scripts.push_back({"f" + std::to_string(i), next + next + next + next + "show x"});
    }
    writeScripts(scripts);
    std::size_t traces = 0;
    SetTraceSink([&](WStringView) { ++traces; });
    queue.loadScriptFile(u"f0");
    SetTraceSink({});
    EXPECT_EQ(queue.commands().size(), 256u);  // one "show x" per file read
    EXPECT_GT(traces, 0u);
}

}  // namespace
