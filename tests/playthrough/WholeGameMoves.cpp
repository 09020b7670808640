#include "playthrough/WholeGameMoves.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/ImageDecode.h"
#include "support/GameProcess.h"

namespace {

namespace fs = std::filesystem;

// Places every scene of the game shares.
constexpr int kSkipX = 90, kSkipY = 440;                  // the side panel's skip button
constexpr int kItemsX = 134, kItemsY = 83;                // the side panel's items button
constexpr int kSlot0X = 58, kSlot1X = 122, kSlotY = 214;  // the first two items in the bag
constexpr int kBackX = 700, kBackY = 560;                 // "Map"
constexpr int kLevelX = 680, kLevelY = 190;               // a map's hidden-object level
constexpr int kOtherX = 340, kOtherY = 370;               // a map's other place
constexpr int kAdvanceX = 670, kAdvanceY = 553;           // "Next chapter"
constexpr int kOnwardX = 500, kOnwardY = 555;             // a solved puzzle's way on
// The second line of a level's list, and the hint prompt's three options beside it.
constexpr int kSecondLineX = 90, kSecondLineY = 218;
constexpr int kHintOptionX = 220;
constexpr int kHintOptionY[] = {196, 219, 242};
// A corner where nothing of any scene answers a click: in a hidden-object level, a miss.
constexpr int kNowhereX = 775, kNowhereY = 25;

std::string PictureFile(const std::string& contentPath) {
    std::string path = contentPath;
    std::replace(path.begin(), path.end(), '\\', '/');
    return std::string(KELDMOOR_BINARY_DIR) + "/content/demo/stage/" + path;
}

// The opaque pixel (with opaque neighbours) nearest the picture's middle.
std::pair<int, int> SolidPoint(const std::string& contentPath) {
    std::ifstream in(PictureFile(contentPath), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    DecodedImage image;
    if (!DecodeImage(bytes, u"item.png", image)) return {0, 0};
    const int w = image.info.width, h = image.info.height;
    const auto opaque = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h &&
               (image.argb[std::size_t(y) * w + x] >> 24) >= 250;
    };
    std::pair<int, int> best{w / 2, h / 2};
    long bestDistance = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!opaque(x, y) || !opaque(x + 1, y) || !opaque(x - 1, y) || !opaque(x, y + 1) ||
                !opaque(x, y - 1))
                continue;
            const long d = long(2 * x - w) * (2 * x - w) + long(2 * y - h) * (2 * y - h);
            if (bestDistance < 0 || d < bestDistance) {
                bestDistance = d;
                best = {x, y};
            }
        }
    return best;
}

bool Named(const std::string& picture, const std::vector<std::string>& names) {
    for (const std::string& name : names)
        if (picture.size() >= name.size() &&
            picture.compare(picture.size() - name.size(), name.size(), name) == 0 &&
            picture[picture.size() - name.size() - 1] == '\\')
            return true;
    return false;
}

}  // namespace

std::vector<std::pair<int, int>> ItemClickPoints(const std::string& level,
                                                 const std::vector<std::string>& only, bool except,
                                                 bool crowns) {
    const nlohmann::json scene = nlohmann::json::parse(
        ReadTextFile(std::string(KELDMOOR_SOURCE_DIR) + "/content/demo/scenes/" + level + ".json"),
        nullptr, false);
    std::vector<std::pair<int, int>> points;
    if (!scene.is_object()) return points;
    // The named ones in the order asked for; the others in scene order.
    std::vector<nlohmann::json> items;
    for (const auto& object : scene["objects"])
        if (object.value("kind", "") == "ITEM" && bool(object.value("bonusRoundOnly", 0)) == crowns)
            items.push_back(object);
    const auto pointOf = [](const nlohmann::json& item) {
        const auto [sx, sy] = SolidPoint(item.value("name", ""));
        return std::pair<int, int>{item["position"].value("x", 0) + sx,
                                   item["position"].value("y", 0) + sy};
    };
    if (except) {
        for (const auto& item : items)
            if (!Named(item.value("name", ""), only)) points.push_back(pointOf(item));
    } else {
        for (const std::string& name : only)
            for (const auto& item : items)
                if (Named(item.value("name", ""), {name})) points.push_back(pointOf(item));
    }
    return points;
}

WholeGameMoves& WholeGameMoves::At(double t) {
    t_ = t;
    return *this;
}

WholeGameMoves& WholeGameMoves::Wait(double seconds) {
    t_ += seconds;
    return *this;
}

