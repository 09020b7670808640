#pragma once
// The layers the game keeps from frame to frame (see RenderDevice::BeginLayer): each part of the
// screen drawn the same way over and over has a slot of its own.
#include <cstdint>
#include <string_view>

#include "platform/FrameLog.h"
#include "platform/RenderDevice.h"

enum LayerSlot : int {
    kSidebarLayer = 0,     // the sidebar with its items, hint prompt, counter and gems
    kLevelListLayer = 1,   // a hidden-object level's list of things to find
    kLevelClockLayer = 2,  // a level's clock or mode label under the list
};

// A layer's content value (see RenderDevice::ReuseLayer), made of what its drawing reads.
class LayerContent {
public:
    LayerContent& Add(std::u16string_view text) {
        hash_.Add(text.size());
        hash_.AddBytes(text.data(), text.size() * sizeof(char16_t));
        return *this;
    }
    LayerContent& Add(std::uint64_t number) {
        hash_.Add(number);
        return *this;
    }
    std::uint64_t Value() const { return hash_.Value() == 0 ? 1 : hash_.Value(); }

private:
    DrawHash hash_;
};

// A layer from here to the end of the scope, on `device` when there is one.
class DeviceLayer {
public:
    DeviceLayer(RenderDevice* device, LayerSlot slot, std::uint64_t content = 0) : device_(device) {
        if (device_) device_->BeginLayer(slot, content);
    }
    ~DeviceLayer() {
        if (device_) device_->EndLayer();
    }
    DeviceLayer(const DeviceLayer&) = delete;
    DeviceLayer& operator=(const DeviceLayer&) = delete;

private:
    RenderDevice* device_;
};
