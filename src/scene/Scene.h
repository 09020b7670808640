#pragma once
// The loaded content of one scene file: its settings, scene events and music entries, and its
// objects. The current scene serves the frame loop, the pointer and keys, the event commands,
// the hidden-object level and the screen controller.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Text.h"
#include "scene/ConditionTextList.h"
#include "scene/SceneObjectList.h"

class HiddenItem;

class Scene {
public:
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // Replaces the objects by an empty list, then reads the scene file from the archives;
    // false when the file cannot be opened (the scene then has no objects).
    bool Load(WStringView path);

    // Every object's Update, visible or not.
    void Update(float elapsed);
    // The visible objects by ascending sort key (ties in scene order): every PreDraw, then every
    // Draw, then every PostDraw.
    void Draw();
    void ReleaseDeviceObjects();
    void RestoreDeviceObjects();
    // Every object re-evaluates its visibility (the command "update").
    void RefreshAll();
    // Enables every object, updates the music and queues the first true scene event; the scene
    // manager then makes the scene's screen. A scene reloaded in place is activated without its
    // scene event: the player did not enter it again.
    void Activate(bool runSceneEvent = true);
    // Disables every object (their sounds stop).
    void Deactivate();

    // The n-th object (from 1), in scene order, whose name contains the text (ASCII case folded)
    // and whose kind matches (0: any); hidden and disabled objects count.
    SceneObject* FindByName(WStringView text, int n, KindTag kindTag) const;
    // The n-th object (from 1) of the kind, in scene order.
    SceneObject* FindNthOfKind(int n, KindTag kindTag) const;
    // The n-th (from 0) visible object under the point, front-most first: objects with
    // `hasZPriority` before all others, then every object by its hit rectangle or polygon, or
    // by its picture with `pixelTest`.
    SceneObject* ObjectAt(std::int16_t x, std::int16_t y, int n, bool pixelTest) const;
    // The front-most visible hidden item whose picture is under the point, unless a still
    // picture that does not ignore clicks covers it there.
    HiddenItem* ItemAt(std::int16_t x, std::int16_t y) const;
    // The first hotspot, in scene order and visible or not, bound to the key ("VK_RETURN": any
    // key; "VK_ESCAPE": Escape) runs its click and its event script; true when one did.
    bool OnKey(int keyCode);
    // Every hotspot ends its mouse-over (a box opened).
    void HotspotsMouseOut();

    // Stops the looping sounds this scene does not want, then plays every music entry whose
    // condition holds and that is not playing yet.
    void UpdateMusic();
    // Whether a music entry whose condition holds names exactly this path (ASCII case folded).
    bool IsMusicWanted(WStringView path) const;
    // Queues the script of the first scene event whose condition holds.
    void RunSceneEvent();

    WString path;                 // the content path Load read, or empty
    FixedWString<256> name;       // 'SCEN': the file's name with ".hm2"
    FixedWString<32> screenType;  // 'PUZZ': the screen controller's type line
    std::unique_ptr<SceneObjectList> objects;
    MusicEntryList music;            // 'MUSC'
    ObjectEntryList sceneEvents;     // 'EVNT'
    std::int16_t showInterface = 1;  // 'SHOW'
    std::int16_t outdoor = 0;        // 'OUTD'
    std::int16_t simulateNight = 0;  // 'FAKE'
    std::int16_t neverNight = 0;     // 'NVNT'

private:
    // The enabled and shown objects, stably sorted by SortKey, into `sorted_`.
    void CollectVisibleSorted() const;

    mutable std::vector<SceneObject*> visible_;  // in scene order
    mutable std::vector<std::uint64_t> order_;   // sort key, then position in visible_
    mutable std::vector<SceneObject*> sorted_;
    std::vector<SceneObject*> drawOrder_;  // Draw's copy of sorted_, kept for its capacity
    // ObjectAt's hits: sort key, then position in scene order from 1.
    mutable std::vector<std::uint64_t> priorityHits_, hits_;
};
