/*
 * Runs two emitters in turn and leaves its own particle list unused: drawing, updates and device
 * calls go to the path and ring emitters. Update polls the path's travelling flag to start the
 * burst and the ring's IsFinished to begin again.
 */
#include "scene/ChainedEffect.h"

#include "platform/ViewSize.h"

ChainedEffect::ChainedEffect(std::unique_ptr<PathEmitter> pathEmitter,
                             std::unique_ptr<RingEmitter> ringEmitter, bool repeatTrail)
    : EffectEmitter(kViewCentreX, kViewCentreY),
      path(std::move(pathEmitter)),
      ring(std::move(ringEmitter)),
      repeat(repeatTrail) {}

void ChainedEffect::Draw() {
    if (!active) return;
    if (path) path->Draw();
    if (ring) ring->Draw();
}

void ChainedEffect::Update(float elapsed) {
    if (!active || !path || !ring) return;
    if (phase == kTravelling) {
        path->Update(elapsed);
        if (!path->travelling) {
            phase = kBursting;
            ring->Spawn();
        }
        // The ring is first updated on the next call, so this step's elapsed time does not move
        // the new burst.
        return;
    }
    // The path is still updated during the burst, so that particles it left behind do not freeze.
    path->Update(elapsed);
    ring->Update(elapsed);
    if (ring->IsFinished() && repeat) {
        phase = kTravelling;
        path->Restart();
        path->Spawn();
    }
}

void ChainedEffect::ReleaseDeviceObjects() {
    if (path) path->ReleaseDeviceObjects();
    if (ring) ring->ReleaseDeviceObjects();
}

void ChainedEffect::RestoreDeviceObjects() {
    if (path) path->RestoreDeviceObjects();
    if (ring) ring->RestoreDeviceObjects();
}
