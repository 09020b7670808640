#pragma once
// Checks a recipe against the field tables before anything is drawn: every field must be one its
// table names, of its type, in its range, and every name (an operation, a wave form, a blend)
// one of the accepted names. Each problem says where it is as a path into the JSON
// ("ops[3].paint.stops[0]") and what is wrong, listing the accepted names.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RecipeFields.h"

struct RecipeProblem {
    std::string where;  // empty for the recipe as a whole
    std::string what;
};

// `table` is PictureTable() or SoundTable(). The recipe is read in its own order, so that the
// problems come in the order of the file.
std::vector<RecipeProblem> CheckRecipe(const nlohmann::ordered_json& recipe,
                                       const RecipeTable& table);

// A note name: "C4", "F#3", "Bb5" (letter, optional sharp or flat, octave 0 to 9), or "-" for a
// rest.
bool IsNoteName(const std::string& name);
