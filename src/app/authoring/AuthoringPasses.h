#pragma once
// The frame's passes with the author's tools around the game's own: a hot reload that is due
// happens before the update, the inspector looks at the state after it and draws over the
// finished frame. With both idle a frame costs two tests more.
#include "app/FrameLoop.h"
#include "app/authoring/HotReload.h"
#include "app/authoring/Inspector.h"

class AuthoringPasses final : public FramePasses {
public:
    AuthoringPasses(FramePasses& game, HotReload& reload) : game_(game), reload_(reload) {}

    void Update(float dt) override;
    void Draw() override;
    void ReleaseDeviceResources() override { game_.ReleaseDeviceResources(); }
    void RestoreDeviceResources() override { game_.RestoreDeviceResources(); }

    Inspector& inspector() { return inspector_; }

private:
    FramePasses& game_;
    HotReload& reload_;
    Inspector inspector_;
};
