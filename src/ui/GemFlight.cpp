/*
 * Moves at most one gem at a time: start picks it, update advances its progress until it arrives,
 * and draw places it by that progress. The gems at rest are read from the game state's tags on
 * every draw, so no list of found gems is kept here.
 */
#include "ui/GemFlight.h"

#include "platform/Singletons.h"
#include "platform/WideFormat.h"
#include "scene/ChainedEffect.h"
#include "scene/Screen.h"
#include "script/GameState.h"
#include "ui/Box.h"
#include "ui/InterfaceSounds.h"

GemFlight::GemFlight() {
    // Indexes count from 0 but files and tags from 1: index 0 loads gem1.png and reads
    // "gem1_found".
    for (int i = 0; i < kGemCount; ++i) {
        pictures_[std::size_t(i)] =
            LoadBoxPicture(FormatWide(u"scenes\\sidebar\\gem%d.png", {i + 1}));
        foundTags_[std::size_t(i)] = FormatWide(u"gem%d_found", {i + 1});
    }
}

bool GemFlight::start(int gem) {
    if (gem < 1 || gem > kGemCount) return false;
    // A start during a flight replaces the gem in the air, and the earlier one never reports its
    // arrival.
    flying_ = gem - 1;
    progress_ = 0;
    playInterfaceSound(u"sounds\\gem.wav");
    if (g_currentScreen) g_currentScreen->AddEffect(MakeGemTrail(flying_));
    return true;
}

bool GemFlight::update(float dt) {
    if (flying_ < 0) return false;
    progress_ += dt;
    if (progress_ < 1.0f) return false;
    flying_ = -1;
    return true;
}

bool GemFlight::isShown(int index) const {
    return index != flying_ && g_gameState &&
           g_gameState->getTag(foundTags_[std::size_t(index)]) >= 0;
}

void GemFlight::draw() {
    for (int i = 0; i < kGemCount; ++i) {
        Object2D* picture = pictures_[std::size_t(i)].get();
        if (!picture) continue;
        const GemPlace& gem = kGemPlaces[std::size_t(i)];
        if (isShown(i)) picture->DrawAt(float(gem.placeX), float(gem.placeY), 0, -1);
        if (i != flying_) continue;
        // A straight blend, cut to whole pixels: gem 1 at progress 0.5 is at 570 * 0.5 + 155 * 0.5
        // = 362.5, drawn at x 362.
        const float x = float(gem.startX) * (1.0f - progress_) + float(gem.placeX) * progress_;
        const float y = float(gem.startY) * (1.0f - progress_) + float(gem.placeY) * progress_;
        picture->DrawAt(float(int(x)), float(int(y)), 0, -1);
    }
}
