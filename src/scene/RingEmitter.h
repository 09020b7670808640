#pragma once
// Particles on a circle around the emitter, moving outward. Every ring emitter steps one angle
// that they all share, so a second ring continues where the first one stopped.
#include "scene/EffectEmitter.h"

class RingEmitter : public EffectEmitter {
public:
    RingEmitter(float viewX, float viewY, float ringRadius);

    // The angle shared by all ring emitters, in radians from 0 to 2 pi.
    static float SharedAngle();
    static void SetSharedAngle(float radians);

    float radius;

protected:
    void Place(EmitterParticle& particle, int batch) override;
    // A ring spawns on its timer only when continuous; otherwise only when told to.
    bool SpawnsOnTimer() const override { return continuous; }
};
