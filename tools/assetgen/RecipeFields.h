#pragma once
// The fields of every recipe: the picture recipe, each drawing operation, a gradient, the sound
// recipe, its voices and its melody. The checker refuses what these tables do not name, and the
// authors' reference (assetgen --fields, docs/authoring.md) is written from them.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

enum class FieldType {
    Number,      // a number
    Moving,      // a number, or {"lerp" | "wave" | "pulse": [a, b]} that moves over the frames
    Whole,       // a whole number
    Flag,        // true or false
    Text,        // a string
    Choice,      // one of the field's accepted names
    Colour,      // "#rrggbb" or "#rrggbbaa"
    Paint,       // a colour or a gradient object
    Numbers,     // a list of exactly `count` numbers
    Wholes,      // a list of exactly `count` whole numbers
    Points,      // a list of at least `count` points [x, y], each coordinate Moving
    Stops,       // a gradient's stops: [position, colour] pairs
    Operations,  // a list of drawing operations, each {"op": name, ...}
    Voices,      // a list of voice objects
    Melody,      // a melody object
    Notes,       // a list of notes: "C4" or ["C4", beats]
};

struct RecipeField {
    std::string_view name;
    FieldType type;
    nlohmann::json fallback;        // the default; null when there is none or it depends on others
    std::string_view fallbackText;  // the default in words when `fallback` is null
    std::string_view meaning;
    std::vector<std::string_view> accepted = {};  // Choice: the names it takes
    double least = 0, most = 0;                   // numbers: the range (both 0: any)
    int count = 0;                                // lists of numbers: how many; Points: the fewest
    std::string_view shape = {};                  // lists of numbers: what they are, "[x, y]"
    bool required = false;
    std::string_view unlessGiven = {};  // required unless the recipe gives this other field
};

struct RecipeTable {
    std::string_view name;     // "picture", "rect", "voice", ...
    std::string_view meaning;  // one line for the reference
    std::vector<RecipeField> fields;
    std::string_view example = {};  // operations: a small complete one (the tests draw it)

    const RecipeField* Find(std::string_view field) const;
    std::string FieldNames() const;  // "x, y, w, h"
};

const RecipeTable& PictureTable();
const std::vector<RecipeTable>& OperationTables();  // in the reference's order
const RecipeTable* FindOperation(std::string_view name);
std::string OperationNames();
const RecipeTable& GradientTable();
const RecipeTable& SoundTable();
const RecipeTable& VoiceTable();
const RecipeTable& MelodyTable();

// The type of a field in words, its range included, as the reference and the messages write it.
std::string TypeText(const RecipeField& field);
std::string NumberText(double number);  // 4294967295, 0.5, -1
