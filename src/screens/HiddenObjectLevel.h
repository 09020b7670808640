#pragma once
// The hidden-object level: the scene's hidden items, of which the level chooses a list for the
// player to find. A press in the picture finds a listed item, takes a crown (more hint credits)
// or misses (three quick misses in timed mode cost time); a press on a list line asks for a hint.
// When the list is done the level records it and leads on to the map or the node's puzzle.
// Everything needed to resume lives in tags and states named after the level.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Text.h"
#include "screens/ListLine.h"
#include "screens/ScreenBase.h"

class HiddenItem;
class EffectEmitter;

// What a finished level queues: the node's puzzle scene after its last level (empty for a node
// without one), else the way back to the map.
WStringView NodePuzzleScript(int node);
// The level's text file "scenes\<level>.txt": a header row, then per row an item's description,
// its list text and, for sets, the plural, separated by these.
WString LevelFileName(WStringView level);
inline constexpr WStringView kLevelRowSeparators = u"\t\n";
inline constexpr WStringView kLevelToMapScript = u"fade out, scene map, fade in";

class HiddenObjectLevel : public ScreenBase {
public:
    static constexpr int kOpenLines = 12;        // lines shown, and findable, at once
    static constexpr int kMaxSceneItems = 248;   // hidden items a level chooses from
    static constexpr float kFadeSeconds = 1.0f;  // a completed line fades out
    static constexpr float kGoneSeconds = 1.5f;  // and its gap has closed

    HiddenObjectLevel();
    ~HiddenObjectLevel() override;

    // The level's name, how many lines to choose, and a number kept but unused. Chooses the
    // items on a first visit and restores the list on later ones.
    void SetUpLevel(WStringView name, int lineCount, int fourthToken);

    void Update(float dt) override;
    void Draw() override;
    void OnLeftDown(int x, int y) override;
    // "bonus" starts a bonus round; "hint" sparkles over the hinted item.
    void Action(WStringView word1, WStringView word2, WStringView word3) override;
    void RecordHintLevel(HiddenItem& item, std::int16_t bits) override;
    // The hint levels bought for the item, also into its hintLevel.
    std::int16_t ReadHintLevel(HiddenItem& item) const;
    // "lines" (text, count, found, done), "misses", "bonusRound".
    void AddStateJson(nlohmann::json& screen) const override;

    void ChooseItems();
    void RestoreItems();
    // Display names from the level's text file "scenes\<level>.txt".
    void ReadLineNames();

    std::int16_t misses = 0;
    std::vector<std::unique_ptr<ListLine>> lines;  // in list order
    std::int16_t itemStateCount = 0;               // the next "<level>_item<n>" to write
    FixedWString<32> levelName;
    std::int16_t lineCount = 0;
    std::int16_t fourthToken = 0;
    std::int16_t bonusRound = 0;  // positive in the bonus round
    bool finished = false;
    HiddenItem* hintTarget = nullptr;  // not owned
    float missTimer = 0;
    EffectEmitter* hintSparkle = nullptr;  // owned by the effects

    struct LineHit {
        ListLine* line;
        int centreY;
    };
    // The open line whose text is under the point; none while a completed line still moves.
    LineHit HitTestList(int x, int y) const;

private:
    // Appends a new line for the item and writes the item's state.
    ListLine& NewLine(HiddenItem& item);
    void AddToLine(ListLine& line, HiddenItem& item);
    void RebuildLineTexts();
    bool InBonusRound() const { return bonusRound > 0; }
    bool CountsThisRound(const HiddenItem& item) const;

    void DrawList();
    // A value for what DrawList would draw: the same value, the same calls.
    std::uint64_t ListContent() const;
    void PressPicture(int x, int y);
    void TakeCrown(HiddenItem& item);
    // The open line among the first twelve that lists the item, not yet picked up.
    ListLine* OpenLineListing(const HiddenItem& item);
    void Find(HiddenItem& item, ListLine& line);
    void Miss();
    void RecordCrown(const HiddenItem& item);
    void RecordFind(const HiddenItem& item, bool lineDone);
    void CheckCompletion();

    void StartCrownBurst(const HiddenItem& item);
    void StartHintSparkle();
    bool OwnsEffect(const EffectEmitter* effect) const;
};