namespace {
std::string Time(double t) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", t);
    return text;
}
}  // namespace

WholeGameMoves& WholeGameMoves::Click(int x, int y, double after) {
    replay_ += Time(t_) + " click " + std::to_string(x) + " " + std::to_string(y) + "\n";
    t_ += after;
    return *this;
}

WholeGameMoves& WholeGameMoves::Key(const std::string& key, double after) {
    replay_ += Time(t_) + " key " + key + "\n";
    t_ += after;
    return *this;
}

WholeGameMoves& WholeGameMoves::Text(const std::string& text, double after) {
    replay_ += Time(t_) + " text " + text + "\n";
    t_ += after;
    return *this;
}

WholeGameMoves& WholeGameMoves::Returns(int count, double gap) {
    for (int i = 0; i < count; ++i) Key("return", gap);
    return *this;
}

WholeGameMoves& WholeGameMoves::Check(const std::string& name) {
    // Just before the next move, so that the state is the one the move meets.
    checkpoints_.push_back({name, t_ - 0.1});
    return *this;
}

WholeGameMoves& WholeGameMoves::FindAll(const std::string& level,
                                        const std::vector<std::string>& first) {
    for (const auto& [x, y] : ItemClickPoints(level, first, false))
        Click(x, y, 1.0).Key("return", 1.0);
    // Every level lists all its lines at once, so one click on each thing finds it; no click
    // misses, and the last one finishes the level.
    for (const auto& [x, y] : ItemClickPoints(level, first, true)) Click(x, y, 0.3);
    return *this;
}

WholeGameMoves& WholeGameMoves::Level(const std::string& level,
                                      const std::vector<std::string>& first) {
    Click(kLevelX, kLevelY, 4.0).Check(level);
    FindAll(level, first);
    return Wait(2.5).Key("return", 4.5);  // "Well done!", then on to the map or the puzzle
}

