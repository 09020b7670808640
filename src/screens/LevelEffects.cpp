// The level's two particle effects: the burst where a crown was taken and the sparkle that
// circles a hinted item.
#include <algorithm>

#include "scene/HaloEmitter.h"
#include "scene/HiddenItem.h"
#include "scene/RingEmitter.h"
#include "screens/HiddenObjectLevel.h"

namespace {

constexpr const char16_t* kSparkleTexture = u"scenes\\particles\\magic02.tga";
constexpr float kParticleSize = 25.0f;

// The position is cut to whole pixels and the half width is an integer division, so the centre
// falls on a whole pixel.
float CentreX(const HiddenItem& item) {
    return float(int(item.position.x) + item.imageWidth / 2);
}
float CentreY(const HiddenItem& item) {
    return float(int(item.position.y) + item.imageHeight / 2);
}

void SetSparkleLook(EffectEmitter& effect) {
    effect.SetParticleLook(kParticleSize, false, false, false, false);
    effect.SetModes(true, false, true);
}

}  // namespace

void HiddenObjectLevel::StartCrownBurst(const HiddenItem& item) {
    auto burst = std::make_unique<RingEmitter>(CentreX(item), CentreY(item), 10.0f);
    burst->Configure(kSparkleTexture, 10, 0, 10.0f, 0);
    burst->SetAngleStep(6.2831853f);
    SetSparkleLook(*burst);
    burst->Spawn();
    AddEffect(std::move(burst));
}

void HiddenObjectLevel::StartHintSparkle() {
    // The old sparkle may already have been removed from the effects, so its address is looked up
    // there before it is dereferenced.
    if (hintSparkle && OwnsEffect(hintSparkle)) hintSparkle->active = false;
    const HiddenItem& item = *hintTarget;
    // Half the width competes with the full height: an item 80 wide and 60 high gives max(40, 60)
    // = 60, and so 60 / 3 = 20 particles. Sizes below 36 still get 12, and the cap of 150 gives
    // exactly 50.
    const int size = std::min(150, std::max(item.imageWidth / 2, int(item.imageHeight)));
    const int count = std::clamp(size / 3, 12, 50);
    auto sparkle = std::make_unique<HaloEmitter>(CentreX(item), CentreY(item), float(size));
    sparkle->Configure(kSparkleTexture, count, 0, float(count), 0);
    SetSparkleLook(*sparkle);
    sparkle->SetSpin(2.25f, true);
    sparkle->SetLifetime(1000.0f, 0);
    sparkle->Spawn();
    // The raw pointer is taken before the move, which leaves sparkle null.
    hintSparkle = sparkle.get();
    AddEffect(std::move(sparkle));
}

// Compares addresses without dereferencing effect, so a pointer to an effect that is already gone
// can be tested.
bool HiddenObjectLevel::OwnsEffect(const EffectEmitter* effect) const {
    return std::any_of(effects.begin(), effects.end(),
                       [effect](const auto& owned) { return owned.get() == effect; });
}
