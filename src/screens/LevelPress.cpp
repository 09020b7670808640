// What a press does in a hidden-object level: a hint request on the list, and in the picture a
// find, a crown or a miss; then the records of it and, after the last find, the way on.
#include <algorithm>

#include "audio/SoundManager.h"
#include "files/EngineTextKeys.h"
#include "files/NoCase.h"
#include "files/TextHelpers.h"
#include "platform/Singletons.h"
#include "platform/WideFormat.h"
#include "scene/HiddenItem.h"
#include "scene/Scene.h"
#include "screens/HiddenObjectLevel.h"
#include "screens/ScreenServices.h"
#include "script/EventQueue.h"
#include "script/GameState.h"

namespace {

constexpr int kListPanelRight = 165;
constexpr int kMissesForPenalty = 3;
constexpr float kPenaltySeconds = 3.0f;

bool TimedMode() {
    return g_gameState && g_gameState->getTag(u"timed_mode") > 0;
}

void Enqueue(WStringView script) {
    if (g_eventQueue) g_eventQueue->enqueueScript(script, nullptr);
}

}  // namespace

void HiddenObjectLevel::OnLeftDown(int x, int y) {
    // A press on the hint controls stops at the base class, so it can't also count as a miss in
    // the picture or ask for another hint.
    if (IsOverHintControls(x, y)) {
        ScreenBase::OnLeftDown(x, y);
        return;
    }
    ScreenBase::OnLeftDown(x, y);
    if (x > kListPanelRight) {
        PressPicture(x, y);
        return;
    }
    if (SidebarPanel() > 0) return;
    const LineHit hit = HitTestList(x, y);
    if (!hit.line) return;
    for (int i = 0; i < hit.line->count; ++i) {
        HiddenItem* item = hit.line->items[std::size_t(i)];
        if (!item->IsVisible()) continue;
        // The first visible item of the line becomes the target. It is stored before the request
        // because StartHintSparkle takes its position from hintTarget, and Find compares against
        // it to close the highlight.
        hintTarget = item;
        ReadHintLevel(*item);
        RequestHint(*item, hit.centreY);
        return;
    }
}

void HiddenObjectLevel::PressPicture(int x, int y) {
    HiddenItem* item =
        g_currentScene ? g_currentScene->ItemAt(std::int16_t(x), std::int16_t(y)) : nullptr;
    if (!item) {
        Miss();
        return;
    }
    // In the bonus round a listed bonus item is found like any listed item; every other item
    // meant for the bonus round is a crown.
    ListLine* line = OpenLineListing(*item);
    if (item->bonusRoundOnly && !(InBonusRound() && line)) {
        TakeCrown(*item);
    } else if (line) {
        Find(*item, *line);
    } else {
        Miss();
    }
}

// An item whose pickup has begun is refused, so a second press on it can't raise the line's found
// count again. Completed lines are skipped before counting, so the next line becomes findable as
// soon as one is completed.
ListLine* HiddenObjectLevel::OpenLineListing(const HiddenItem& item) {
    if (item.pickupStep != 0) return nullptr;
    int open = 0;
    for (auto& line : lines) {
        if (line->done) continue;
        if (++open > kOpenLines) return nullptr;
        if (line->Contains(item)) return line.get();
    }
    return nullptr;
}

void HiddenObjectLevel::TakeCrown(HiddenItem& item) {
    CloseHintPrompt();
    item.StartPickup();
    RecordCrown(item);
    // A crown breaks a run of misses, as a find does.
    misses = 0;
    AwardHintCredits(int(item.position.x) + item.imageWidth / 2, int(item.position.y) - 25);
    StartCrownBurst(item);
    PlayEffectSound(u"sounds\\crown.wav");
}

// Expects an item that the line lists and that is not yet picked up, as OpenLineListing returns
// it. The found count is raised before the text is rebuilt, because the text shows how many are
// left.
void HiddenObjectLevel::Find(HiddenItem& item, ListLine& line) {
    CloseHintPrompt();
    if (&item == hintTarget) CloseHintHighlight();
    PlayEffectSound(u"sounds\\fade.wav");
    item.StartPickup();
    ++line.found;
    const bool lineDone = line.found == line.count;
    if (lineDone) {
        line.done = true;
        line.fade = 0;
    }
    line.RebuildText();
    // Must come before CheckCompletion, which deletes the level's tags and states when the list is
    // done; recorded afterwards, the find would leave new ones behind.
    RecordFind(item, lineDone);
    // Queued ahead of the completion scripts, so the item's own event comes before the success
    // box.
    if (!item.defaultEvent.empty()) Enqueue(item.defaultEvent);
    CheckCompletion();
    misses = 0;
    if (hintSparkle && OwnsEffect(hintSparkle)) hintSparkle->active = false;
}

