// Scenes that no path from the main menu reaches: a walk over the scenes each script enters,
// through the script files it runs and the engine's own ways between screens.
#include <deque>

#include "app/check/ContentChecker.h"
#include "platform/NameMatch.h"

namespace {

constexpr WStringView kMainMenu = u"mainmenu";
constexpr WStringView kSplash = u"splash";

}  // namespace

void ContentChecker::CheckReachability() {
    if (scenes_.empty()) return;
    if (!FindScene(kMainMenu)) {
        Report({"scenes\\mainmenu.hm2", ""}, "the game has no main menu scene");
        return;
    }
    std::set<WString> reached = {SceneNode(kMainMenu)};
    std::deque<WString> open = {SceneNode(kMainMenu)};
    while (!open.empty()) {
        const WString node = open.front();
        open.pop_front();
        const auto edges = edges_.find(node);
        if (edges == edges_.end()) continue;
        for (const WString& next : edges->second)
            if (reached.insert(next).second) open.push_back(next);
    }
    for (const CheckedScene& scene : scenes_) {
        // The splash comes before the main menu, never after it.
        if (EqualsNoCase(scene.name, kSplash) || reached.count(SceneNode(scene.name))) continue;
        Report({Utf16ToUtf8(scene.path), ""},
               "no path from the main menu reaches this scene (no script enters it)");
    }
}
