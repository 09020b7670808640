// scenec: compile and decompile, the byte-identical round trip, and the strict checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Scenec.h"
#include "files/BinaryFields.h"
#include "platform/AtomicFile.h"
#include "scene/KindTag.h"
#include "support/FreshFolder.h"

namespace fs = std::filesystem;

namespace {

class ScenecTest : public ::testing::Test {
protected:
    // Each test starts from a folder made anew and removes it at the end, so a check that an
    // output file does not exist cannot be misled by an earlier test.
    void SetUp() override { folder = FreshTestFolder("scenec"); }
    void TearDown() override { fs::remove_all(folder); }

    // Returns the exit code. The error text is cleared before the run, so errors holds the
    // messages of the last run alone, while standard output is dropped.
    int Run(std::vector<std::string> args) {
        std::ostringstream out;
        errors.str("");
        return RunScenec(args, out, errors);
    }
    fs::path Write(const std::string& name, std::string_view bytes) {
        EXPECT_TRUE(WriteFileAtomically(folder / name, bytes));
        return folder / name;
    }
    std::string Read(const fs::path& path) {
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(path, bytes));
        return bytes;
    }
    // Gives a path in the test's folder as text. The file need not exist, so it serves for outputs
    // and for missing inputs too.
    std::string P(const std::string& name) { return (folder / name).string(); }

    fs::path folder;
    std::ostringstream errors;
};

// One object of each of the five kinds, with values that are easily lost on the way: 0.1, which
// has no exact binary form, a negative zero, and NaN, which JSON can carry only as text. The
// damage test uses it as its sound file as well.
constexpr const char* kEveryKind = R"({
  "name": "hall.hm2", "screenType": "level hall", "outdoor": 1,
  "sceneEvents": [{"condition": "!tag hall_seen", "text": "tag hall_seen 1"}],
  "music": [{"text": "sound\\music\\hall.mp3"}, {"condition": "tag night", "text": "sound\\owl.wav"}],
  "objects": [
    {"kind": "2DOB", "name": "scenes\\hall\\back.jpg", "position": {"z": -10}, "scrollDirection": 1,
     "scale": {"x": 0.1, "y": -0.0}, "rotation": {"roll": 0.25}, "hitPolygon": [[0, 0], [10, 0], [0, 10]],
     "events": [{"condition": "use key", "text": "scene cellar"}], "diffuse": {"r": "nan"}},
    {"kind": "2DAN", "name": "scenes\\hall\\fire01.png"},
    {"kind": "ITEM", "name": "scenes\\hall\\key.png", "defaultDescription": "Key"},
    {"kind": "SPOT", "hitRect": {"left": 1, "top": 2, "right": 30, "bottom": 40}, "defaultEvent": "scene cellar"},
    {"kind": "PART", "name": "elements\\spark.png", "position": {"x": 400, "y": 300}}
  ]
})";

// The two binary files are compared, not the two JSON texts, which may differ in layout and in the
// defaults they spell out. The way is hall.json to hall.hm2, to back.json, to again.hm2.
TEST_F(ScenecTest, DecompilingAndCompilingAgainGivesTheSameBytes) {
    const fs::path source = Write("hall.json", kEveryKind);
    ASSERT_EQ(Run({"compile", source.string(), P("hall.hm2")}), 0) << errors.str();
    ASSERT_EQ(Run({"decompile", P("hall.hm2"), P("back.json")}), 0) << errors.str();
    ASSERT_EQ(Run({"compile", P("back.json"), P("again.hm2")}), 0) << errors.str();
    EXPECT_EQ(Read(P("again.hm2")), Read(P("hall.hm2")));

    // Defaults are left out, values keep their shortest form.
    const auto json = nlohmann::ordered_json::parse(Read(P("back.json")));
    const auto& back = json["objects"][0];
    EXPECT_EQ(back["kind"], "2DOB");
    EXPECT_EQ(back["scale"]["x"].dump(), "0.1");
    EXPECT_FALSE(back.contains("useAlpha"));
    EXPECT_EQ(back["diffuse"]["r"], "nan");
    EXPECT_EQ(json["objects"].size(), 5u);
    EXPECT_EQ(json["music"].size(), 2u);
}

