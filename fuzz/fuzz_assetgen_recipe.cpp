// Recipes as authors write them, and damaged: the JSON reader and the recipe checker, for both
// kinds of recipe, never crash or hang, whatever the bytes.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "RecipeCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto recipe = nlohmann::ordered_json::parse(data, data + size, nullptr, false);
    if (recipe.is_discarded()) return 0;
    (void)CheckRecipe(recipe, PictureTable());
    (void)CheckRecipe(recipe, SoundTable());
    return 0;
}
