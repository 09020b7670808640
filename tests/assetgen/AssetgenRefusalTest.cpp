// The asset generator refuses a broken recipe before drawing anything: one line a problem, in the
// form "assetgen: FILE: WHERE: WHAT", naming the JSON path and the accepted names, exit 1 and no
// output written.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "Assetgen.h"
#include "platform/AtomicFile.h"
#include "support/FreshFolder.h"

namespace fs = std::filesystem;

namespace {

// Works on its own copy of the text. The search goes on behind the inserted piece, so a
// replacement that contains the searched text is not replaced again. The searched text must not be
// empty: it would be found at every step and the loop would not end.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The whole of standard error is compared, so the wording, the number of lines and their order are
// all fixed here. A recipe with several faults reports them in one run: the noise operation with
// 2.5 octaves and "yes" for tile gives two lines. Changing a field list or a message in the
// generator means changing the rows that quote it.
TEST(AssetgenRefusalTest, EachBrokenRecipeIsRefusedWithWhereAndWhat) {
    // Some rows come in pairs that differ in one respect. "elipse" is close enough to a known name
    // to get a suggestion, "spiral" is not; "colour" is answered with "color" for a text, but gets
    // no suggestion for a rect, which has no such field. Faults within a list are told before a
    // fault of the list itself, so the polygon's bad coordinate comes before its count of points,
    // and that count still includes the bad point.
    struct Case {
        const char* recipe;
        // A recipe is judged by the fields of its kind, so "size" is refused for a.wav though a
        // picture needs it. An extension of neither kind, as in a.bmp, is reported against the
        // output path instead of the recipe.
        const char* output;    // its extension chooses a picture or a sound recipe
        // Places within a recipe are JSON paths counted from 0, so ops[0] is the first operation.
        // Text that does not parse has no such path and is placed by line and column counted from
        // 1: in the row with the stray brace, the third line has two spaces, "ops" with its
        // quotes, a colon, a space and a bracket, ten characters, so the brace stands in column
        // 11.
        const char* messages;  // every line of standard error; {r} is the recipe's path
    } cases[] = {
        {R"({"size": [8, 8], "ops": [{"op": "rect", "colour": "#ff0000"}]})", "a.png",
         "assetgen: {r}: ops[0].colour: not a field of a \"rect\" operation; its fields are x, y, "
         "w, h, radius, paint, soft, blend, outline, outlineWidth\n"},
        {R"({"size": [8, 8], "ops": [{"op": "text", "colour": "#ff0000", "aling": "left"}]})",
         "a.png",
         "assetgen: {r}: ops[0].colour: not a field of a \"text\" operation (did you mean "
         "\"color\"?); its fields are text, font, size, x, y, align, color, outline, "
         "outlineWidth\n"
         "assetgen: {r}: ops[0].aling: not a field of a \"text\" operation (did you mean "
         "\"align\"?); its fields are text, font, size, x, y, align, color, outline, "
         "outlineWidth\n"},
        {R"({"size": [8, 8], "ops": [{"op": "elipse"}, {"op": "line", "points": [[0, 0], [1, 1]],
             "blend": "ad"}]})",
         "a.png",
         "assetgen: {r}: ops[0].op: \"elipse\" is not an operation (did you mean \"ellipse\"?); "
         "one of fill, rect, ellipse, polygon, line, noise, scatter, vignette, text\n"
         "assetgen: {r}: ops[1].blend: \"ad\" is not one of \"over\", \"add\", \"atop\", "
         "\"multiply\" (did "
         "you mean \"add\"?)\n"},
        {R"({"size": [8, 8], "ops": [{"op": "spiral"}]})", "a.png",
         "assetgen: {r}: ops[0].op: \"spiral\" is not an operation; one of fill, rect, ellipse, "
         "polygon, line, noise, scatter, vignette, text\n"},
        {R"({"size": [8, 8], "ops": [{"x": 1}]})", "a.png",
         "assetgen: {r}: ops[0]: has no \"op\"; it is one of fill, rect, ellipse, polygon, line, "
         "noise, scatter, vignette, text\n"},
        {R"({"size": [8, 8], "ops": [{"op": "rect", "x": "ten"}]})", "a.png",
         "assetgen: {r}: ops[0].x: \"ten\" is not a number or a motion: {\"lerp\": [from, to]}, "
         "{\"wave\": [centre, swing]} or {\"pulse\": [rest, peak]}\n"},
        {R"({"size": [8, 8], "ops": [{"op": "rect", "x": {"lerp": [1]}}]})", "a.png",
         "assetgen: {r}: ops[0].x: {\"lerp\":[1]} is not a number or a motion: {\"lerp\": [from, "
         "to]}, {\"wave\": [centre, swing]} or {\"pulse\": [rest, peak]}\n"},
        {R"({"size": [8, 8], "background": "red"})", "a.png",
         "assetgen: {r}: background: \"red\" is not a colour: write \"#rrggbb\" or "
         "\"#rrggbbaa\"\n"},
        {R"({"size": [8, 8], "ops": [{"op": "line", "points": [[0, 0], [4, 4]], "blend": "screen"}]})",
         "a.png",
         "assetgen: {r}: ops[0].blend: \"screen\" is not one of \"over\", \"add\", \"atop\", "
         "\"multiply\"\n"},
        {R"({"size": [8, 8], "ops": [{"op": "text", "align": "middle", "color": 3}]})", "a.png",
         "assetgen: {r}: ops[0].align: \"middle\" is not one of \"left\", \"center\", \"right\"\n"
         "assetgen: {r}: ops[0].color: 3 is not a colour: write \"#rrggbb\" or \"#rrggbbaa\"\n"},
        {R"({"size": [8, 8], "ops": [{"op": "fill", "paint": {"linear": [0, 0, 8], "stops": [[0, "#fff"]]}}]})",
         "a.png",
         "assetgen: {r}: ops[0].paint.linear: [0,0,8] is not [x0, y0, x1, y1]: a list of 4 "
         "numbers\n"
         "assetgen: {r}: ops[0].paint.stops[0]: [0,\"#fff\"] is not a stop [position, "
         "\"#rrggbb[aa]\"]\n"},
        {R"({"size": [8, 8], "ops": [{"op": "fill", "paint": {"stops": [], "angle": 3}}]})",
         "a.png",
         "assetgen: {r}: ops[0].paint.angle: not a field of a gradient; its fields are linear, "
         "radial, stops\n"
         "assetgen: {r}: ops[0].paint: a gradient needs either \"linear\": [x0, y0, x1, y1] or "
         "\"radial\": [cx, cy, r]\n"},
        {R"({"size": [8, 8], "ops": [{"op": "ellipse", "paint": 7}]})", "a.png",
         "assetgen: {r}: ops[0].paint: 7 is not a paint: a colour \"#rrggbb[aa]\" or a gradient "
         "object\n"},
        {R"({"size": [8, 8], "ops": [{"op": "polygon", "points": [[0, 0], [4, "x"]]}]})", "a.png",
         "assetgen: {r}: ops[0].points[1][1]: \"x\" is not a number or a motion: {\"lerp\": "
         "[from, to]}, {\"wave\": [centre, swing]} or {\"pulse\": [rest, peak]}\n"
         "assetgen: {r}: ops[0].points: 2 points; it needs at least 3\n"},
        {R"({"size": [8, 8], "ops": [{"op": "noise", "octaves": 2.5, "tile": "yes"}]})", "a.png",
         "assetgen: {r}: ops[0].octaves: 2.5 is not a whole number\n"
         "assetgen: {r}: ops[0].tile: \"yes\" is not true or false\n"},
        {R"({"size": [8, 8], "frames": 100, "quality": 0})", "a.png",
         "assetgen: {r}: frames: 100 is out of range: 1 to 99\n"
         "assetgen: {r}: quality: 0 is out of range: 1 to 100\n"},
        {R"({"size": [8.5, 5000]})", "a.png",
         "assetgen: {r}: size[0]: 8.5 is not a whole number\n"
         "assetgen: {r}: size[1]: 5000 is out of range: 1 to 4096\n"},
        {R"({"ops": {}})", "a.png",
         "assetgen: {r}: ops: {} is not a list of operations\n"
         "assetgen: {r}: size: missing; a picture recipe needs it ([width, height], each 1 to "
         "4096)\n"},
        {R"({"svg": 7})", "a.png", "assetgen: {r}: svg: 7 is not a text\n"},
        {R"([1, 2])", "a.png", "assetgen: {r}: the recipe is not a JSON object\n"},
        {"{\n  \"size\": [8, 8],\n  \"ops\": [}\n", "a.png",
         "assetgen: {r}: line 3, column 11: unexpected '}'; expected '[', '{', or a literal\n"},
        {R"({"voices": [{"wave": "sinus", "freq": 440}]})", "a.wav",
         "assetgen: {r}: voices[0].wave: \"sinus\" is not one of \"sine\", \"square\", "
         "\"triangle\", \"saw\", \"noise\"\n"},
        {R"({"voices": [{"length": 1, "pan": 2}], "rate": 96000, "size": [8, 8]})", "a.wav",
         "assetgen: {r}: voices[0].pan: 2 is out of range: -1 to 1\n"
         "assetgen: {r}: rate: 96000 is out of range: 8000 to 48000\n"
         "assetgen: {r}: size: not a field of a sound recipe; its fields are length, rate, "
         "channels, loop, volume, voices, melody\n"},
        {R"({"melody": {"freq": 440, "notes": ["C4", ["H4", 1], ["E4", "long"]]}})", "a.wav",
         "assetgen: {r}: melody.freq: not a field of a melody; its fields are notes, tempo, "
         "legato, start, wave, attack, release, gain, pan, tremolo, tremoloRate, lowpass, seed\n"
         "assetgen: {r}: melody.notes[1]: [\"H4\",1] is not a note: \"C4\", \"F#3\", \"Bb5\" or "
         "\"-\" (a rest), alone or as [note, beats]\n"
         "assetgen: {r}: melody.notes[2]: [\"E4\",\"long\"] is not a note: \"C4\", \"F#3\", "
         "\"Bb5\" or \"-\" (a rest), alone or as [note, beats]\n"},
        {R"({"size": [8, 8]})", "a.bmp",
         "assetgen: {o}: unknown output kind \".bmp\"; one of .png, .jpg, .tga, .wav, .mp3\n"},
    };
    // The rows share this folder, and each writes its recipe over the one before. It starts fresh,
    // so an output found in it was written by one of these runs.
    const fs::path folder = FreshTestFolder("assetgen-refusals");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        const fs::path recipe = folder / "recipe.json", output = folder / c.output;
        // Without the recipe on disk the run would fail for another reason, so the test stops
        // here.
        ASSERT_TRUE(WriteFileAtomically(recipe, c.recipe));
        // New streams for each row, so that the comparison sees the messages of one run only.
        std::ostringstream out, err;
        EXPECT_EQ(RunAssetgen({recipe.string(), output.string()}, out, err), 1);
        // The paths depend on the test folder, so the table holds marks and the real paths are
        // filled in here. Most rows use only {r}; {o} serves the one about the output kind.
        const std::string expected =
            Replaced(Replaced(c.messages, "{r}", recipe.string()), "{o}", output.string());
        EXPECT_EQ(err.str(), expected);
        // The exit code alone would not show a file written before the refusal.
        EXPECT_FALSE(fs::exists(output));
    }
    fs::remove_all(folder);
}