// One bad source can give several messages: the one with defaultCursr and hitrect reports both in
// a single run. Syntax errors are placed by line and column counted from 1, so a text cut off
// after its 13 characters is reported at column 14.
TEST_F(ScenecTest, CompileRejectsWhatTheGameCouldNotRead) {
    // Each line of standard error is "scenec: FILE: WHERE: WHAT"; {s} is the source's path.
    struct Case {
        const char* json;
        const char* messages;
    } cases[] = {
        {R"({"objects": [{"kind": "BINK"}]})",
         "scenec: {s}: objects[0].kind: \"BINK\" is not a kind of object; one of \"2DOB\", "
         "\"2DAN\", \"ITEM\", \"SPOT\", \"PART\"\n"},
        {R"({"objects": [{"name": "x"}]})",
         "scenec: {s}: objects[0]: an object needs a kind, one of \"2DOB\", \"2DAN\", \"ITEM\", "
         "\"SPOT\", \"PART\"\n"},
        {R"({"objects": [{"kind": "2DOB", "colour": 1}]})",
         "scenec: {s}: objects[0].colour: not a field of this kind of object\n"},
        {R"({"objects": [{"kind": "SPOT", "defaultCursr": 11, "hitrect": {"left": 1}}]})",
         "scenec: {s}: objects[0].defaultCursr: not a field of this kind of object (did you mean "
         "\"defaultCursor\"?)\n"
         "scenec: {s}: objects[0].hitrect.left: not a field of this kind of object (did you mean "
         "\"hitRect.left\"?)\n"},
        {R"({"objects": [{"kind": "2DOB", "position": {"w": 1}}]})",
         "scenec: {s}: objects[0].position.w: not a field of this kind of object (did you mean "
         "\"position.x\"?)\n"},
        {R"({"objects": [{"kind": "2DOB", "position": 3}]})",
         "scenec: {s}: objects[0].position: not an object\n"},
        {R"({"objects": [{"kind": "2DOB", "defaultCursor": 40000}]})",
         "scenec: {s}: objects[0].defaultCursor: 40000 is out of range: -32768 to 32767\n"},
        {R"({"objects": [{"kind": "2DOB", "reserved1": -1}]})",
         "scenec: {s}: objects[0].reserved1: -1 is out of range: 0 to 4294967295\n"},
        {R"({"objects": [{"kind": "SPOT", "defaultCursor": 1.5}]})",
         "scenec: {s}: objects[0].defaultCursor: 1.5 is not a whole number\n"},
        {R"({"objects": [{"kind": "2DOB", "locked": 1}]})",
         "scenec: {s}: objects[0].locked: 1 is not true or false\n"},
        {R"({"objects": [{"kind": "2DOB", "power": "much"}]})",
         "scenec: {s}: objects[0].power: \"much\" is not a 32-bit number, \"nan\", \"inf\" or "
         "\"-inf\"\n"},
        {R"({"objects": [{"kind": "2DOB", "hitPolygon": [[0, 0], [1]]}]})",
         "scenec: {s}: objects[0].hitPolygon: not a list of [x, y] whole numbers\n"},
        {R"({"objects": [{"kind": "2DOB", "events": [{"condition": "x", "txt": "y"}]}]})",
         "scenec: {s}: objects[0].events[0].txt: not a member of an entry; its members are "
         "condition, text\n"},
        {R"({"screenType": "a screen type line that is much too long"})",
         "scenec: {s}: screenType: not a text of at most 31 units\n"},
        {R"({"outdoor": 70000})",
         "scenec: {s}: outdoor: 70000 is not a whole number from 0 to 65535\n"},
        {R"({"title": "x"})",
         "scenec: {s}: title: not a member of a scene; its members are name, screenType, "
         "showInterface, outdoor, simulateNight, neverNight, sceneEvents, music, objects\n"},
        {R"({"screentype": "map"})",
         "scenec: {s}: screentype: not a member of a scene (did you mean \"screenType\"?); its "
         "members are name, screenType, showInterface, outdoor, simulateNight, neverNight, "
         "sceneEvents, music, objects\n"},
        {R"({"music": [{"path": "x"}]})",
         "scenec: {s}: music[0].path: not a member of an entry; its members are condition, text\n"},
        {R"({"music": "x"})", "scenec: {s}: music: not a list of {\"condition\", \"text\"}\n"},
        {R"({"objects": {}})", "scenec: {s}: objects: not a list\n"},
        {R"([1, 2])", "scenec: {s}: the scene is not a JSON object\n"},
        {R"({"objects": [)",
         "scenec: {s}: line 1, column 14: unexpected end of input; expected '[', '{', or a "
         "literal\n"},
        {"{\n  \"name\": \"hall.hm2\",\n  \"objects\": [\n    {\"kind\": \"SPOT\"}\n    {\"kind\": "
         "\"2DOB\"}\n  ]\n}\n",
         "scenec: {s}: line 5, column 5: unexpected '{'; expected ']'\n"},
    };
    // The messages are compared whole, so a change of wording in the compiler must be made in the
    // table as well. In each case the exit code is 1 and no output file may be left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const fs::path source = Write("bad.json", c.json);
        EXPECT_EQ(Run({"compile", source.string(), P("bad.hm2")}), 1);
        std::string expected = c.messages;
        // The path is known only at run time, so it is put in here. A message of two lines names
        // the file twice, hence the loop.
        for (auto at = expected.find("{s}"); at != std::string::npos; at = expected.find("{s}"))
            expected.replace(at, 3, source.string());
        EXPECT_EQ(errors.str(), expected);
        EXPECT_FALSE(fs::exists(P("bad.hm2")));
    }
}

