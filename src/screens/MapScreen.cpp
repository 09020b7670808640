/*
 * Runs the map of one node: reads its locations from a text file named after the scene, derives
 * their states from tags and draws their progress. The levels report to it through those tags. The
 * constructor's order matters: locations are read and refreshed, a timed node without time left is
 * restarted, and then allDone is worked out. Restart wipes the progress and refreshes the states;
 * Advance moves to the next node and queues a new map.
 */
#include "screens/MapScreen.h"

#include <algorithm>

#include "files/EngineTextKeys.h"
#include "files/NoCase.h"
#include "files/TextHelpers.h"
#include "platform/Singletons.h"
#include "platform/WideFormat.h"
#include "render/GuiServices.h"
#include "scene/Scene.h"
#include "screens/ScreenServices.h"
#include "screens/TextRows.h"
#include "script/EventQueue.h"
#include "script/GameState.h"
#include "ui/Sidebar.h"
#include "ui/SidebarLayout.h"

namespace {

constexpr std::uint32_t kCentred = kTextCentreX | kTextCentreY;
constexpr WStringView kDoneMark = u"?";

// Without a game state this reads -1, the same as a missing tag for the tests here.
std::int16_t Tag(WStringView name) {
    return g_gameState ? g_gameState->getTag(name) : -1;
}

void SetTag(WStringView name, int value) {
    if (g_gameState) g_gameState->setTag(name, value);
}

SceneObject* FindInScene(WStringView name) {
    return g_currentScene ? g_currentScene->FindByName(name, 1, 0) : nullptr;
}

WString LabelName(const MapLocation& location) {
    return FormatWide(u"%s_label", {location.name});
}

}  // namespace

// Swaps a three-letter extension for txt and adds the scenes folder when the name has no
// backslash: "map.abc" becomes "scenes\map.txt". A name shorter than three characters gives an
// empty path, which ReadLocations treats as a failure.
WString MapLocationFile(WStringView scene) {
    if (scene.size() < 3) return {};
    const WString folder = scene.find(u'\\') == WStringView::npos ? u"scenes\\" : u"";
    return folder + WString(scene.substr(0, scene.size() - 3)) + u"txt";
}

MapLocation LocationFromRow(std::span<const WStringView> fields) {
    MapLocation location;
    if (fields.empty()) return location;
    location.name.assign(fields[0]);
    if (fields.size() > 1) location.total = ShortFromText(fields[1]);
    return location;
}

MapScreen::MapScreen() {
    kind = kMap;
    SetSidebarPanel(0);
    if (ReadLocations()) {
        // HiddenObjectLevel compares this count with the node's completed levels to tell when the
        // last one is done.
        SetTag(FormatWide(u"node%d_count", {int(Tag(u"current_node"))}), int(locations.size()));
        RefreshLocations();
        if (g_currentScene) g_currentScene->RefreshAll();
    }
    // Must run before allDone is worked out, because a restart removes the locations' tags and
    // with them their done states.
    if (Tag(u"timed_mode") > 0 && timeLeft == 0) Restart();
    RememberLocation();
    // With no locations read, this is true.
    allDone = std::all_of(locations.begin(), locations.end(),
                          [](const MapLocation& l) { return l.state == MapLocation::kDone; });
    if (allDone) {
        SetTag(u"level_done", 0);
    } else if (g_gameState) {
        g_gameState->removeTag(u"level_done");
    }
    if (g_currentScene) g_currentScene->RefreshAll();
}

MapScreen::~MapScreen() {
    RememberLocation();
}

bool MapScreen::ReadLocations() {
    const WString path =
        MapLocationFile(g_currentScene ? WStringView(g_currentScene->name) : WStringView());
    if (path.empty()) return false;
    return ReadTextRows(path, kNoHeader, kLocationSeparators,
                        [this](std::span<const WStringView> fields) {
                            locations.push_back(LocationFromRow(fields));
                        });
}

void MapScreen::RefreshLocations() {
    for (MapLocation& location : locations) {
        // A missing tag reads -1 and is raised to 0 for the progress text.
        location.found = std::max<std::int16_t>(Tag(FormatWide(u"%s_found", {location.name})), 0);
        location.state = Tag(FormatWide(u"%s_started", {location.name})) >= 0
                             ? MapLocation::kStarted
                             : MapLocation::kNotStarted;
        // Done is tested last and overrides started. A location with a total of 0 has nothing to
        // find and counts as done.
        if (Tag(FormatWide(u"%s_done", {location.name})) >= 0 || location.total == 0) {
            location.state = MapLocation::kDone;
        }
        if (const SceneObject* label = FindInScene(LabelName(location))) {
            const float x = label->position.x, y = label->position.y;
            // A text area 59 by 14 at a fixed offset inside the label picture: a label at 100, 200
            // gives 154, 289 to 213, 303.
            location.labelRect = {int(x + 54), int(y + 89), int(x + 113), int(y + 103)};
            location.hasLabel = true;
        }
    }
}

// The base time of a node in seconds, before the extra that Restart adds for each try.
int MapScreen::NodeBudget(int node) {
    switch (node) {
        case 1:
            return 1200;
        case 2:
        case 10:
            return 1800;
        case 7:
        case 9:
            return 3000;
        default:
            return 2400;
    }
}

