#pragma once
// A trail: the emitter travels in a straight line from the first point to the second and
// spawns around itself as it goes. Continuous paths start over at the first point; the others
// stop travelling when they arrive.
#include <span>

#include "scene/EffectEmitter.h"

struct ViewPoint {
    float x = 0, y = 0;  // view pixels
};

class PathEmitter : public EffectEmitter {
public:
    // The first two points are used; with only one, the path stays on it (no point: the
    // view's top-left corner).
    PathEmitter(std::span<const ViewPoint> points, bool continuousPath, float progressPerSecond);

    // The timed spawn while travelling, dead particles out, the others moved, then the emitter
    // moves along the path.
    void Update(float elapsed) override;
    bool IsFinished() const override;
    // Back to the first point, travelling, with no particles.
    void Restart();

    float progressSpeed;  // path fraction per second
    Vec3 from, to;        // the two path points, centred space
    float progress = 0;   // 0 to 1
    bool travelling = true;

protected:
    void Place(EmitterParticle& particle, int batch) override;
};
