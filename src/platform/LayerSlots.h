#pragma once
// The layers the game keeps from frame to frame (see RenderDevice::BeginLayer): each part of the
// screen drawn the same way over and over has a slot of its own.
#include "platform/RenderDevice.h"

enum LayerSlot : int {
    kSidebarLayer = 0,     // the sidebar with its items, hint prompt, counter and gems
    kLevelListLayer = 1,   // a hidden-object level's list of things to find
    kLevelClockLayer = 2,  // a level's clock or mode label under the list
};

// A layer from here to the end of the scope, on `device` when there is one.
class DeviceLayer {
public:
    DeviceLayer(RenderDevice* device, LayerSlot slot) : device_(device) {
        if (device_) device_->BeginLayer(slot);
    }
    ~DeviceLayer() {
        if (device_) device_->EndLayer();
    }
    DeviceLayer(const DeviceLayer&) = delete;
    DeviceLayer& operator=(const DeviceLayer&) = delete;

private:
    RenderDevice* device_;
};
