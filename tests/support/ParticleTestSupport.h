#pragma once
// Test support for particle effects: a recording device as the process-wide device, and
// emitters and systems whose texture is a small picture made in memory instead of a file from
// the archives.
#include <cstdint>
#include <vector>

#include "platform/RecordingRenderDevice.h"
#include "platform/ScopedGlobal.h"
#include "platform/Singletons.h"
#include "platform/Text.h"

// A round soft dot of side `size`: white, its alpha falling from the centre to the edge.
std::vector<std::uint32_t> SoftDot(int size);

// Any particle kind, its texture taken from a picture in memory: `path` "missing" fails.
template <class Kind>
class InMemoryTexture : public Kind {
public:
    using Kind::Kind;
    int dotSize = 8;
    bool LoadTexture(WStringView path) override {
        if (path == u"missing") return false;
        if (!this->texture.LoadPixels(dotSize, dotSize, SoftDot(dotSize))) return false;
        this->imageWidth = static_cast<std::int16_t>(dotSize);
        this->imageHeight = static_cast<std::int16_t>(dotSize);
        return true;
    }
};

// A WAV file of `seconds` of 16-bit stereo silence at 22050 Hz, for the object sounds.
std::vector<std::uint8_t> SilentWave(float seconds);
