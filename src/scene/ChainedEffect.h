#pragma once
// A trail that ends in a burst: the path emitter travels, and when it arrives the ring emitter
// bursts once. With repeat, the trail starts over when the burst is over. It stays until its
// screen goes.
#include <memory>

#include "scene/PathEmitter.h"
#include "scene/RingEmitter.h"

class ChainedEffect : public EffectEmitter {
public:
    ChainedEffect(std::unique_ptr<PathEmitter> pathEmitter,
                  std::unique_ptr<RingEmitter> ringEmitter, bool repeatTrail);

    void Draw() override;
    void Update(float elapsed) override;
    void ReleaseDeviceObjects() override;
    void RestoreDeviceObjects() override;
    bool IsFinished() const override { return false; }

    enum Phase { kTravelling = 0, kBursting = 1 };

    std::unique_ptr<PathEmitter> path;
    std::unique_ptr<RingEmitter> ring;
    int phase = kTravelling;
    bool repeat;
};
