#pragma once
// The gem-found effect: a gem flies in one second from the scene to its place in the sidebar's
// frame, trailing sparkles that burst when they arrive; the gems found before rest in their
// places. The flight stands still whenever the sidebar does not update (a box, a fade, an item
// in the hand).
#include <array>
#include <cstdint>
#include <memory>

#include "platform/Text.h"
#include "scene/Object2D.h"

class ChainedEffect;

struct GemPlace {
    int placeX, placeY;  // the gem's top-left corner in the frame
    int startX, startY;  // where its flight starts
    int sparkle;         // number of the trail's particle picture
};

inline constexpr int kGemCount = 8;
inline constexpr std::array<GemPlace, kGemCount> kGemPlaces = {{
    {155, 573, 570, 272, 6},
    {2, 463, 460, 268, 1},
    {162, 463, 445, 224, 2},
    {4, 4, 597, 441, 3},
    {163, 112, 439, 402, 6},
    {4, 572, 344, 523, 9},
    {154, 4, 484, 544, 3},
    {2, 112, 514, 172, 9},
}};

// The sparkle trail of the gem at index 0 to 7, from its start to its place.
std::unique_ptr<ChainedEffect> MakeGemTrail(int index);

class GemFlight {
public:
    // Loads the eight gem pictures and names each gem's "found" tag.
    GemFlight();

    // Gem 1 to 8 takes off: its sound plays and the current screen takes the trail. False for
    // any other number (nothing flies).
    bool start(int gem);
    // Moves the flying gem on; true in the update in which it arrives.
    bool update(float dt);
    // The gems found, each in its place, and the one in flight between its start and place.
    void draw();
    template <class Visit>
    void forEachPicture(Visit visit) {
        for (auto& picture : pictures_)
            if (picture) visit(*picture);
    }

    // 0 to 7, -1 while none flies.
    int flyingGem() const { return flying_; }
    float progress() const { return progress_; }
    // The gem at the index rests in its place: it was found and is not the one flying.
    bool isShown(int index) const;

private:
    std::array<std::unique_ptr<Object2D>, kGemCount> pictures_;
    std::array<FixedWString<16>, kGemCount> foundTags_;  // "gem1_found" ...
    int flying_ = -1;
    float progress_ = 0;
};