void MapScreen::Action(WStringView word1, WStringView word2, WStringView word3) {
    (void)word2, (void)word3;
    if (EqualsNoCase(word1, u"reset")) Restart();
    if (EqualsNoCase(word1, u"advance")) Advance();
}

bool MapScreen::TestAction(WStringView word) {
    // The condition on allDone is tested here; Advance doesn't test it itself.
    return allDone && EqualsNoCase(word, u"advance");
}

// Starts the node over: hints go back to 10, the try count rises and the progress tags are
// removed. The sidebar, the locations and the scene are refreshed after the removal, since before
// it they would still show the old progress.
void MapScreen::Restart() {
    SetTag(u"hint_count", 10);
    const int node = Tag(u"current_node");
    const WString triesTag = FormatWide(u"%dtries", {node});
    const int tries = std::max<int>(Tag(triesTag), 0) + 1;
    SetTag(triesTag, tries);
    // Each try adds kBudgetPerRestart, the first restart included: the third restart of node 2
    // gives 1800 + 3 * kBudgetPerRestart, cut at kMaxBudgetSeconds.
    timeLeft =
        std::int16_t(std::min(NodeBudget(node) + kBudgetPerRestart * tries, kMaxBudgetSeconds));
    SetTag(u"level_time", timeLeft);
    if (g_gameState) {
        for (const MapLocation& location : locations) {
            // Removal goes by substring, so this takes the location's _found, _started and _done
            // tags together.
            g_gameState->removeTagsContaining(location.name);
            g_gameState->removeStatesContaining(location.name);
        }
        g_gameState->removeTagsContaining(FormatWide(u"doc%d_", {node}));
        // Matches any tag with "item_" in its name, such as item_geode, whatever the node.
        g_gameState->removeTagsContaining(u"item_");
    }
    if (g_sidebar) g_sidebar->rebuildFromTags();
    RefreshLocations();
    if (g_currentScene) g_currentScene->RefreshAll();
}

// The next node starts with its plain budget, without the extra for tries. Its tags are set before
// the map scene is queued, because the MapScreen constructor reads current_node to name the count
// tag.
void MapScreen::Advance() {
    const int node = Tag(u"current_node") + 1;
    secondFraction = 0;
    penaltyTime = 0;
    SetTag(u"current_node", node);
    SetTag(u"hint_count", 10);
    timeLeft = std::int16_t(NodeBudget(node));
    SetTag(u"level_time", timeLeft);
    if (g_eventQueue) g_eventQueue->enqueueScript(u"fade out, scene map, fade in", nullptr);
}

void MapScreen::Draw() {
    ScreenBase::Draw();
    if (!g_guiServices) return;
    GuiText& text = g_guiServices->text;
    // Worked out from the states at each draw to choose the panel text, while allDone from the
    // constructor controls the blinking picture.
    bool everyDone = true;
    for (const MapLocation& location : locations) {
        if (location.state != MapLocation::kDone) everyDone = false;
        if (!location.hasLabel) continue;
        if (location.state != MapLocation::kDone) {
            const FixedWString<16> progress =
                FormatFixed<16>(u"%d/%d", {int(location.found), int(location.total)});
            text.DrawTextInRect(1, location.labelRect, 6, progress, 255, kCentred);
        } else if (const SceneObject* label = FindInScene(LabelName(location));
                   label && label->IsVisible()) {
            // The label is looked up again at each draw, so the mark shows only while the label
            // exists and is visible.
            text.DrawTextInRect(1, location.labelRect, 6, kDoneMark, 255, kCentred);
        }
    }
    if (SidebarPanel() > 0) return;
    DrawSidePanel(everyDone);
    if (allDone && g_guiServices->cursor.BlinkPhase()) {
        // The second phase of the blink draws nothing, and a scene without this object has no
        // blinking picture.
        if (SceneObject* advance = FindInScene(u"advance_over")) {
            advance->DrawAt(advance->position.x, advance->position.y, 0, -1);
        }
    }
}

void MapScreen::DrawSidePanel(bool everyDone) const {
    GuiText& text = g_guiServices->text;
    FixedWString<256> line;
    TextRect rect{25, 150, 25 + kPanelTextWidth, 150 + kPanelTextHeight};
    auto draw = [&](WStringView key) {
        g_guiServices->interfaceTexts.GetInterfaceText(key, line);
        text.DrawTextInRect(kPanelTextFont, rect, 1, line, 255, kCentred);
    };
    auto moveDown = [&](int pixels) {
        rect.top += pixels;
        rect.bottom += pixels;
    };
    // Unfinished, the three texts start at 150, 250 and 350, with map3 between map1 and map2.
    // Finished, the two start at 175 and 300.
    if (!everyDone) {
        draw(EngineText::map1);
        moveDown(100);
        draw(EngineText::map3);
        moveDown(100);
        draw(EngineText::map2);
    } else {
        moveDown(25);
        draw(EngineText::map4);
        moveDown(125);
        draw(EngineText::map5);
    }
}

void MapScreen::AddStateJson(nlohmann::json& screen) const {
    nlohmann::json listed = nlohmann::json::array();
    for (const MapLocation& location : locations) {
        listed.push_back({{"name", Utf16ToUtf8(location.name)},
                          {"total", location.total},
                          {"found", location.found},
                          {"state", location.state}});
    }
    screen["locations"] = std::move(listed);
    screen["allDone"] = allDone;
}
