// The sparkle trail of a flying gem: sparkles strewn along its way, and a ring of them bursting
// where it lands.
#include <numbers>

#include "platform/WideFormat.h"
#include "scene/ChainedEffect.h"
#include "ui/GemFlight.h"

namespace {

// Slightly slower than the gem, which covers its way in one second; at this rate the trail needs
// about 1.1 seconds.
constexpr float kTrailProgressPerSecond = 0.9f;
// The place in the table is the gem's top-left corner, so the offset moves the burst's centre
// inward: gem 1 at (155, 573) bursts around (160, 578).
constexpr float kBurstOffset = 5.0f, kBurstRadius = 15.0f;

std::unique_ptr<PathEmitter> MakeTrail(const GemPlace& gem, WStringView texture) {
    // These are the same two points between which GemFlight::draw blends, which keeps the sparkles
    // on the gem's line.
    const ViewPoint points[] = {{float(gem.startX), float(gem.startY)},
                                {float(gem.placeX), float(gem.placeY)}};
    auto trail = std::make_unique<PathEmitter>(points, false, kTrailProgressPerSecond);
    trail->Configure(texture, 500, 0.01f, 3.0f, 2.0f);
    trail->SetLifetime(0.5f, 0.0f);
    trail->SetParticleLook(20.0f, true, true, true, true);
    trail->SetModes(true, false, true);
    trail->SetSpin(2.25f, true);
    trail->SetSpread(8.0f, 8.0f);
    trail->SetSpeed(10.0f);
    return trail;
}

std::unique_ptr<RingEmitter> MakeBurst(const GemPlace& gem, WStringView texture) {
    auto burst = std::make_unique<RingEmitter>(float(gem.placeX) + kBurstOffset,
                                               float(gem.placeY) + kBurstOffset, kBurstRadius);
    burst->Configure(texture, 15, 0.0f, 15.0f, 0.0f);
    burst->SetAngleStep(2.0f * std::numbers::pi_v<float>);
    burst->SetParticleLook(25.0f, false, false, false, false);
    burst->SetModes(true, false, true);
    return burst;
}

}  // namespace

// The index is not checked here and must be 0 to 7; GemFlight::start passes it on only after its
// range test. Trail and burst share one texture, with the number padded to two digits: sparkle 6
// gives magic06.tga.
std::unique_ptr<ChainedEffect> MakeGemTrail(int index) {
    const GemPlace& gem = kGemPlaces[std::size_t(index)];
    const WString texture = FormatWide(u"scenes\\particles\\magic%02d.tga", {gem.sparkle});
    return std::make_unique<ChainedEffect>(MakeTrail(gem, texture), MakeBurst(gem, texture), false);
}
