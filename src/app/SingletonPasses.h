#pragma once
// The frame's passes over the process-wide objects, in the engine's order, each call skipped
// while its object does not exist.
#include "app/FrameLoop.h"

class SingletonPasses final : public FramePasses {
public:
    // update: open box, current scene, event queue, Gui, current screen, sound.
    void Update(float dt) override;
    // draw: current scene, current screen, boxes, then the Gui's cursor and fade.
    void Draw() override;
    // release and restore: Gui, boxes (open and suspended), current screen, current scene, every
    // other loaded scene.
    void ReleaseDeviceResources() override;
    void RestoreDeviceResources() override;
};