WholeGameMoves WholeGameMoves::Play(bool timed) {
    WholeGameMoves m;
    // A new player's name, Play, the mode.
    m.At(2.1).Check("splash");
    m.At(14.5).Text("Anna").Key("return", 2.5);
    m.At(17.5).Click(400, 300, 0.6).Click(400, timed ? 342 : 282, 4.0).Check("node1_map");
    // The chapel's bell swings while the player goes on, then back to the map.
    m.Click(420, 210, 4.0).Check("n1_chapel").Click(260, 110, 0.5).Check("bell_swinging");
    // The chapel's coded letter (the decode puzzle), left for the map.
    m.Wait(2.0).Click(580, 485, 4.0).Check("n1_decode").Click(kBackX, kBackY, 4.0);
    // The harbour's cannonballs: "Play again?" answered no, then leaving (no: back to the map).
    m.Click(610, 430, 4.0).Click(275, 520, 4.0).Check("n1_cannonball");
    m.Click(110, 495, 1.0).Check("cannon_again").Key("escape", 1.0);
    m.Click(kBackX, kBackY, 1.0).Check("cannon_leave").Key("escape", 4.0).Check("node1_map_again");
    m.Click(700, 190, 1.0).Key("return", 4.0).Check("n1_vestry");  // the story, the vestry
    if (timed) {
        // Misses three at a time cost ten times the clock for three seconds, until the time runs
        // out; Enter closes the miss boxes and the timeout's, which restarts the chapter.
        for (int round = 0; round < 45; ++round)
            m.Click(kNowhereX, kNowhereY, 0.3)
                .Click(kNowhereX, kNowhereY, 0.3)
                .Click(kNowhereX, kNowhereY, 0.6)
                .Returns(2);
        m.Wait(3.0).Check("restarted").Click(700, 190, 4.0).Check("n1_vestry_again");
    }
    m.Wait(11.0).Key("return", 0.8);  // the hint tutorial after ten idle seconds
    m.FindAll("n1_vestry", {"key.png", "oil.png"}).Wait(2.5).Key("return", 4.5);
    m.Check("arch_puzzle").Wait(11.0).Key("return", 0.8).Wait(11.0).Key("return", 0.8);
    m.Click(475, 330, 1.0).Check("gate_tried").Key("return", 0.8);  // the gate is locked
    // The key combined with the oil in the bag, the oiled key on the gate.
    m.Click(kItemsX, kItemsY, 0.6).Click(kSlot0X, kSlotY, 0.6).Click(kSlot1X, kSlotY, 1.5);
    m.Key("return", 1.0).Click(kSlot0X, kSlotY, 0.6).Click(475, 330, 3.0).Key("return", 1.0);
    m.Check("gate_open").Click(475, 335, 4.0).Check("n1_anagram");
    // Each stage solved shows the scroll with one piece more; the last, the whole scroll.
    for (int stage = 0; stage < 3; ++stage) {
        m.Click(kSkipX, kSkipY, 3.0);
        if (stage == 2) m.Check("scroll_whole");
        m.Key("return", 4.5);
    }
    m.Wait(2.0).Key("return", 3.0).Key("return", 1.5).Check("arch_done");
    // The vestry's bonus round: its two crowns are the list.
    m.Click(300, 555, 4.0).Check("bonus_round");
    for (const auto& [x, y] :
         ItemClickPoints("n1_vestry", {"crown.png", "crown2.png"}, false, true))
        m.Click(x, y, 1.0);
    m.Wait(2.5).Check("bonus_done").Key("return", 4.5).Check("after_bonus");
    m.Click(500, 330, 4.0);  // the map's arch, on to the road
    m.Click(520, 500, 4.5).Check("node2_map");
    // The in-game menu (Escape) with its options and help, then back to the game.
    m.Key("escape", 1.0).Check("menu").Click(400, 303, 1.0).Check("options").Key("escape", 1.0);
    m.Click(400, 353, 1.0).Check("help").Key("escape", 1.0).Click(400, 203, 1.5);
    // Node 2: the shrine, then the passage, where the geode and the mallet make the shard.
    m.Click(kLevelX, kLevelY, 4.0).Check("n2_shrine").Wait(11.0).Key("return", 0.8);
    // A crown in the picture: five hints more.
    const auto crown = ItemClickPoints("n2_shrine", {"crown.png"}, false, true).at(0);
    m.Click(crown.first, crown.second, 2.0).Check("crown_taken");
    m.FindAll("n2_shrine", {"geode.png", "mallet.png"}).Wait(2.5).Key("return", 4.5);
    m.Check("node2_map_again").Click(kOtherX, kOtherY, 4.0).Check("n2_passage");
    m.Wait(11.0).Key("return", 0.8);  // the combining tutorial
    m.Click(kItemsX, kItemsY, 0.6).Click(kSlot0X, kSlotY, 0.6).Click(kSlot1X, kSlotY, 1.5);
    m.Key("return", 1.0).Click(kSlot0X, kSlotY, 0.6).Click(505, 295, 2.5).Key("return", 1.0);
    m.Check("seal_open")
        .Click(kBackX, kBackY, 3.5)
        .Check("node2_done")
        .Wait(0.5)
        .Click(kAdvanceX, kAdvanceY, 4.0);
    // Node 3: the gallery, where every hint of the second line is bought, dearest last: the
    // silhouette, then the picture, then the sparkle; a fourth ask sparkles again for nothing.
    m.Check("node3_map").Click(kLevelX, kLevelY, 4.0).Check("n3_gallery");
    m.Click(kSecondLineX, kSecondLineY, 1.0).Check("hint_prompt");
    m.Click(kHintOptionX, kHintOptionY[0], 1.0).Check("hint_silhouette");
    m.Click(kSecondLineX, kSecondLineY, 1.0).Check("hint_prompt_again");
    m.Click(kHintOptionX, kHintOptionY[1], 1.0).Check("hint_picture");
    m.Click(kSecondLineX, kSecondLineY, 1.0).Click(kHintOptionX, kHintOptionY[2], 0.5);
    m.Check("hint_sparkle").Wait(2.0).Click(kSecondLineX, kSecondLineY, 0.5).Check("hint_again");
    m.FindAll("n3_gallery").Wait(2.5).Key("return", 4.5).Check("paintings");
    m.Click(kSkipX, kSkipY, 3.0)
        .Key("return", 1.0)
        .Click(kOnwardX, kOnwardY, 2.5)
        .Key("return", 4.5);
    // Node 4: the quay, the miller's riddle (a wrong answer first).
    m.Check("node4_map").Level("n4_quay").Click(kOtherX, kOtherY, 4.0).Key("return", 1.0);
    m.Check("n4_clues").Click(300, 300, 1.0).Key("return", 1.0).Click(640, 300, 3.5);
    m.Key("return", 4.0).Check("node4_done").Wait(0.5).Click(kAdvanceX, kAdvanceY, 4.0);
    // Node 5: the belfry, the bells from the largest to the smallest.
    // The largest rings, then a wrong one breaks the peal off; then the whole peal, each bell
    // struck while the one before still rings.
    m.Check("node5_map").Level("n5_belfry").Key("return", 1.0).Check("music_puzzle");
    m.Click(450, 200, 0.5).Check("bell_ringing").Click(705, 200, 0.6).Check("bell_wrong");
    m.Key("return", 1.0);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {450, 200}, {625, 200}, {260, 200}, {705, 200}, {520, 200}, {335, 200}})
        m.Click(x, y, 1.6);
    m.Wait(1.0).Key("return", 4.5);
    // Node 6: the garden, the trowel, the torn letter.
    m.Check("node6_map").Level("n6_garden", {"trowel.png"}).Check("garden_puzzle");
    m.Click(kItemsX, kItemsY, 0.6).Click(kSlot0X, kSlotY, 0.6).Click(490, 435, 2.0);
    m.Click(490, 435, 4.0).Check("n6_letter").Click(kSkipX, kSkipY, 2.0).Key("return", 4.5);
    // Node 7: the cottage, the egg's four latches.
    m.Check("node7_map").Level("n7_cottage").Check("white_puzzle");
    for (const auto& [x, y] :
         std::vector<std::pair<int, int>>{{410, 215}, {550, 215}, {410, 345}, {550, 345}})
        m.Click(x, y, 1.0);
    // The egg opens (a fade, half a second, the gem's flight) before the gem's box.
    m.Wait(4.0).Key("return", 4.5);
    // Node 8: the library, the prism on the window, the knight on the board.
    m.Check("node8_map").Level("n8_library", {"prism.png", "knight.png"}).Check("blue_puzzle");
    m.Click(kItemsX, kItemsY, 0.6).Click(kSlot0X, kSlotY, 0.6).Click(280, 140, 1.0);
    m.Click(kSlot0X, kSlotY, 0.6).Click(580, 330, 1.5).Returns(6).Wait(3.0);
    // Node 9: the hall's five figurines, the figurines puzzle.
    m.Check("node9_map")
        .Level("n9_hall", {"figurine1.png", "figurine2.png", "figurine3.png", "figurine4.png",
                           "figurine5.png"});
    m.Check("green_puzzle").Click(kSkipX, kSkipY, 2.0).Key("return", 1.0);
    m.Click(kOnwardX, kOnwardY, 2.5).Key("return", 4.5);
    // Node 10: the throne room, then on.
    m.Check("node10_map").Level("n10_throne").Wait(-0.5).Check("node10_done").Wait(0.5);
    m.Click(kAdvanceX, kAdvanceY, 4.0);
    // Node 11: the crypt's three stones in the lid, then the buttons.
    m.Check("node11_map").Level("n11_crypt", {"chunk1.png", "chunk2.png", "chunk3.png"});
    m.Key("return", 1.0).Check("tomb_puzzle").Click(kItemsX, kItemsY, 0.6);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{316, 163}, {466, 163}, {616, 163}})
        m.Click(kSlot0X, kSlotY, 0.6).Click(x, y, 1.0);
    m.Key("return", 1.0).Click(kSkipX, kSkipY, 2.0).Click(kOnwardX, kOnwardY, 2.5);
    m.Key("return", 4.5);
    // Node 12: the crown's gems, the closing story, the main menu.
    m.Check("node12_map").Click(kOtherX, kOtherY, 4.0).Check("n12_gems");
    m.Click(kSkipX, kSkipY, 4.0).Key("return", 4.5).Check("mainmenu");
    // The main menu's boxes: the players (Ben added, his deletion refused, Anna chosen again),
    // help, and a Quit that asks and is refused.
    m.Click(400, 370, 1.0).Check("players").Click(275, 448, 1.0).Check("new_player");
    m.Text("Ben").Key("return", 2.0).Click(400, 448, 1.0).Check("delete_player");
    m.Key("escape", 2.0).Click(400, 219, 1.0).Click(525, 448, 1.0).Check("anna_again");
    // Help: the third page (two pages on), then the credits.
    m.Click(400, 440, 1.0).Check("main_help").Click(667, 537, 1.0).Click(667, 537, 1.0);
    m.Check("help_page3").Click(535, 537, 1.0).Check("credits").Key("escape", 1.0);
    m.Click(400, 510, 1.0).Check("quit_ask").Key("escape", 1.0).Check("menu_at_rest");
    return m;
}
