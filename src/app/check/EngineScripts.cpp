#include "app/check/EngineScripts.h"

#include "platform/NameMatch.h"
#include "puzzles/AnagramScreen.h"
#include "screens/HiddenObjectLevel.h"
#include "screens/SplashScreen.h"
#include "ui/MenuBox.h"
#include "ui/ModeBox.h"

namespace {

constexpr int kLastNode = 12;

}  // namespace

std::vector<WStringView> EngineScriptsOf(WStringView screenType) {
    // The main menu starts a new game; the splash ends in the main menu; every other scene has
    // the in-game menu with its ways to the map and to the main menu.
    if (EqualsNoCase(screenType, u"mainmenu")) return {kNewGameScript};
    if (EqualsNoCase(screenType, u"splash")) return {kSplashToMainMenuScript};
    std::vector<WStringView> scripts = {kMenuToMapScript, kMenuToMainMenuScript};
    if (EqualsNoCase(screenType, u"ho")) {
        scripts.push_back(kLevelToMapScript);
        for (int node = 1; node <= kLastNode; ++node)
            if (!NodePuzzleScript(node).empty()) scripts.push_back(NodePuzzleScript(node));
    } else if (EqualsNoCase(screenType, u"anagram")) {
        scripts.push_back(kAnagramSolvedScript);
    }
    return scripts;
}
