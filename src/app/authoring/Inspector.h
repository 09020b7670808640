#pragma once
// The author's inspector (F3, or --inspect from the start): over the finished frame it outlines
// every visible object's hit rectangle or polygon, and each hidden item's picture in the colour
// of its place on the level's list; beside the pointer it names the objects under it with their
// kinds; a panel shows the current scene and screen, the running command, the queue, the last
// reload and the tags and states that changed in the last seconds. It only reads the game:
// whether it is on or off, the game plays the same. Off, it costs one test a frame.
#include <string>

#include "app/authoring/StateChanges.h"

class OverlayCanvas;
class RenderDevice;

class Inspector {
public:
    bool IsOn() const { return on_; }
    void SetOn(bool on);
    void Toggle() { SetOn(!on_); }

    // After the frame's update: the clock of the change list, and the look at the state.
    void Update(float dt);
    // Over everything else; `reloadStatus` is the last hot reload's line (may be empty).
    void Draw(RenderDevice& device, const std::string& reloadStatus);

private:
    void DrawObjects(OverlayCanvas& canvas);
    void DrawPointerLabel(OverlayCanvas& canvas);
    void DrawPanel(OverlayCanvas& canvas, const std::string& reloadStatus);

    bool on_ = false;
    double clock_ = 0;  // seconds since the inspector was switched on
    StateChanges changes_;
};
