/*
 * Runs a hidden-object level whose progress lives in game state tags prefixed with the level name.
 * SetUpLevel must therefore come before the hint levels are read or recorded; it picks new items
 * or restores earlier ones, then reads the line names. Update ages finished lines and the miss
 * count, and Action starts bonus rounds and hint sparkles.
 */
#include "screens/HiddenObjectLevel.h"

#include <algorithm>

#include "files/NoCase.h"
#include "files/TextHelpers.h"
#include "platform/Singletons.h"
#include "platform/WideFormat.h"
#include "scene/HiddenItem.h"
#include "scene/Scene.h"
#include "screens/ScreenServices.h"
#include "script/GameState.h"

namespace {

constexpr float kMissWindowSeconds = 5.0f;

WString HintTagName(WStringView level, const HiddenItem& item) {
    return FormatWide(u"%s_hint_%s", {level, FileNamePart(item.name)});
}

}  // namespace

HiddenObjectLevel::HiddenObjectLevel() {
    kind = kHiddenObjectLevel;
    showsHintCounter = true;
    levelTimer = true;
    SetSidebarPanel(0);
    creditPopup = std::make_unique<Object2D>();
    creditPopup->SetName(u"interface\\hintcredits.png");
}

// An unfinished level is remembered as the location to return to, unless the last location
// contains "decode". This needs both the scene and the game state to be alive still.
HiddenObjectLevel::~HiddenObjectLevel() {
    CloseHintHighlight();
    CloseHintPrompt();
    lines.clear();
    if (!g_currentScene || finished || !g_gameState) return;
    GameState::Value last;
    g_gameState->getState(u"last_location", &last);
    if (!ContainsNoCase(last, u"decode")) RememberLocation();
}

void HiddenObjectLevel::SetUpLevel(WStringView name, int lines_, int fourth) {
    levelName.assign(name);
    lineCount = std::int16_t(lines_);
    fourthToken = std::int16_t(fourth);
    bonusRound = 0;
    finished = false;
    if (!g_gameState) return;
    // A negative result means the tag is not set; any other value, 0 included, counts as set.
    if (g_gameState->getTag(FormatWide(u"%s_bonus", {levelName})) >= 0) bonusRound = 1;
    const WString started = FormatWide(u"%s_started", {levelName});
    if (g_gameState->getTag(started) < 0) {
        // Set at once, so that the next visit restores these items instead of choosing again.
        g_gameState->setTag(started, 0);
        ChooseItems();
    } else {
        RestoreItems();
    }
    ReadLineNames();
}

void HiddenObjectLevel::Update(float dt) {
    ScreenBase::Update(dt);
    // The fade counts seconds since the line was done and stops at kGoneSeconds.
    for (auto& line : lines) {
        if (line->done && line->fade < kGoneSeconds)
            line->fade = std::min(kGoneSeconds, line->fade + dt);
    }
    missTimer += dt;
    // Misses are forgotten together, not one by one: the first update past five seconds clears the
    // whole count.
    if (missTimer > kMissWindowSeconds) {
        missTimer = 0;
        misses = 0;
    }
}

void HiddenObjectLevel::Action(WStringView word1, WStringView word2, WStringView word3) {
    (void)word2, (void)word3;
    if (EqualsNoCase(word1, u"bonus")) {
        // Raised before the new items are chosen; the old lines go first, so the rounds do not
        // mix.
        ++bonusRound;
        lines.clear();
        ChooseItems();
        ReadLineNames();
    } else if (EqualsNoCase(word1, u"hint") && hintTarget) {
        PlayEffectSound(u"sounds\\hint.wav");
        StartHintSparkle();
    }
}

std::int16_t HiddenObjectLevel::ReadHintLevel(HiddenItem& item) const {
    const std::int16_t bits = g_gameState ? g_gameState->getTag(HintTagName(levelName, item)) : -1;
    // A missing tag or game state gives -1, whose bits are all set; it must become 0 before
    // RecordHintLevel combines it with new bits.
    item.hintLevel = std::max<std::int16_t>(bits, 0);
    return item.hintLevel;
}

void HiddenObjectLevel::RecordHintLevel(HiddenItem& item, std::int16_t bits) {
    // Levels add up: a stored 1 with new bits 4 gives 5, and recording the same level twice
    // changes nothing.
    item.hintLevel = std::int16_t(ReadHintLevel(item) | bits);
    if (g_gameState) g_gameState->setTag(HintTagName(levelName, item), item.hintLevel);
}

void HiddenObjectLevel::AddStateJson(nlohmann::json& screen) const {
    nlohmann::json listed = nlohmann::json::array();
    for (const auto& line : lines) {
        listed.push_back({{"text", Utf16ToUtf8(line->text)},
                          {"count", line->count},
                          {"found", line->found},
                          {"done", line->done}});
    }
    screen["lines"] = std::move(listed);
    screen["misses"] = misses;
    screen["bonusRound"] = bonusRound;
}
