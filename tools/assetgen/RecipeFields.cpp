/*
 * Holds the tables that describe recipe fields: name, type, default, meaning, accepted names and
 * range, for pictures, their operations and gradients, and for sounds, voices and melodies. The
 * tables are built on first use and then stay unchanged, so references and pointers to them remain
 * valid. Lookups by name and the text helpers at the end serve code that checks recipes or prints
 * their reference. Nothing here draws: the defaults and limits repeat those the drawing code
 * applies, so a change to one needs the same change to the other.
 */
#include "RecipeFields.h"

#include <cmath>
#include <cstdio>

using nlohmann::json;
using T = FieldType;

namespace {

// Fields several operations share.
RecipeField Fill(json fallback, std::string_view fallbackText) {
    // The default differs by operation: "fill" is black, lines and dots are white, and rectangles
    // and ellipses pass null with a text saying that they stay unfilled. The initialisers here and
    // below are positional, so a skipped place needs its {}.
    return {"paint", T::Paint, std::move(fallback), fallbackText, "what the shape is filled with"};
}
RecipeField Blend() {
    // The accepted names must match those ComposeOf tells apart, since it treats an unknown name
    // as "over".
    return {"blend",
            T::Choice,
            "over",
            {},
            "\"over\" covers what is under it, \"add\" adds light to it, \"atop\" covers only "
            "what is drawn and keeps its transparency, \"multiply\" tints what is drawn and keeps "
            "its shading and transparency",
            {"over", "add", "atop", "multiply"}};
}
RecipeField Soft() {
    // A moving number, so a glow can grow and fade over the frames.
    return {"soft", T::Moving, 1, {}, "pixels over which the edge fades (1: crisp, more: a glow)"};
}
RecipeField Outline() {
    // Null stands for no default value: DrawOutline draws nothing when the key is absent, and the
    // text "none" says so to the reader.
    return {"outline", T::Paint, nullptr, "none", "a line along the edge"};
}
RecipeField OutlineWidth() {
    // The same 2 that DrawOutline falls back to. The "text" operation has its own entry with a
    // default of 0 instead.
    return {"outlineWidth", T::Moving, 2, {}, "the outline's width in pixels"};
}
RecipeField Seed() {
    // The upper end is the largest 32-bit unsigned number, as the generators take a seed of that
    // size.
    return {"seed", T::Whole, 1, {}, "picks the random pattern", {}, 0, 4294967295.0};
}

// One table for each operation DrawPicture knows, under the very name it compares with. A new
// operation needs both an entry here and a branch there.
std::vector<RecipeTable> MakeOperations() {
    // Each entry gives the name, a short description, the fields and a small working example.
    // Where a default depends on another field, as `rx` does on `r`, the value is null and a text
    // explains it. The point counts are minimums: 3 corners for a polygon, 2 points for a line,
    // below which DrawLine draws nothing. The text operation's "outline" is a plain colour and not
    // a paint, so it takes no gradient.
    return {
        {"fill",
         "covers the whole picture",
         {Fill("#000000", {}), Blend()},
         R"({"op": "fill", "paint": "#336699"})"},
        {"rect",
         "a rectangle, its corners rounded by `radius`",
         {{"x", T::Moving, 0, {}, "left edge"},
          {"y", T::Moving, 0, {}, "top edge"},
          {"w", T::Moving, 0, {}, "width"},
          {"h", T::Moving, 0, {}, "height"},
          {"radius", T::Moving, 0, {}, "corner radius"},
          Fill(nullptr, "none: not filled"),
          Soft(),
          Blend(),
          Outline(),
          OutlineWidth()},
         R"({"op": "rect", "x": 2, "y": 3, "w": 9, "h": 7, "radius": 2, "paint": "#ff8800",
             "outline": "#000000"})"},
        {"ellipse",
         "an ellipse or a circle",
         {{"cx", T::Moving, 0, {}, "centre, across"},
          {"cy", T::Moving, 0, {}, "centre, down"},
          {"r", T::Moving, 1, {}, "radius of a circle"},
          {"rx", T::Moving, nullptr, "`r`", "radius across"},
          {"ry", T::Moving, nullptr, "`r`", "radius down"},
          Fill(nullptr, "none: not filled"),
          Soft(),
          Blend(),
          Outline(),
          OutlineWidth()},
         R"({"op": "ellipse", "cx": 8, "cy": 7, "r": 5, "paint": "#80c0ff", "outline": "#203040"})"},
        {"polygon",
         "a filled polygon",
         {{"points", T::Points, nullptr, "required", "the corners", {}, 0, 0, 3, {}, true},
          Fill("#ffffff", {}),
          Blend()},
         R"({"op": "polygon", "points": [[2, 2], [13, 4], [7, 13]], "paint": "#c0a040"})"},
        {"line",
         "a line through points, with round joins",
         {{"points", T::Points, nullptr, "required", "the points it passes", {}, 0, 0, 2, {}, true},
          {"width", T::Moving, 2, {}, "width in pixels"},
          Fill("#ffffff", {}),
          Soft(),
          Blend()},
         R"({"op": "line", "points": [[1, 1], [14, 12], [3, 14]], "width": 3, "paint": "#e0e0e0"})"},
        {"noise",
         "value noise over the whole picture (clouds, grain, fog)",
         {Seed(),
          {"scale", T::Moving, 64, {}, "size of the pattern's features in pixels"},
          {"octaves", T::Whole, 4, {}, "layers of finer detail", {}, 1, 8},
          {"amount", T::Moving, 0.3, {}, "how strongly it covers"},
          {"shift", T::Moving, 0, {}, "moves the pattern across (animated fog)"},
          {"tile", T::Flag, false, {}, "repeats seamlessly across the width (scrolling layers)"},
          Fill("#ffffff", {}),
          Blend()},
         R"({"op": "noise", "seed": 3, "scale": 6, "octaves": 3, "amount": 0.8, "paint": "#ffeedd"})"},
        {"scatter",
         "round dots at random places (stars, motes)",
         {Seed(),
          {"count", T::Whole, 50, {}, "how many dots", {}, 0, 100000},
          {"region",
           T::Numbers,
           nullptr,
           "the whole picture",
           "where the dots fall",
           {},
           0,
           0,
           4,
           "[x, y, w, h]"},
          {"radius",
           T::Numbers,
           json::array({1, 3}),
           {},
           "the smallest and largest radius",
           {},
           0,
           0,
           2,
           "[least, most]"},
          Soft(),
          Fill("#ffffff", {}),
          Blend()},
         R"({"op": "scatter", "seed": 2, "count": 12, "region": [0, 0, 16, 16], "radius": [1, 2],
             "paint": "#ffee88"})"},
        {"vignette",
         "darkens the picture towards its corners",
         {{"strength", T::Moving, 0.5, {}, "how dark the corners become"}},
         R"({"op": "vignette", "strength": 0.7})"},
        {"text",
         "one line of text in a DejaVu font, anchored at its baseline",
         {{"text", T::Text, "", {}, "the line (UTF-8)"},
          {"font", T::Text, "DejaVuSans.ttf", {}, "a font file of the DejaVu folder"},
          {"size", T::Moving, 24, {}, "size in pixels"},
          {"x", T::Moving, 0, {}, "the anchor, across"},
          {"y", T::Moving, 0, {}, "the baseline"},
          {"align",
           T::Choice,
           "left",
           {},
           "which end of the line (or its centre) sits at `x`",
           {"left", "center", "right"}},
          {"color", T::Colour, "#ffffff", {}, "the letters' colour"},
          {"outline", T::Colour, "#00000000", {}, "a rim around the letters"},
          {"outlineWidth", T::Moving, 0, {}, "the rim's width in pixels"}},
         R"({"op": "text", "text": "Ag", "size": 12, "x": 8, "y": 13, "align": "center",
             "outline": "#000000", "outlineWidth": 1})"},
    };
}

// Returns a fresh list on each call, which lets MelodyFields move entries out of it without
// touching VoiceTable. The fields are plain numbers, not moving ones; a change of pitch is written
// with `freqEnd`, whose null default means no sweep.
std::vector<RecipeField> VoiceFields() {
    return {
        {"wave",
         T::Choice,
         "sine",
         {},
         "the wave form",
         {"sine", "square", "triangle", "saw", "noise"}},
        {"freq", T::Number, 440, {}, "pitch in Hz"},
        {"freqEnd", T::Number, nullptr, "`freq`: no sweep", "the pitch it sweeps to by its end"},
        {"start", T::Number, 0, {}, "seconds from the sound's start", {}, 0, 600},
        {"length", T::Number, 0.2, {}, "seconds", {}, 0, 600},
        {"attack", T::Number, 0.005, {}, "seconds to rise to full loudness", {}, 0, 600},
        {"release", T::Number, 0.1, {}, "seconds to fade out at the end", {}, 0, 600},
        {"gain", T::Number, 0.5, {}, "loudness"},
        {"pan", T::Number, 0, {}, "-1 left to 1 right (stereo sounds)", {}, -1, 1},
        {"tremolo", T::Number, 0, {}, "how deeply the loudness swings", {}, 0, 1},
        {"tremoloRate", T::Number, 0, {}, "swings a second"},
        {"lowpass", T::Number, 0, {}, "smooths above this many Hz (noise: wind, surf); 0 off"},
        Seed(),
    };
}

// Puts the melody's own four fields first and then adds the voice fields that apply to a whole
// tune. A field added to VoiceFields therefore turns up in melodies as well, unless it is excluded
// in the loop below.
std::vector<RecipeField> MelodyFields() {
    // `start` here is the delay before the tune. The voice field of that name is left out below;
    // otherwise the list would hold it twice, and Find would stop at the first.
    std::vector<RecipeField> fields = {
        {"notes", T::Notes, json::array(), {}, "\"C4\" (one beat) or [\"C4\", beats]; \"-\" rests"},
        {"tempo", T::Number, 100, {}, "beats a minute", {}, 1, 1000},
        {"legato", T::Number, 0.9, {}, "how much of its beat a note sounds"},
        {"start", T::Number, 0, {}, "seconds before the first note", {}, 0, 600},
    };
    // Each note is a voice of the melody's sound; its pitch, start and length come from the notes.
    for (RecipeField& field : VoiceFields())
        if (field.name != "freq" && field.name != "freqEnd" && field.name != "start" &&
            field.name != "length")
            fields.push_back(std::move(field));
    // Thirteen fields in all: these four and nine of the thirteen voice fields.
    return fields;
}

}  // namespace

// Matches the exact name, case included, and returns null for an unknown field. The pointer leads
// into this table's own list, so it must not outlive the table.
const RecipeField* RecipeTable::Find(std::string_view field) const {
    for (const RecipeField& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

// Joins the names in table order, as in "linear, radial, stops". The separator goes before every
// name but the first, so there is no trailing comma, and a table without fields gives an empty
// string.
std::string RecipeTable::FieldNames() const {
    std::string names;
    for (const RecipeField& f : fields) names += (names.empty() ? "" : ", ") + std::string(f.name);
    return names;
}

const RecipeTable& PictureTable() {
    // A local static is built once, on the first call, even with several threads, and does not
    // depend on the order in which source files are initialised. For `size` and `crop` the range
    // holds for each number in the list and the count gives its length. The 4096 limit matches the
    // test in DrawPicture. Whether a crop lies within the picture depends on the drawn size, so
    // that is left to Canvas::Crop.
    static const RecipeTable table{
        "picture",
        "a picture recipe",
        {{"size",
          T::Wholes,
          nullptr,
          "the drawing's own; required without `svg`",
          "width and height in pixels",
          {},
          1,
          4096,
          2,
          "[width, height]",
          true,
          "svg"},
         {"svg", T::Text, nullptr, "none",
          "an SVG drawing (a path from the recipe's folder) drawn first, fitted into `size`"},
         {"angle",
          T::Number,
          0,
          {},
          "degrees the `svg` drawing is turned clockwise about its middle; its turned outline is "
          "what is fitted (and, without `size`, what sizes the picture)",
          {},
          -360,
          360},
         {"background", T::Colour, "#00000000", {}, "the colour under the operations"},
         {"ops", T::Operations, json::array(), {}, "the drawing operations, in order"},
         {"frames", T::Whole, 1, {}, "how many frames to draw", {}, 1, 99},
         {"first", T::Whole, 1, {}, "the number of the first frame in the file names", {}, 0, 99},
         {"loop", T::Flag, false, {}, "moving numbers end where they begin (looping animations)"},
         {"quality", T::Whole, 90, {}, "JPEG quality", {}, 1, 100},
         {"crop",
          T::Wholes,
          nullptr,
          "the whole picture",
          "the part of the finished picture to keep (within it)",
          {},
          0,
          4096,
          4,
          "[x, y, width, height]"}}};
    return table;
}

const std::vector<RecipeTable>& OperationTables() {
    // Kept for the whole run and never altered, which is what makes the pointers from
    // FindOperation lasting.
    static const std::vector<RecipeTable> tables = MakeOperations();
    return tables;
}

// Compares exact names one after another; null means there is no such operation.
const RecipeTable* FindOperation(std::string_view name) {
    for (const RecipeTable& table : OperationTables())
        if (table.name == name) return &table;
    return nullptr;
}

// Lists the operations in table order, "fill, rect, ellipse" and so on, so that a message can show
// what would have been accepted.
std::string OperationNames() {
    std::string names;
    for (const RecipeTable& table : OperationTables())
        names += (names.empty() ? "" : ", ") + std::string(table.name);
    return names;
}

const RecipeTable& GradientTable() {
    // Both shapes are listed as optional, yet ParsePaint needs one of them and takes `linear` when
    // both are there. The coordinates are number lists without a range, since a gradient may start
    // or end outside the picture. The stops should be written in rising order, because AlongStops
    // walks them from first to last.
    static const RecipeTable table{
        "gradient",
        "a gradient: a colour that changes along a line (`linear`) or out from a centre (`radial`)",
        {{"linear",
          T::Numbers,
          nullptr,
          "none",
          "from the first point to the second",
          {},
          0,
          0,
          4,
          "[x0, y0, x1, y1]"},
         {"radial",
          T::Numbers,
          nullptr,
          "none",
          "out from the centre to the radius",
          {},
          0,
          0,
          3,
          "[cx, cy, r]"},
         {"stops", T::Stops, json::array(), {}, "[position 0 to 1, colour] pairs, in order"}}};
    return table;
}

const RecipeTable& SoundTable() {
    // A length of 0 is a real setting, not a missing one: the sound then runs until its last voice
    // ends. The 600 second limit is the same one the voice and melody times have. What goes into
    // `voices` and `melody` is described by VoiceTable and MelodyTable.
    static const RecipeTable table{
        "sound",
        "a sound recipe",
        {{"length", T::Number, 0, {}, "seconds; 0: until the last voice ends", {}, 0, 600},
         {"rate", T::Whole, 22050, {}, "samples a second", {}, 8000, 48000},
         {"channels", T::Whole, 1, {}, "1 mono, 2 stereo", {}, 1, 2},
         {"loop", T::Flag, false, {}, "modulations fit the length, so it repeats without a click"},
         {"volume", T::Number, 1, {}, "the whole mix's loudness"},
         {"voices", T::Voices, json::array(), {}, "tones, noise and sweeps placed in time"},
         {"melody", T::Melody, nullptr, "none", "notes played one after another"}}};
    return table;
}

const RecipeTable& VoiceTable() {
    // Given without an example, unlike the operations; the places left out at the end take their
    // defaults.
    static const RecipeTable table{"voice", "one tone, noise or sweep of a sound", VoiceFields()};
    return table;
}

const RecipeTable& MelodyTable() {
    // Built from MelodyFields, so it follows the voice fields without a second list to maintain.
    static const RecipeTable table{"melody", "a tune written as note names", MelodyFields()};
    return table;
}

// Writes a number as a person would: 8 as "8" and 0.25 as "0.25".
std::string NumberText(double number) {
    char text[32];
    // Whole numbers avoid %g, which keeps six significant digits and would turn the seed limit
    // 4294967295 into 4.29497e+09. The bound at 1e15 keeps the text well within the buffer; larger
    // values and infinities go to %g.
    if (number == std::floor(number) && std::abs(number) < 1e15)
        std::snprintf(text, sizeof text, "%.0f", number);
    else
        std::snprintf(text, sizeof text, "%g", number);
    return text;
}

namespace {

// Names the type without its range, which TypeText adds.
std::string BareTypeText(const RecipeField& field) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a new FieldType missing here.
    switch (field.type) {
        case T::Number:
            return "number";
        case T::Moving:
            return "number or motion";
        case T::Whole:
            return "whole number";
        case T::Flag:
            return "true or false";
        case T::Text:
            return "text";
        case T::Choice: {
            std::string names;
            // Each name is quoted as it would stand in the JSON: "left", "center", "right".
            for (std::string_view name : field.accepted)
                names += (names.empty() ? "" : ", ") + ("\"" + std::string(name) + "\"");
            return "one of " + names;
        }
        case T::Colour:
            return "colour";
        case T::Paint:
            return "paint";
        // Number lists are described by their shape, for example [x, y, w, h], which shows both
        // how many there are and what they mean.
        case T::Numbers:
        case T::Wholes:
            return std::string(field.shape);
        case T::Points:
            // A count of 3 reads "list of at least 3 points [x, y]".
            return "list of at least " + std::to_string(field.count) + " points [x, y]";
        case T::Stops:
            return "list of stops";
        case T::Operations:
            return "list of operations";
        case T::Voices:
            return "list of voices";
        case T::Melody:
            return "melody";
        case T::Notes:
            return "list of notes";
    }
    // Reached just for a value outside the enumerators handled above.
    return "value";
}

}  // namespace

// The full description of what a field accepts: `octaves` gives "whole number, 1 to 8" and `size`
// gives "[width, height], each 1 to 4096".
std::string TypeText(const RecipeField& field) {
    std::string text = BareTypeText(field);
    // Zero at both ends means the field has no range. One zero end is fine, so 0 to 99 is still
    // printed, but a range of exactly 0 to 0 cannot be expressed.
    if (field.least != 0 || field.most != 0)
        text += (field.type == T::Wholes || field.type == T::Numbers ? ", each " : ", ") +
                NumberText(field.least) + " to " + NumberText(field.most);
    return text;
}