TEST(AssetgenRefusalTest, ManyProblemsAreCountedAfterTheFirstTwenty) {
    std::string ops;
    // The comma goes before every operation but the first, which keeps the list valid JSON. With a
    // syntax error there would be one message instead of 25 unknown operations.
    for (int i = 0; i < 25; ++i) ops += std::string(i ? ", " : "") + R"({"op": "blur"})";
    const fs::path folder = FreshTestFolder("assetgen-many");
    ASSERT_TRUE(
        WriteFileAtomically(folder / "r.json", R"({"size": [4, 4], "ops": [)" + ops + "]}"));
    std::ostringstream out, err;
    EXPECT_EQ(RunAssetgen({(folder / "r.json").string(), (folder / "r.png").string()}, out, err),
              1);
    const std::string text = err.str();
    // Twenty problems in full and one closing line make 21. The count also relies on a problem
    // taking exactly one line.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 21) << text;
    // Counted from 0, ops[19] is the twentieth operation and the last one named; the remaining 25
    // - 20 = 5 are only counted.
    EXPECT_NE(text.find("ops[19].op: \"blur\" is not an operation"), std::string::npos) << text;
    EXPECT_NE(text.find(": 5 more problems\n"), std::string::npos) << text;
    fs::remove_all(folder);
}