// Outside timed mode a miss just makes its sound. In timed mode each one restarts missTimer, and
// the third sets the penalty and clears the count, so the next penalty takes three more misses.
void HiddenObjectLevel::Miss() {
    PlayEffectSound(u"sounds\\miss.wav");
    if (!TimedMode()) return;
    ++misses;
    missTimer = 0;
    if (misses < kMissesForPenalty) return;
    misses = 0;
    penaltyTime = kPenaltySeconds;
    OpenBox(11, EngineText::miss, false);
    // A penalty sound still playing is stopped, so the new one doesn't overlap it.
    if (g_soundManager && g_soundManager->IsSoundPlaying(u"penalty.wav")) {
        g_soundManager->StopSound(u"penalty");
    }
    PlayEffectSound(u"sounds\\penalty.wav");
}

// Takes the first free number, since RestoreItems reads the crowns from 0 up to the first gap. The
// entry is written with its "*" at once; RestoreItems hides only marked crowns.
void HiddenObjectLevel::RecordCrown(const HiddenItem& item) {
    if (!g_gameState) return;
    GameState::Value value;
    int n = 0;
    while (g_gameState->getState(FormatWide(u"%s_crown%d", {levelName, n}), &value)) ++n;
    g_gameState->setState(FormatWide(u"%s_crown%d", {levelName, n}),
                          WString(FileNamePart(item.name)) + u"*");
}

void HiddenObjectLevel::RecordFind(const HiddenItem& item, bool lineDone) {
    if (!g_gameState) return;
    const WStringView picture = FileNamePart(item.name);
    GameState::Value value;
    for (int n = 0; g_gameState->getState(FormatWide(u"%s_item%d", {levelName, n}), &value); ++n) {
        // An entry already found ends in "*" and no longer equals the plain name, so the first
        // unmarked entry is the one marked. With item0 "vase*" and item1 "coin", finding the coin
        // turns item1 into "coin*".
        if (!EqualsNoCase(value, picture)) continue;
        g_gameState->setState(FormatWide(u"%s_item%d", {levelName, n}), WString(picture) + u"*");
        break;
    }
    // The found tag counts lines, not items: a set of five adds 1, when its last item is found. A
    // missing tag reads negative and starts at 1.
    if (!lineDone) return;
    const WString found = FormatWide(u"%s_found", {levelName});
    const std::int16_t count = g_gameState->getTag(found);
    g_gameState->setTag(found, count < 0 ? 1 : count + 1);
}

// Lines that belong to the other round don't hold up completion. The finished flag lets the rest
// run once, as a second run would raise the node's done count again.
void HiddenObjectLevel::CheckCompletion() {
    if (finished) return;
    for (const auto& line : lines) {
        if (!line->done && CountsThisRound(line->First())) return;
    }
    if (!g_gameState) return;
    // Everything whose name contains the level's name goes, so the _done tag has to be written
    // after this; before it, the tag would be removed too.
    g_gameState->removeTagsContaining(levelName);
    g_gameState->removeStatesContaining(levelName);
    g_gameState->setTag(FormatWide(u"%s_done", {levelName}), 0);
    const int node = g_gameState->getTag(u"current_node");
    const WString doneTag = FormatWide(u"node%d_done", {node});
    const int done = std::max<int>(g_gameState->getTag(doneTag), 0) + 1;
    g_gameState->setTag(doneTag, done);
    // Read before the success script is queued, which could itself make the queue busy.
    const bool busy = g_eventQueue && g_eventQueue->isBusy();
    Enqueue(FormatWide(
        busy ? u"sounda success, buttonbox 9 %s" : u"wait 1.5, sounda success, buttonbox 9 %s",
        {EngineText::level_done}));
    // MapScreen sets the count tag to the number of the node's locations. With 5 of them, the
    // fifth completed level leads to the puzzle and the earlier four to the map.
    if (done == g_gameState->getTag(FormatWide(u"node%d_count", {node}))) {
        Enqueue(NodePuzzleScript(node));
    } else {
        Enqueue(kLevelToMapScript);
    }
    finished = true;
}

WStringView NodePuzzleScript(int node) {
    static const char16_t* const kScripts[] = {
        u"fade out, scene arch_puzzle, fade in",  u"fade out, scene passage_puzzle, fade in",
        u"fade out, scene paintings, fade in",    u"fade out, scene marble_puzzle, fade in",
        u"fade out, scene music_puzzle, fade in", u"fade out, scene garden_puzzle, fade in",
        u"fade out, scene white_puzzle, fade in", u"fade out, scene blue_puzzle, fade in",
        u"fade out, scene green_puzzle, fade in", u"fade out, scene throne_puzzle, fade in",
        u"fade out, scene tomb_puzzle, fade in",
    };
    // Nodes 1 to 11 map to indexes 0 to 10; any other node gets an empty script.
    return node >= 1 && node <= 11 ? kScripts[node - 1] : u"";
}
