#pragma once
// Particles at rest on a circle around the emitter, each batch spread evenly around it from the
// emitter's own current angle (kept in `angleStep`).
#include "scene/EffectEmitter.h"

class HaloEmitter : public EffectEmitter {
public:
    HaloEmitter(float viewX, float viewY, float haloRadius);

    float radius;

protected:
    void Place(EmitterParticle& particle, int batch) override;
};
