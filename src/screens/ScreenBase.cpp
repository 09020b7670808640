/*
 * Runs what a screen does each frame around its own content: visual effects, the idle tutorial,
 * the sidebar, the level clock and the rising hint-credit popup. The clock passes from one screen
 * to the next through the level_time tag, read on construction and written back on destruction. A
 * paused game stops all of Update, while an open box holds back only the idle count, the sidebar
 * and, outside a penalty, the clock. Effects are drawn first, so the sidebar, clock and popup lie
 * over them.
 */
#include "screens/ScreenBase.h"

#include <algorithm>

#include "files/EngineTextKeys.h"
#include "files/TextHelpers.h"
#include "platform/LayerSlots.h"
#include "platform/Singletons.h"
#include "platform/WideFormat.h"
#include "render/GuiServices.h"
#include "scene/Scene.h"
#include "screens/IdleTutorials.h"
#include "screens/ScreenServices.h"
#include "script/GameState.h"

namespace {

constexpr float kTutorialIdleSeconds = 10.0f;
constexpr float kPenaltySpeedUp = 9.0f;  // on top of the clock's own pace: ten times as fast
constexpr TextRect kClockRect{25, 505, 156, 533};

// Without a game state this gives -1, which reads as untimed and unfinished, with a clock that
// never counts.
std::int16_t Tag(WStringView name) {
    return g_gameState ? g_gameState->getTag(name) : -1;
}

bool TimedMode() {
    return Tag(u"timed_mode") > 0;
}

}  // namespace

ScreenBase::ScreenBase() {
    levelFinished = Tag(u"level_done") >= 0;
    timeLeft = Tag(u"level_time");
}

ScreenBase::~ScreenBase() {
    // A screen that shows no clock leaves the tag alone, so the time survives a visit to it.
    if (levelTimer && g_gameState) g_gameState->setTag(u"level_time", timeLeft);
}

void ScreenBase::Update(float dt) {
    if (IsGamePaused()) return;
    UpdateEffects(dt);
    if (!IsBoxActive()) {
        idleTime += dt;
        if (idleTime >= kTutorialIdleSeconds) {
            // Starting from zero again puts another ten idle seconds before the next tutorial.
            idleTime = 0;
            RunIdleTutorial(kind);
        }
        UpdateSidebar(dt);
    }
    UpdateLevelClock(dt);
    if (popupFade != 0) popupFade = std::max(0.0f, popupFade - dt);
}

void ScreenBase::UpdateEffects(float dt) {
    for (auto& effect : effects) effect->Update(dt);
    // Finished effects are destroyed here, so a plain pointer kept to one must not be used after
    // this without checking that the list still holds it.
    std::erase_if(effects, [](const auto& effect) { return effect->IsFinished(); });
}

void ScreenBase::UpdateLevelClock(float dt) {
    if (!levelTimer || levelFinished || !TimedMode()) return;
    const bool penalty = penaltyTime > 0;
    // A penalty runs on behind an open box; ordinary time waits until the box closes.
    if (IsBoxActive() && !penalty) return;
    secondFraction += dt;
    if (penalty) {
        // With dt 0.1 the fraction grows by 0.1 + 0.9 = 1, a whole second off the clock. A penalty
        // of 2 seconds thus costs about 20.
        secondFraction += kPenaltySpeedUp * dt;
        penaltyTime = std::max(0.0f, penaltyTime - dt);
    }
    // A long frame can hold several seconds: 2.5 takes off two and carries 0.5 over.
    while (secondFraction >= 1.0f) {
        secondFraction -= 1.0f;
        // Testing for a positive time first opens the box just on the step from 1 to 0; a clock
        // already at 0 or -1 does nothing.
        if (timeLeft > 0 && --timeLeft <= 0) OpenTimeoutBox();
    }
}

void ScreenBase::Draw() {
    for (auto& effect : effects) effect->Draw();
    DrawSidebar();
    if (levelTimer) DrawLevelClock();
    if (popupFade > 0 && creditPopup) {
        // As the fade falls from 1 to 0 the popup climbs 100 pixels and turns transparent; at 0.5
        // it is 50 pixels up with an opacity of 127.
        creditPopup->DrawAt(popupX, popupY - (1.0f - popupFade) * 100.0f, 0,
                            std::int16_t(popupFade * 255.0f));
    }
}

void ScreenBase::DrawLevelClock() {
    if (!g_guiServices) return;
    // The time left in timed mode, else the mode's label.
    constexpr int kClockFont = 8, kLabelFont = 6;
    FixedWString<256> shown;
    const bool timed = TimedMode();
    if (timed) {
        // A time of -1 shows as 00:00, and 125 seconds as 02:05.
        const int seconds = std::max<int>(timeLeft, 0);
        shown.assign(FormatWide(u"%02d:%02d", {seconds / 60, seconds % 60}));
    } else {
        g_guiServices->interfaceTexts.GetInterfaceText(EngineText::mode2, shown);
    }
    // Its text changes once a second at the most: kept as its pixels, put back while it is the
    // same.
    const std::uint64_t content = LayerContent().Add(shown).Add(timed).Value();
    // The key holds the mode besides the text because the mode also picks the font.
    if (g_renderDevice && g_renderDevice->ReuseLayer(kLevelClockLayer, content)) return;
    const DeviceLayer layer(g_renderDevice, kLevelClockLayer, content);
    g_guiServices->text.DrawTextInRect(timed ? kClockFont : kLabelFont, kClockRect, 1, shown, 255,
                                       kTextCentreX | kTextCentreY);
}

void ScreenBase::OnLeftDown(int x, int y) {
    idleTime = 0;
    SidebarMouseDown(x, y);
}

void ScreenBase::OnRightDown(int x, int y) {
    (void)x, (void)y;
    idleTime = 0;
    SidebarDropItem();
}

void ScreenBase::ReleaseDeviceObjects() {
    SidebarReleaseDevice();
    if (creditPopup) creditPopup->ReleaseDeviceObjects();
    for (auto& effect : effects) effect->ReleaseDeviceObjects();
}

void ScreenBase::RestoreDeviceObjects() {
    SidebarRestoreDevice();
    if (creditPopup) creditPopup->RestoreDeviceObjects();
    for (auto& effect : effects) effect->RestoreDeviceObjects();
}

void ScreenBase::AddEffect(std::unique_ptr<EffectEmitter> effect) {
    // Null is dropped here because the loops over the effects call each one without a check.
    if (effect) effects.push_back(std::move(effect));
}

void ScreenBase::AwardHintCredits(int x, int y) {
    if (!creditPopup) return;
    popupX = float(x - creditPopup->imageWidth / 2);
    popupY = float(std::max(y, 50));
    if (g_gameState) g_gameState->setTag(u"hint_count", g_gameState->getTag(u"hint_count") + 5);
    popupFade = 1.0f;
}

void ScreenBase::RememberLocation() {
    if (!g_currentScene || !g_gameState) return;
    WStringView file = FileNamePart(g_currentScene->name);
    // Cuts the four characters of the extension: "node1_map.hm2" becomes "node1_map". The minimum
    // keeps the subtraction from wrapping round for a shorter name, which ends up empty.
    file = file.substr(0, file.size() - std::min<std::size_t>(file.size(), 4));
    g_gameState->setState(u"last_location", file);
}

void ScreenBase::ClipTo(const IntRect& rect) {
    if (g_renderDevice) g_renderDevice->SetClipRect(rect);
}

void ScreenBase::RestoreFullViewport() {
    if (!g_renderDevice) return;
    g_renderDevice->SetClipRect(std::nullopt);
    g_renderDevice->SetViewport(kFullViewport);
}
