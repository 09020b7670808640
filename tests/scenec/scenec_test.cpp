// scenec: compile and decompile, the byte-identical round trip, and the strict checks.
#include "Scenec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "files/BinaryFields.h"
#include "platform/AtomicFile.h"
#include "scene/KindTag.h"
#include "support/FreshFolder.h"

namespace fs = std::filesystem;

namespace {

class ScenecTest : public ::testing::Test {
protected:
    void SetUp() override { folder = FreshTestFolder("scenec"); }
    void TearDown() override { fs::remove_all(folder); }

    // Empties the error text first, so that a check sees only what the latest run reported and not
    // a message left by an earlier one. What the tool prints on its normal output is dropped.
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
    // Gives a path in the test's folder as a string, since the arguments are strings. It creates
    // nothing, so it also serves for files that must be missing.
    std::string P(const std::string& name) { return (folder / name).string(); }

    fs::path folder;
    std::ostringstream errors;
};

// The raw string passes the doubled backslashes on to the JSON parser, which turns each pair into
// one. Negative zero, the text "nan" and 0.1 are values that a careless round trip would change.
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

TEST_F(ScenecTest, CompileRejectsWhatTheGameCouldNotRead) {
    // Each input carries one flaw, and its message is a part of the expected error text, with the
    // path to the offending member where there is one.
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"objects": [{"kind": "BINK"}]})", "objects[0] has no kind"},
        {R"({"objects": [{"name": "x"}]})", "objects[0] has no kind"},
        {R"({"objects": [{"kind": "2DOB", "colour": 1}]})", "objects[0].colour is not a field"},
        {R"({"objects": [{"kind": "2DOB", "position": {"w": 1}}]})",
         "objects[0].position.w is not a field"},
        {R"({"objects": [{"kind": "2DOB", "defaultCursor": 40000}]})",
         "objects[0].defaultCursor is out of range"},
        {R"({"objects": [{"kind": "2DOB", "locked": 1}]})",
         "objects[0].locked is not true or false"},
        {R"({"screenType": "a screen type line that is much too long"})",
         "screenType is not a text of at most 31"},
        {R"({"title": "x"})", "title is not a member of a scene"},
        {R"({"music": [{"path": "x"}]})", "music entry 0 has an unknown member"},
        {R"([1, 2])", "not a JSON object"},
        {R"({"objects": [)", "is not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const fs::path source = Write("bad.json", c.json);
        EXPECT_EQ(Run({"compile", source.string(), P("bad.hm2")}), 1);
        EXPECT_NE(errors.str().find(c.message), std::string::npos) << errors.str();
        // No case may leave this file behind: the name is shared, so a file written by one case
        // would fail the later ones too.
        EXPECT_FALSE(fs::exists(P("bad.hm2")));
    }
}

TEST_F(ScenecTest, CompileRefusesMoreObjectsThanASceneHolds) {
    std::string json = R"({"objects": [)";
    // Writes 1001 objects, one past the limit, with a comma before each but the first.
    for (int i = 0; i < 1001; ++i) json += std::string(i ? "," : "") + R"({"kind": "SPOT"})";
    json += "]}";
    const fs::path source = Write("many.json", json);
    EXPECT_EQ(Run({"compile", source.string(), P("many.hm2")}), 1);
    EXPECT_NE(errors.str().find("at most 1000"), std::string::npos) << errors.str();
}

TEST_F(ScenecTest, DecompileReportsDamageWithItsOffset) {
    const fs::path source = Write("hall.json", kEveryKind);
    ASSERT_EQ(Run({"compile", source.string(), P("hall.hm2")}), 0) << errors.str();
    const std::string good = Read(P("hall.hm2"));
    const std::size_t objectsEnd = good.size() - 4;  // where 'DONE' begins

    // The tag is a 32-bit number stored lowest byte first, so the bytes KNUJ are reported as
    // 'JUNK'. It goes in where a record would begin, which makes objectsEnd the offset to report.
    std::string unknown = good.substr(0, objectsEnd) + "KNUJ" + good.substr(objectsEnd);
    std::string cut = good.substr(0, objectsEnd);
    std::string many;
    {
        ByteWriter out;
        // Each record takes six bytes, four for the tag and two for the zero. The loop writes 1001
        // of them, so the first one past the limit begins at 1000 * 6 = 6000, the offset expected
        // below.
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
        EXPECT_NE(errors.str().find(c.message), std::string::npos) << errors.str();
        EXPECT_FALSE(fs::exists(P("out.json")));
    }
}

TEST_F(ScenecTest, UsageErrors) {
    // A wrong command line gives 2, while a proper command whose file can't be read gives 1.
    EXPECT_EQ(Run({}), 2);
    EXPECT_EQ(Run({"build", "a", "b"}), 2);
    EXPECT_EQ(Run({"compile", P("missing.json"), P("x.hm2")}), 1);
    EXPECT_EQ(Run({"decompile", P("missing.hm2"), P("x.json")}), 1);
}

}  // namespace
