/*
 * Lays resting particles out on a circle, with angleStep carrying the current angle from one
 * particle, and one batch, to the next.
 */
#include "scene/HaloEmitter.h"

#include <cmath>
#include <numbers>

namespace {
constexpr float kFullCircle = 2.0f * std::numbers::pi_v<float>;
}  // namespace

HaloEmitter::HaloEmitter(float viewX, float viewY, float haloRadius)
    : EffectEmitter(viewX, viewY), radius(haloRadius) {
    angleStep = 0;
}

void HaloEmitter::Place(EmitterParticle& particle, int batch) {
    particle.position = {emitterPosition.x + std::cos(angleStep) * radius,
                         emitterPosition.y + std::sin(angleStep) * radius, 0.0f};
    particle.velocity = {};
    // Spawn places nothing unless the batch is at least 1, so the divisor is not zero. A batch of
    // 4 from angle 0 lands at 0, 90, 180 and 270 degrees.
    angleStep += kFullCircle / static_cast<float>(batch);
    if (angleStep > kFullCircle) angleStep = 0;
}
