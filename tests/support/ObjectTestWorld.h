#pragma once
// The world of the object kinds' tests: SceneWorld's archives, device, game state and queue,
// plus the sound channels on the offline mixer, so that object sounds really play.
#include <memory>

#include "audio/SoundManager.h"
#include "support/ParticleTestSupport.h"
#include "support/SceneWorld.h"

class ObjectTestWorld : public SceneWorld {
public:
    // Opens the archives and starts the sound channels.
    void Start() {
        Open();
        sounds = std::make_unique<SoundManager>();
        AudioOutput output;
        output.kind = AudioOutput::Kind::Offline;
        ASSERT_EQ(sounds->Init(output), 0);
    }
    ~ObjectTestWorld() { sounds.reset(); }

    // The busy channel playing a path, or none.
    const BusySoundChannel* Channel(WStringView path) {
        channels_ = sounds->BusyChannels();
        for (const BusySoundChannel& channel : channels_) {
            if (channel.path == path) return &channel;
        }
        return nullptr;
    }

    std::unique_ptr<SoundManager> sounds;

private:
    std::vector<BusySoundChannel> channels_;
};
