// Hidden-object levels and maps: hidden items that no level can list, level files and their rows,
// and map locations without their scene.
#include <set>

#include "app/check/CheckObjects.h"
#include "app/check/ContentChecker.h"
#include "files/NoCase.h"
#include "files/Tokenizer.h"
#include "scene/HiddenItem.h"
#include "scene/KindTag.h"
#include "scene/Scene.h"
#include "screens/HiddenObjectLevel.h"
#include "screens/MapScreen.h"
#include "screens/TextRows.h"

namespace {

std::string Quoted(WStringView text) {
    return "\"" + Utf16ToUtf8(text) + "\"";
}

// The second word of the screen type line: the level of "ho <level> <lines> <number>".
WString LevelNameOf(const Scene& scene) {
    // The first token, the screen type itself, is read and dropped. "ho cellar 2 6" gives
    // "cellar"; a bare "ho" has no second token and gives an empty name, which CheckLevels
    // reports.
    TokenCursor cursor(scene.screenType.view());
    NextToken(cursor, u" \t");
    const std::optional<WStringView> level = NextToken(cursor, u" \t");
    return level ? WString(*level) : WString();
}

}  // namespace

// Goes through every scene, not only the levels, because a hidden item outside a level is an error
// too. Each level's file is read first, so that its items can then be compared with the rows.
void ContentChecker::CheckLevels() {
    for (const CheckedScene& checked : scenes_) {
        const Scene& scene = *checked.scene;
        const std::string file = Utf16ToUtf8(checked.path);
        const bool level = EqualsNoCase(checked.screenType, u"ho");
        const WString levelName = level ? LevelNameOf(scene) : WString();
        if (level && levelName.empty())
            Report({file, "screen type"},
                   "a hidden-object level needs its name: \"ho <level> "
                   "<lines> <number>\"");

        // The descriptions the level's file names, folded.
        std::set<WString> described;
        // Stays false when the level has no name or its file cannot be read. The row check below
        // is then skipped, so one report covers the cause instead of one more for each item.
        bool levelFileRead = false;
        if (!levelName.empty()) {
            levelFileRead =
                ReadTextRows(LevelFileName(levelName), kSkipFirstRow, kLevelRowSeparators,
                             [&](std::span<const WStringView> fields) {
                                 // A row with fewer than two fields describes nothing. Folding
                                 // here and in the lookup below makes the comparison ignore case.
                                 if (fields.size() >= 2) described.insert(FoldedCopy(fields[0]));
                             });
            if (!levelFileRead)
                Report({file, "screen type"}, "the level file " + Quoted(LevelFileName(levelName)) +
                                                  " is missing: its list has no item names");
        }

        // Counts hidden items only, while i counts all objects: the third object may be the first
        // hidden item.
        int items = 0;
        const SceneObjectList& objects = *scene.objects;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (objects[i]->kind != kTagHiddenItem) continue;
            const auto& item = static_cast<const HiddenItem&>(*objects[i]);
            const CheckPlace place{file, ObjectPlace(item, i)};
            // Raised before any test, so items that get a report still use up a place. The first
            // item past the limit is number kMaxSceneItems + 1.
            ++items;
            // The tests form one chain, so an item gets at most one report, for the first reason
            // that applies. The empty description has to come before the row lookup, which would
            // otherwise report it as a description without a row.
            if (!level) {
                Report(place,
                       "a hidden item in a scene that is not a hidden-object level: no "
                       "list can show it");
            } else if (items > HiddenObjectLevel::kMaxSceneItems) {
                Report(place, "past the " + std::to_string(HiddenObjectLevel::kMaxSceneItems) +
                                  " hidden items a level chooses from: no list can show it");
            } else if (item.defaultDescription.empty()) {
                Report(place, "a hidden item without a description: no list line can name it");
            } else if (levelFileRead && !described.count(FoldedCopy(item.defaultDescription))) {
                Report(place, "its description " + Quoted(item.defaultDescription.view()) +
                                  " has no row in " + Quoted(LevelFileName(levelName)));
            }
        }
    }
}

// The location file follows from the map scene's name; a map for which MapLocationFile gives no
// path is skipped.
void ContentChecker::CheckMaps() {
    for (const CheckedScene& checked : scenes_) {
        if (!EqualsNoCase(checked.screenType, u"map")) continue;
        const WString path = MapLocationFile(checked.scene->name.view());
        if (path.empty()) continue;
        const std::string file = Utf16ToUtf8(path);
        int row = 0;
        ReadTextRows(
            path, kNoHeader, kLocationSeparators, [&](std::span<const WStringView> fields) {
                // Counted before the early return, so rows that are in order count as well: when
                // only the third row lacks its scene, the report says "row 3".
                ++row;
                const MapLocation location = LocationFromRow(fields);
                // Leaves only the callback; reading goes on with the next row.
                if (location.name.empty() || FindScene(location.name.view())) return;
                Report({file, "row " + std::to_string(row)},
                       "the location " + Quoted(location.name.view()) + " has no scene (scenes\\" +
                           Utf16ToUtf8(location.name.view()) + ".hm2)");
            });
    }
}