TEST_F(ScenecTest, CompileRefusesMoreObjectsThanASceneHolds) {
    std::string json = R"({"objects": [)";
    // Makes 1001 objects, one past the limit, with a comma before each but the first.
    for (int i = 0; i < 1001; ++i) json += std::string(i ? "," : "") + R"({"kind": "SPOT"})";
    json += "]}";
    const fs::path source = Write("many.json", json);
    EXPECT_EQ(Run({"compile", source.string(), P("many.hm2")}), 1);
    EXPECT_NE(errors.str().find("at most 1000"), std::string::npos) << errors.str();
}

// The three damaged files are an unknown record, a missing end and too many records. In each case
// the message must give the byte offset where reading went wrong.
TEST_F(ScenecTest, DecompileReportsDamageWithItsOffset) {
    const fs::path source = Write("hall.json", kEveryKind);
    ASSERT_EQ(Run({"compile", source.string(), P("hall.hm2")}), 0) << errors.str();
    const std::string good = Read(P("hall.hm2"));
    // The end mark is a tag of four bytes, so this is the offset just after the last object, where
    // the reader expects the next tag.
    const std::size_t objectsEnd = good.size() - 4;  // where 'DONE' begins

    // Tags are stored with their lowest byte first, so the letters stand in reverse: the bytes
    // KNUJ are reported as 'JUNK'. They go in exactly where a tag is due, which keeps the objects
    // before them readable.
    std::string unknown = good.substr(0, objectsEnd) + "KNUJ" + good.substr(objectsEnd);
    // The cut falls between records, so the objects are whole and the missing end mark is the one
    // thing to report.
    std::string cut = good.substr(0, objectsEnd);
    std::string many;
    {
        ByteWriter out;
        // The loop includes 1000 and so writes 1001 records. Each takes 6 bytes, 4 for the tag and
        // 2 for the number after it, so the first one too many begins at byte 1000 * 6 = 6000, the
        // offset in the expected message.
        for (int i = 0; i <= 1000; ++i) {
            out.WriteU32(kTagHotspot);
            out.WriteU16(0);
        }
        out.WriteU32(kRecordDone);
        many.assign(out.bytes().begin(), out.bytes().end());
    }
    struct Case {
        std::string bytes;
        std::string message;
    } cases[] = {
        {unknown, "at byte " + std::to_string(objectsEnd) + ": unknown tag 'JUNK'"},
        {cut, "at byte " + std::to_string(objectsEnd) + ": the data ends before 'DONE'"},
        {many, "at byte 6000: a 'SPOT' record past the limit of 1000 objects"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const fs::path damaged = Write("damaged.hm2", c.bytes);
        EXPECT_EQ(Run({"decompile", damaged.string(), P("out.json")}), 1);
        // Only a part of the message is looked for, as the table leaves out the program's name and
        // the path before it.
        EXPECT_NE(errors.str().find(c.message), std::string::npos) << errors.str();
        EXPECT_FALSE(fs::exists(P("out.json")));
    }
}

TEST_F(ScenecTest, BytesThatAreNotASceneStopAfterTheFirstFewProblems) {
    std::string garbage;
    // The formula gives the same bytes on each run. The first four are 7, 158, 309 - 256 = 53 and
    // 460 - 256 = 204, in hexadecimal 07 9e 35 cc, which the message below quotes.
    for (int i = 0; i < 400; ++i) garbage += static_cast<char>((i * 151 + 7) & 0xFF);
    const fs::path damaged = Write("garbage.hm2", garbage);
    EXPECT_EQ(Run({"decompile", damaged.string(), P("out.json")}), 1);
    const std::string report = errors.str();
    // 400 bytes of nonsense could give a long list of problems. The report is held to six lines,
    // one of which says that more were left out.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 6) << report;
    EXPECT_NE(report.find("scenec: " + damaged.string() +
                          ": at byte 0: unknown tag of bytes 07 9e "
                          "35 cc; the rest of the file cannot be read in step\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find(" more not shown: these bytes do not read as a scene file\n"),
              std::string::npos)
        << report;
    EXPECT_FALSE(fs::exists(P("out.json")));
}

TEST_F(ScenecTest, TheCommandLine) {
    struct Case {
        std::vector<std::string> args;
        // 0 stands for success, 1 for a file that could not be worked on, and 2 for a command line
        // that was not understood. The usage text goes to standard output when asked for and to
        // standard error after a mistake.
        int exitCode;
        std::string out, err;  // parts of standard output and standard error
    } cases[] = {
        {{"--help"}, 0, "usage: scenec compile SCENE.json OUT.hm2", ""},
        {{"--version"}, 0, "scenec ", ""},
        {{}, 2, "", "usage: scenec"},
        {{"build", "a", "b"}, 2, "", "usage: scenec"},
        {{"compile", P("missing.json"), P("x.hm2")},
         1,
         "",
         "scenec: " + P("missing.json") + ": cannot read the file\n"},
        {{"decompile", P("missing.hm2"), P("x.json")},
         1,
         "",
         "scenec: " + P("missing.hm2") + ": cannot read the file\n"},
    };
    for (const Case& c : cases) {
        // One case has no arguments at all, so args[0] may be read only after the check.
        SCOPED_TRACE(c.args.empty() ? "" : c.args[0]);
        // RunScenec is called directly because the helper Run throws standard output away, and
        // here it is checked. The error text must therefore be cleared by hand.
        std::ostringstream out;
        errors.str("");
        EXPECT_EQ(RunScenec(c.args, out, errors), c.exitCode);
        EXPECT_NE(out.str().find(c.out), std::string::npos) << out.str();
        EXPECT_NE(errors.str().find(c.err), std::string::npos) << errors.str();
    }
}

}  // namespace
