// The field tables are the generator's own: every default they state is what it uses when the
// field is left out, every example they give draws, and the authors' reference in
// docs/authoring.md is the one they write.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "PictureRecipe.h"
#include "RecipeCheck.h"
#include "RecipeFields.h"
#include "RecipeReference.h"
#include "SoundRecipe.h"

using nlohmann::json;

namespace {

using Render = std::function<std::string(const json&)>;

// Draws the recipe and packs its ARGB pixels into a string of raw bytes, so that whole pictures
// compare with one EXPECT_EQ or EXPECT_NE. A refused recipe fails the calling test with its text
// in the message.
std::string DrawnPixels(const json& recipe) {
    const PictureResult picture = DrawPicture(recipe, 1);
    EXPECT_EQ(picture.error, "") << recipe.dump();
    // The expectation above does not end the function, so a refused recipe still gets here and has
    // no canvas to read.
    if (!picture.canvas) return {};
    const auto argb = picture.canvas->ToArgb();
    // Pointer and length, not a C string: zero bytes inside the pixels must not cut the result
    // short.
    return {reinterpret_cast<const char*>(argb.data()), argb.size() * sizeof argb[0]};
}

// The counterpart of DrawnPixels for sounds. Rate and channel count go in front of the sample
// bytes, so a default that changes just the format still makes two results differ.
std::string Samples(const json& recipe) {
    const SoundResult sound = SynthesiseSound(recipe);
    EXPECT_EQ(sound.error, "") << recipe.dump();
    return std::to_string(sound.rate) + "/" + std::to_string(sound.channels) + ":" +
           std::string(reinterpret_cast<const char*>(sound.samples.data()),
                       sound.samples.size() * sizeof sound.samples[0]);
}

// For every field of `table` with a stated default: the object at `at` in `base` without the
// field gives the same result as with the field set to its default.
void ExpectDefaultsHold(const RecipeTable& table, const json& base, const json::json_pointer& at,
                        const Render& render, const RecipeTable& recipeTable) {
    for (const RecipeField& field : table.fields) {
        // A null fallback means that the table states no default for this field, so there is
        // nothing to compare.
        if (field.fallback.is_null()) continue;
        SCOPED_TRACE(std::string(table.name) + "." + std::string(field.name));
        // Fresh copies for each field: one field's removal or default must not carry over into the
        // next comparison.
        json without = base, with = base;
        // Erasing a key that `base` does not have does nothing, so a base need only set the fields
        // that matter to its result.
        without[at].erase(std::string(field.name));
        with[at][std::string(field.name)] = field.fallback;
        // The stated default must itself pass the check. CheckRecipe takes ordered JSON, hence the
        // trip through text. It is given the whole recipe, so it needs the table of the root
        // object and not the one under test.
        EXPECT_EQ(CheckRecipe(nlohmann::ordered_json::parse(with.dump()), recipeTable).size(), 0u);
        EXPECT_EQ(render(without), render(with));
    }
}

TEST(RecipeFieldsTest, EveryOperationsExampleIsAcceptedAndItsDefaultsHold) {
    for (const RecipeTable& op : OperationTables()) {
        SCOPED_TRACE(op.name);
        const json recipe = {{"size", {16, 16}},
                             {"background", "#203040"},
                             {"ops", json::array({json::parse(op.example)})}};
        // Each problem becomes its own non-fatal failure, so one run names all of them and still
        // goes on to the remaining operations.
        const auto problems =
            CheckRecipe(nlohmann::ordered_json::parse(recipe.dump()), PictureTable());
        for (const RecipeProblem& problem : problems)
            ADD_FAILURE() << problem.where << ": " << problem.what;
        // Compared with the same background without any operation: an example that is accepted but
        // leaves no mark fails here.
        EXPECT_NE(DrawnPixels(recipe), DrawnPixels({{"size", {16, 16}}, {"background", "#203040"}}))
            << "the example draws nothing";
        ExpectDefaultsHold(op, recipe, json::json_pointer("/ops/0"), DrawnPixels, PictureTable());
    }
}

TEST(RecipeFieldsTest, ThePictureAndSoundDefaultsHold) {
    const json picture = json::parse(R"({"size": [16, 16], "frames": 3, "background": "#102030",
        "ops": [{"op": "rect", "x": {"lerp": [0, 8]}, "y": 2, "w": 4, "h": 4, "paint": "#ffffff"}]})");
    // The empty pointer addresses the root object, where the picture's own fields stand.
    ExpectDefaultsHold(PictureTable(), picture, json::json_pointer(""), DrawnPixels,
                       PictureTable());
    // A gradient exists only as the paint of an operation, so the pointer leads down to it while
    // the check still runs from the picture's table.
    ExpectDefaultsHold(GradientTable(), json::parse(R"({"size": [16, 16], "ops": [{"op": "fill",
                           "paint": {"linear": [0, 0, 16, 16], "stops": [[0, "#ff0000"], [1, "#0000ff"]]}}]})"),
                       json::json_pointer("/ops/0/paint"), DrawnPixels, PictureTable());

    const json sound = json::parse(R"({"voices": [{"wave": "triangle", "freq": 330, "length": 0.1}],
        "melody": {"notes": ["C5"]}})");
    ExpectDefaultsHold(SoundTable(), sound, json::json_pointer(""), Samples, SoundTable());
    // Some fields show in the samples only beside others, so the base sets them together: two
    // channels for the pan, a tremolo for its rate, noise for the seed.
    const json voice = json::parse(R"({"channels": 2, "voices": [{"wave": "noise", "freq": 330,
        "freqEnd": 660, "start": 0.01, "length": 0.1, "attack": 0.02, "release": 0.03, "gain": 0.7,
        "pan": 0.5, "tremolo": 0.5, "tremoloRate": 30, "lowpass": 2000, "seed": 4}]})");
    ExpectDefaultsHold(VoiceTable(), voice, json::json_pointer("/voices/0"), Samples, SoundTable());
    const json melody = json::parse(
        R"({"channels": 2, "length": 1, "melody": {"notes": ["C4", ["E4", 0.5], "-", "G4"],
        "tempo": 240, "legato": 0.5, "start": 0.05, "wave": "square", "pan": -0.5}})");
    ExpectDefaultsHold(MelodyTable(), melody, json::json_pointer("/melody"), Samples, SoundTable());
}

