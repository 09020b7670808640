#pragma once
// A hidden-object scene of the built demo game (build/<preset>/demo), read from the game's own
// archives as the game enters it: its background, the sidebar's panel, its front layer, its
// back button and its hidden items, every object enabled; the scene event and the music do not
// run (nothing in the frames depends on them). Open the archives (an ArchiveManager on
// kDemoGame, with g_app.dataFolder set to it) before loading.
#include <filesystem>
#include <memory>

#include "platform/Text.h"
#include "scene/HiddenItem.h"
#include "scene/KindTag.h"
#include "scene/Scene.h"

inline const std::filesystem::path kDemoGame = std::filesystem::path(KELDMOOR_BINARY_DIR) / "demo";

// False when the scene file does not read from the archives.
inline bool LoadDemoScene(Scene& scene, WStringView name) {
    WString path(u"scenes\\");
    path.append(name.begin(), name.end());
    path.append(u".hm2");
    if (!scene.Load(path) || scene.objects->size() == 0) return false;
    scene.objects->ForEach([](SceneObject& object) { object.SetEnabled(true); });
    return true;
}

// Copies of the scene's hidden items (picture, description, set) appended until it holds
// `count`: copy n of an item lies at the place of another of the scene's items, moved by n
// times (23, 17) pixels, so that the copies spread over the scene's drawing as its items do.
inline void RepeatHiddenItems(Scene& scene, int count) {
    std::vector<const HiddenItem*> items;
    scene.objects->ForEach([&items](SceneObject& object) {
        if (object.kind == kTagHiddenItem) items.push_back(static_cast<const HiddenItem*>(&object));
    });
    const int own = int(items.size());
    for (int i = own; own > 0 && i < count; ++i) {
        const HiddenItem& original = *items[std::size_t(i % own)];
        const Vec3& place = items[std::size_t((i * 7) % own)]->position;
        const float n = float(i / own);
        auto copy = std::make_unique<HiddenItem>();
        copy->kind = kTagHiddenItem;
        copy->SetName(original.name);
        copy->defaultDescription = original.defaultDescription;
        copy->partOfSet = original.partOfSet;
        copy->position = {place.x + 23 * n, place.y + 17 * n, place.z};
        scene.objects->Append(std::move(copy))->SetEnabled(true);
    }
}
