/*
 * Maps the text of a scene's screen type to a newly built screen. ScreenOfType splits the text
 * into a type and up to three arguments, finds the type's row in kScreenRows and calls that row's
 * factory. CreateScreenForScene wraps this and then decides whether the sidebar's hand is emptied,
 * which depends on the kind of the screen that was made.
 */
#include "app/ScreenTable.h"

#include <initializer_list>

#include "files/Tokenizer.h"
#include "platform/NameMatch.h"
#include "platform/Singletons.h"
#include "puzzles/AnagramScreen.h"
#include "puzzles/CannonballScreen.h"
#include "puzzles/ClueScreen.h"
#include "puzzles/DecodeScreen.h"
#include "puzzles/FigurinesScreen.h"
#include "puzzles/GemsScreen.h"
#include "puzzles/NodePuzzleScreen.h"
#include "puzzles/PaintingsScreen.h"
#include "puzzles/TombScreen.h"
#include "puzzles/TornLetterScreen.h"
#include "scene/Scene.h"
#include "screens/HiddenObjectLevel.h"
#include "screens/MainMenuScreen.h"
#include "screens/MapScreen.h"
#include "screens/SplashScreen.h"
#include "screens/TextRows.h"
#include "ui/Sidebar.h"

namespace {

using MakeScreen = std::unique_ptr<Screen> (*)(const ScreenArguments& arguments);

// Holds a plain function pointer, which lets the table be constexpr; a factory has to match
// MakeScreen exactly, even when it ignores the arguments.
struct ScreenRow {
    WStringView type;
    MakeScreen make;
};

// A screen that takes no arguments.
template <class Kind>
std::unique_ptr<Screen> Plain(const ScreenArguments&) {
    return std::make_unique<Kind>();
}

// "ho <level> <lines> <number>".
std::unique_ptr<Screen> Level(const ScreenArguments& arguments) {
    auto level = std::make_unique<HiddenObjectLevel>();
    // Missing words arrive here as empty strings, since the number of arguments is not checked
    // beforehand.
    level->SetUpLevel(arguments.words[0], ShortFromText(arguments.words[1]),
                      ShortFromText(arguments.words[2]));
    return level;
}

// One row per screen type, such as {u"map", Plain<MapScreen>}; types compare without regard to
// case and the first row that matches wins.
constexpr std::initializer_list<ScreenRow> kScreenRows = {
    {u"splash", Plain<SplashScreen>},
    {u"mainmenu", Plain<MainMenuScreen>},
    {u"map", Plain<MapScreen>},
    {u"ho", Level},
    {u"clues", Plain<ClueScreen>},
    {u"cannonball", Plain<CannonballScreen>},
    {u"decode", Plain<DecodeScreen>},
    {u"gen", Plain<NodePuzzleScreen>},
    {u"anagram", Plain<AnagramScreen>},
    {u"paintings", Plain<PaintingsScreen>},
    {u"tornletter", Plain<TornLetterScreen>},
    {u"figurines", Plain<FigurinesScreen>},
    {u"tomb", Plain<TombScreen>},
    {u"gems", Plain<GemsScreen>},
};

// For "ho cellar 12 3" the type is "ho" and the words are "cellar", "12" and "3". A fourth word
// would be ignored.
std::unique_ptr<Screen> ScreenOfType(Scene& scene) {
    TokenCursor cursor(scene.screenType.view());
    const std::optional<WStringView> type = NextToken(cursor, u" \t");
    if (!type) return nullptr;
    ScreenArguments arguments;
    for (WString& word : arguments.words) {
        const std::optional<WStringView> next = NextToken(cursor, u" \t");
        // The remaining words keep their empty default.
        if (!next) break;
        word = WString(*next);
    }
    for (const ScreenRow& row : kScreenRows) {
        // Only the matching row's factory runs, so no other screen is constructed during the
        // search.
        if (EqualsNoCase(*type, row.type)) return row.make(arguments);
    }
    return nullptr;
}

}  // namespace

// The screen is made first because its kind decides about the hand. A scene without a screen
// empties the hand too.
std::unique_ptr<Screen> CreateScreenForScene(Scene& scene) {
    std::unique_ptr<Screen> screen = ScreenOfType(scene);
    // The item in the hand goes along only into an inventory scene.
    if (g_sidebar && (!screen || screen->kind != Screen::kInventoryScene)) g_sidebar->emptyHand();
    return screen;
}
