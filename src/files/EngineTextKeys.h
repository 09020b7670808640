/*
 * Expands one macro list twice, each time handing it a different macro to apply to every entry.
 * The first pass declares a string constant per key, and the second builds a table row per key
 * that refers to that constant, so the constants must come first. A key added to the list
 * therefore appears in both without further edits. The two helper macros are undefined after use,
 * while the list macro stays defined for whoever includes this header.
 */
#pragma once
// The interface texts that the engine itself asks "text\interface.txt" for: one list, from which
// both the named constants the engine's code uses (EngineText::pause) and the table the content
// checker reads (kEngineTextKeys) are made, so that the two cannot drift apart.
//
// Each entry: the key, the screen types that ask for it (space-separated first words of a
// scene's screen type; empty when any game does) and where the text is shown: in a button box,
// in a box of the side panel's text size, or elsewhere (a title, a count, a column of its own).
#include <array>

#include "platform/Text.h"

// The third argument of a list entry must be one of these names exactly, because the row macro
// pastes it behind EngineTextPlace::. A misspelt place stops the build instead of reaching the
// table.
enum class EngineTextPlace { ButtonBox, SidePanel, Elsewhere };

// clang-format off
#define KELDMOOR_ENGINE_TEXT_KEYS(KEY)                                                     \
    KEY(title, "", Elsewhere)                                                              \
    KEY(error1, "", Elsewhere)                                                             \
    KEY(error2, "", Elsewhere)                                                             \
    KEY(error5, "", Elsewhere)                                                             \
    KEY(pause, "", Elsewhere)                                                              \
    KEY(confirmdel, "", ButtonBox)                                                         \
    KEY(inv0, "", Elsewhere)                                                               \
    KEY(inv1, "", Elsewhere)                                                               \
    KEY(inv2, "", Elsewhere)                                                               \
    KEY(docs0, "", Elsewhere)                                                              \
    KEY(docs1, "", Elsewhere)                                                              \
    KEY(puzzle1, "", SidePanel)                                                            \
    KEY(puzzle2, "", SidePanel)                                                            \
    KEY(puzzle3, "", SidePanel)                                                            \
    KEY(tutorial_nocombine, "", ButtonBox)                                                 \
    KEY(hint, "ho", Elsewhere)                                                             \
    KEY(hints, "ho", Elsewhere)                                                            \
    KEY(hintask1, "ho", Elsewhere)                                                         \
    KEY(hintask2, "ho", Elsewhere)                                                         \
    KEY(hintask3, "ho", Elsewhere)                                                         \
    KEY(list, "ho", Elsewhere)                                                             \
    KEY(mode2, "ho map", Elsewhere)                                                        \
    KEY(miss, "ho", ButtonBox)                                                             \
    KEY(timeout, "ho map", ButtonBox)                                                      \
    KEY(level_done, "ho", ButtonBox)                                                       \
    KEY(tutorial_hint, "ho", ButtonBox)                                                    \
    KEY(tutorial_crown, "ho", ButtonBox)                                                   \
    KEY(tutorial_cursor, "tomb gen paintings figurines", ButtonBox)                        \
    KEY(tutorial_inventory, "tomb gen paintings figurines", ButtonBox)                     \
    KEY(tutorial_combine, "tomb gen paintings figurines", ButtonBox)                       \
    KEY(map1, "map", SidePanel)                                                            \
    KEY(map2, "map", SidePanel)                                                            \
    KEY(map3, "map", SidePanel)                                                            \
    KEY(map4, "map", SidePanel)                                                            \
    KEY(map5, "map", SidePanel)                                                            \
    KEY(solve, "anagram figurines gems paintings tomb tornletter", SidePanel)              \
    KEY(ana1, "anagram", SidePanel)                                                        \
    KEY(ana2, "anagram", SidePanel)                                                        \
    KEY(figurine1, "figurines", SidePanel)                                                 \
    KEY(figurine2, "figurines", SidePanel)                                                 \
    KEY(gem1, "gems", SidePanel)                                                           \
    KEY(gem2, "gems", SidePanel)                                                           \
    KEY(painting1, "paintings", SidePanel)                                                 \
    KEY(painting2, "paintings", SidePanel)                                                 \
    KEY(tomb1, "tomb", SidePanel)                                                          \
    KEY(tomb2, "tomb", SidePanel)                                                          \
    KEY(letter1, "tornletter", SidePanel)                                                  \
    KEY(letter2, "tornletter", SidePanel)                                                  \
    KEY(clue1, "clues", Elsewhere)                                                         \
    KEY(clue2, "clues", Elsewhere)                                                         \
    KEY(decode1, "decode", Elsewhere)                                                      \
    KEY(decode2, "decode", Elsewhere)                                                      \
    KEY(decode3, "decode", Elsewhere)                                                      \
    KEY(hint1, "cannonball", Elsewhere)                                                    \
    KEY(hint2, "cannonball", Elsewhere)                                                    \
    KEY(hint3, "cannonball", Elsewhere)                                                    \
    KEY(hint4, "cannonball", Elsewhere)                                                    \
    KEY(hintwin, "cannonball", ButtonBox)                                                  \
    KEY(hintlose, "cannonball", ButtonBox)
// clang-format on

namespace EngineText {
// #key turns the bare word into a narrow literal, and the empty u"" before it makes the joined
// literal UTF-16: pause becomes u"pause". Since the word also names the constant, a key must be a
// valid C++ identifier, without spaces, hyphens or a leading digit. The screens and place
// arguments are accepted but not used in this pass.
#define KELDMOOR_ENGINE_TEXT_CONSTANT(key, screens, place) \
    inline constexpr WStringView key = u"" #key;
// Each entry becomes one constant in this namespace, so a key listed twice is a redefinition and
// fails to compile. The constants are inline, which lets several source files include this header
// and still share one definition of each.
KELDMOOR_ENGINE_TEXT_KEYS(KELDMOOR_ENGINE_TEXT_CONSTANT)
#undef KELDMOOR_ENGINE_TEXT_CONSTANT
}  // namespace EngineText

// One row of the table, in the order of the list. It owns no memory: the key and the screen types
// refer to string literals, which live as long as the program, so rows can be copied freely.
struct EngineTextKey {
    WStringView key;
    // Never null: a key with no particular screen type has "" here. Several types share one
    // string, so "ho map" stands for two types, ho and map, and has to be taken apart at the space
    // before it is compared with a single type.
    const char* screenTypes;
    EngineTextPlace place;
};

// The fields are filled by position, so their order here must match EngineTextKey. For example,
// KEY(miss, "ho", ButtonBox) becomes EngineTextKey{EngineText::miss, "ho",
// EngineTextPlace::ButtonBox}. The comma at the end separates the rows, and the one after the last
// row is allowed in a braced list.
#define KELDMOOR_ENGINE_TEXT_ROW(key, screens, place) \
    EngineTextKey{EngineText::key, screens, EngineTextPlace::place},
// Element type and length are both deduced from the rows, so no count has to be kept in step with
// the list. Deduction needs every row to be of the same type, which is why the row macro names
// EngineTextKey instead of using bare braces.
inline constexpr std::array kEngineTextKeys = {KELDMOOR_ENGINE_TEXT_KEYS(KELDMOOR_ENGINE_TEXT_ROW)};
#undef KELDMOOR_ENGINE_TEXT_ROW