TEST(RecipeFieldsTest, TheAuthorsReferenceIsTheGeneratorsOwn) {
    std::ifstream in(std::string(KELDMOOR_SOURCE_DIR) + "/docs/authoring.md");
    // A page that cannot be opened reads as empty, and the missing first marker then fails the
    // test.
    const std::string page((std::istreambuf_iterator<char>(in)), {});
    const std::string begin = "<!-- recipe fields: begin -->\n",
                      end = "<!-- recipe fields: end -->";
    const auto from = page.find(begin), to = page.find(end);
    // Both positions must be real before the subtraction below, so these checks end the test
    // instead of letting it go on with npos.
    ASSERT_NE(from, std::string::npos) << "docs/authoring.md has no " << begin;
    ASSERT_NE(to, std::string::npos) << "docs/authoring.md has no " << end;
    std::ostringstream reference;
    WriteRecipeReference(reference);
    // The first marker includes its own line break, so the text between the markers starts with
    // the blank line, "\n", then the reference, then one more "\n" before the second marker.
    EXPECT_EQ(page.substr(from + begin.size(), to - from - begin.size()),
              "\n" + reference.str() + "\n")
        << "docs/authoring.md differs from the generator's field tables: replace the text between "
           "the two markers with the output of `build/debug/bin/assetgen --fields` (one blank line "
           "after the first marker and before the second)";
}

TEST(RecipeFieldsTest, NoteNames) {
    // A letter in either case, an optional # or b, and one octave digit; or a lone dash.
    for (const char* name : {"C4", "F#3", "Bb5", "a0", "G9", "-"})
        EXPECT_TRUE(IsNoteName(name)) << name;
    // In turn: nothing at all, a letter outside A to G, no octave (twice), two digits, a trailing
    // character, no letter, and a doubled dash.
    for (const char* name : {"", "H4", "C", "C#", "C10", "C4x", "#4", "--"})
        EXPECT_FALSE(IsNoteName(name)) << name;
}

}  // namespace
