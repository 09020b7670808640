#pragma once
// The world of the tests of puzzles whose pieces are picked by their pictures: the object tests'
// archives, recording device, game state, queue and sound channels on the offline mixer, the
// Gui's services and a current scene that the test fills with real pictures and hotspots before
// it creates the screen.
#include <memory>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "platform/Singletons.h"
#include "render/GuiServices.h"
#include "scene/Hotspot.h"
#include "scene/Object2D.h"
#include "support/ObjectTestWorld.h"
#include "support/QueuedCommands.h"

class PictureWorld : public ObjectTestWorld {
public:
    PictureWorld() {
        g_guiServices = &services;
        g_currentScene = &scene;
    }
    ~PictureWorld() {
        g_currentScene = nullptr;
        g_guiServices = nullptr;
    }

    // A sound the archives list (its bytes are no wave: it takes a channel and ends at once).
    void AddSound(const std::string& path) { AddBytes(path, {'R', 'I', 'F', 'F'}); }
    // After Start (which opens the archives and starts the sound channels), add the objects.
    // A shown, enabled picture of the scene with its top-left corner at (x, y).
    Object2D& AddObject(const std::string& path, float x, float y, float z = 0) {
        auto picture = std::make_unique<Object2D>();
        picture->SetName(Wide(path));
        picture->position = {x, y, z};
        picture->enabled = true;
        return static_cast<Object2D&>(*scene.objects->Append(std::move(picture)));
    }
    Hotspot& AddHotspot(HitRect area) {
        auto hotspot = std::make_unique<Hotspot>();
        hotspot->hitRect = area;
        hotspot->enabled = true;
        return static_cast<Hotspot&>(*scene.objects->Append(std::move(hotspot)));
    }

    std::vector<std::string> Queued() const { return QueuedCommands(queue); }
    // The paths of the sounds that started since the sound channels' last update.
    std::vector<std::string> SoundsPlaying() const {
        std::vector<std::string> out;
        for (const BusySoundChannel& channel : sounds->BusyChannels())
            out.push_back(Utf16ToUtf8(channel.path));
        return out;
    }

    GuiServices services;
    Scene scene;
};
