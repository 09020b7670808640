/*
 * Moves an emitter along a straight line and spawns particles around it. Each update spawns at the
 * point reached by the previous one, removes and moves particles, and only then advances the
 * emitter. The view points are converted to centred space once, at construction, and progress then
 * places the emitter between them.
 */
#include "scene/PathEmitter.h"

#include "scene/ParticleRandom.h"

namespace {

Vec3 PathPoint(std::span<const ViewPoint> points, std::size_t i) {
    if (points.empty()) return CentredFromView(0, 0);
    const ViewPoint& point = points[i < points.size() ? i : 0];
    return CentredFromView(point.x, point.y);
}

}  // namespace

PathEmitter::PathEmitter(std::span<const ViewPoint> points, bool continuousPath,
                         float progressPerSecond)
    : EffectEmitter(points.empty() ? 0.0f : points[0].x, points.empty() ? 0.0f : points[0].y),
      progressSpeed(progressPerSecond),
      from(PathPoint(points, 0)),
      to(PathPoint(points, 1)) {
    continuous = continuousPath;
}

// The last particles may outlive the journey, so both conditions are needed.
bool PathEmitter::IsFinished() const {
    return !travelling && liveCount == 0;
}

void PathEmitter::Restart() {
    progress = 0;
    emitterPosition = previousPosition = from;
    travelling = true;
    Clear();
}

void PathEmitter::Update(float elapsed) {
    if (!active) return;
    SceneObject::Update(elapsed);
    if (travelling) RunSpawnTimer(elapsed);
    RemoveDead();
    MoveParticles(elapsed);
    progress += elapsed * progressSpeed;
    if (progress > 1.0f) {
        // The overshoot is dropped: 0.98 plus 0.05 restarts at 0, not 0.03. A path that is not
        // continuous also returns to its first point, but spawns no more.
        progress = 0;
        if (!continuous) travelling = false;
    }
    previousPosition = emitterPosition;
    emitterPosition = {from.x + progress * (to.x - from.x), from.y + progress * (to.y - from.y),
                       from.z + progress * (to.z - from.z)};
}

void PathEmitter::Place(EmitterParticle& particle, int) {
    particle.position = {emitterPosition.x + RandomSigned() * spreadX,
                         emitterPosition.y + RandomSigned() * spreadY, emitterPosition.z};
    // A lifetime of 2 with a random part of 0.5 gives 1.5 to 2.5.
    particle.lifetime = RandomSigned() * lifetimeRandom + lifetime;
    particle.velocity = {RandomSigned() * speed, RandomSigned() * speed, 0.0f};
}
