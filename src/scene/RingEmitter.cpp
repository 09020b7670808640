/*
 * Places particles one after another around a circle and sends them outward, stepping an angle
 * held in one file-level variable rather than in the emitter.
 */
#include "scene/RingEmitter.h"

#include <cmath>
#include <numbers>

namespace {
constexpr float kFullCircle = 2.0f * std::numbers::pi_v<float>;
float g_ringAngle = 0;
}  // namespace

RingEmitter::RingEmitter(float viewX, float viewY, float ringRadius)
    : EffectEmitter(viewX, viewY), radius(ringRadius) {
    spawnTimer = 1.0f;
    spawnInterval = 1.0f;
    lifetime = 1.0f;
    lifetimeRandom = 0;
    particleSize = 35.0f;
    speed = 50.0f;
    spin = std::numbers::pi_v<float>;
    // Computed once here: batchSize steps make one full turn.
    angleStep = kFullCircle / batchSize;
}

float RingEmitter::SharedAngle() {
    return g_ringAngle;
}
void RingEmitter::SetSharedAngle(float radians) {
    g_ringAngle = radians;
}

// Steps before placing, so a particle lands one step past the stored angle. Offset and velocity
// share the same cosine and sine, which makes the motion radial.
void RingEmitter::Place(EmitterParticle& particle, int) {
    // Kept within one turn, so that it keeps its precision however long the game runs.
    g_ringAngle = std::fmod(g_ringAngle + angleStep, kFullCircle);
    const float c = std::cos(g_ringAngle), s = std::sin(g_ringAngle);
    particle.position = {emitterPosition.x + c * radius, emitterPosition.y + s * radius, 0.0f};
    particle.velocity = {c * speed, s * speed, 0.0f};
}