TEST(AssetgenRefusalTest, TheCommandLine) {
    const fs::path folder = FreshTestFolder("assetgen-command");
    // The picture is 16x16, which the size arguments in the table depend on: 32x32 would enlarge
    // it and is refused, 8x8 shrinks it and is accepted.
    ASSERT_TRUE(WriteFileAtomically(folder / "r.json", R"({"size": [16, 16], "ops": [
        {"op": "rect", "w": 8, "h": 8, "paint": "#ff0000"}]})"));
    const std::string recipe = (folder / "r.json").string();
    // The exit codes fall into three groups: 0 for a finished run or a request for information, 2
    // for arguments that do not fit the usage, and 1 when the arguments fit but the recipe, the
    // size or the output path cannot be used. The usage text follows the same split: on standard
    // output when asked for, on standard error after a mistake.
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* out;  // a part of standard output
        const char* err;  // a part of standard error
    } cases[] = {
        {{"--help"}, 0, "usage: assetgen RECIPE.json OUTPUT", ""},
        {{"--version"}, 0, "assetgen ", ""},
        {{"--fields"}, 0, "| `outlineWidth` | number or motion | `2` |", ""},
        {{}, 2, "", "usage: assetgen"},
        {{recipe, "x.png", "big"}, 2, "", "usage: assetgen"},
        {{recipe, (folder / "r.png").string(), "32x32"},
         1,
         "",
         "r.json: the picture is 16x16; it can only be shrunk, not to 32x32\n"},
        {{(folder / "missing.json").string(), "x.png"},
         1,
         "",
         "missing.json: cannot read the recipe\n"},
        {{recipe, (folder / "no" / "such" / "r.png").string()},
         1,
         "",
         "r.png: cannot write the picture\n"},
        {{recipe, (folder / "r.png").string(), "8x8"}, 0, "", ""},
    };
    for (const Case& c : cases) {
        // The row is named by its last argument. The row without arguments has none, and taking
        // the last element of an empty vector is not allowed.
        SCOPED_TRACE(c.args.empty() ? "" : c.args.back());
        std::ostringstream out, err;
        EXPECT_EQ(RunAssetgen(c.args, out, err), c.exitCode);
        EXPECT_NE(out.str().find(c.out), std::string::npos) << out.str();
        EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
        // An empty text is found in any output, so the search above proves nothing for rows that
        // expect no error; for them the whole stream has to be empty.
        if (!*c.err) {
            EXPECT_EQ(err.str(), "");
        }
    }
    // The file comes from the last row, the one run that names this path and succeeds. The 32x32
    // row names it too but ends in a refusal.
    EXPECT_TRUE(fs::exists(folder / "r.png"));
    fs::remove_all(folder);
}

}  // namespace
