#pragma once
// The map of a node: its locations (hidden-object levels and other places) from the map's
// location file, each with its progress next to its label; it tells the scene when every
// location is done, moves the game on to the next node, and in timed mode restarts a node
// whose time ran out with a larger budget. Clicks on the map belong to the scene's objects.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Text.h"
#include "render/GuiText.h"
#include "screens/ScreenBase.h"

struct MapLocation {
    enum State : std::int16_t { kNotStarted = 0, kStarted = 1, kDone = 2 };

    FixedWString<32> name;
    std::int16_t total = 0;  // 0: done from the start
    std::int16_t found = 0;
    std::int16_t state = kNotStarted;
    bool hasLabel = false;
    TextRect labelRect;
};

// One line of the map's location file: the name and the total (0 when it is missing).
MapLocation LocationFromRow(std::span<const WStringView> fields);
// The map's own file beside its scene file, from the scene's name ("node1_map.hm2"):
// "<name without hm2>txt", in the scenes folder when the name has no folder of its own; empty
// for a name too short to have one.
WString MapLocationFile(WStringView sceneName);
// What separates the fields of a location row.
inline constexpr WStringView kLocationSeparators = u"\t\n,";

class MapScreen : public ScreenBase {
public:
    static constexpr int kMaxBudgetSeconds = 5700;
    static constexpr int kBudgetPerRestart = 300;

    MapScreen();
    ~MapScreen() override;

    void Draw() override;
    // "reset" restarts the node; "advance" moves on to the next node.
    void Action(WStringView word1, WStringView word2, WStringView word3) override;
    // "advance" once every location is done.
    bool TestAction(WStringView word) override;
    // "locations" (name, total, found, state) and "allDone".
    void AddStateJson(nlohmann::json& screen) const override;

    // The time budget of a node, in seconds.
    static int NodeBudget(int node);

    std::vector<MapLocation> locations;  // in file order
    bool allDone = false;

private:
    bool ReadLocations();
    void RefreshLocations();
    void Restart();
    void Advance();
    // What the player does next: find the locations, or move on.
    void DrawSidePanel(bool everyDone) const;
};
