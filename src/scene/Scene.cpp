#include "scene/Scene.h"

#include <algorithm>
#include <cmath>

#include "files/MemoryFile.h"
#include "platform/NameMatch.h"
#include "scene/HiddenItem.h"
#include "scene/Hotspot.h"
#include "scene/Object2D.h"
#include "scene/SceneFile.h"
#include "scene/SceneServices.h"
#include "scene/ScreenHooks.h"

namespace {

ScreenFactory& Factory() {
    static ScreenFactory factory;
    return factory;
}

// Ascending sort keys; a key that is not a number (damaged data) sorts after all others, so the
// order stays a strict weak order.
bool DrawsBefore(const SceneObject* a, const SceneObject* b) {
    const float ka = a->SortKey(), kb = b->SortKey();
    if (std::isnan(ka)) return false;
    if (std::isnan(kb)) return true;
    return ka < kb;
}

}  // namespace

void SetScreenFactory(ScreenFactory factory) { Factory() = std::move(factory); }
const ScreenFactory& GetScreenFactory() { return Factory(); }

Scene::Scene() : objects(std::make_unique<SceneObjectList>()) {}

Scene::~Scene() = default;

bool Scene::Load(WStringView path) {
    objects = std::make_unique<SceneObjectList>();
    std::unique_ptr<MemoryFile> file = OpenMemoryFile(path);
    if (!file) return false;
    ReadSceneFile(*this, {file->data(), file->size()}, nullptr);
    CloseMemoryFile(file);
    return true;
}

void Scene::Update(float elapsed) {
    objects->ForEach([elapsed](SceneObject& object) { object.Update(elapsed); });
}

void Scene::CollectVisibleSorted() const {
    sorted_.clear();
    objects->ForEach([this](SceneObject& object) {
        if (object.enabled && object.shown) sorted_.push_back(&object);
    });
    std::stable_sort(sorted_.begin(), sorted_.end(), DrawsBefore);
}

void Scene::Draw() {
    CollectVisibleSorted();
    // Drawing may change what is visible; draw from a copy of the order.
    const std::vector<SceneObject*> order = sorted_;
    for (SceneObject* object : order) object->PreDraw();
    for (SceneObject* object : order) object->Draw();
    for (SceneObject* object : order) object->PostDraw();
}

void Scene::ReleaseDeviceObjects() {
    objects->ForEach([](SceneObject& object) { object.ReleaseDeviceObjects(); });
}

void Scene::RestoreDeviceObjects() {
    objects->ForEach([](SceneObject& object) { object.RestoreDeviceObjects(); });
}

void Scene::RefreshAll() {
    objects->ForEach([](SceneObject& object) { object.RefreshVisibility(); });
}

void Scene::Activate() {
    objects->ForEach([](SceneObject& object) { object.SetEnabled(true); });
    UpdateMusic();
    RunSceneEvent();
    if (Factory()) Factory()(*this);
}

void Scene::Deactivate() {
    objects->ForEach([](SceneObject& object) { object.SetEnabled(false); });
}

SceneObject* Scene::FindByName(WStringView text, int n, KindTag kindTag) const {
    int found = 0;
    for (std::size_t i = 0; i < objects->size(); ++i) {
        SceneObject* object = (*objects)[i];
        if ((kindTag == 0 || object->kind == kindTag) && ContainsNoCase(object->name, text) &&
            ++found == n) {
            return object;
        }
    }
    return nullptr;
}

SceneObject* Scene::FindNthOfKind(int n, KindTag kindTag) const {
    int found = 0;
    for (std::size_t i = 0; i < objects->size(); ++i) {
        SceneObject* object = (*objects)[i];
        if (object->kind == kindTag && ++found == n) return object;
    }
    return nullptr;
}

SceneObject* Scene::ObjectAt(std::int16_t x, std::int16_t y, int n, bool pixelTest) const {
    CollectVisibleSorted();
    int k = 0;
    for (auto it = sorted_.rbegin(); it != sorted_.rend(); ++it) {
        SceneObject* object = *it;
        const bool hasArea = !object->hitRect.IsEmpty() || object->polygonRegion;
        if (hasArea && object->hasZPriority && object->HitTest(x, y, true) && k++ == n) return object;
    }
    k = 0;
    for (auto it = sorted_.rbegin(); it != sorted_.rend(); ++it) {
        SceneObject* object = *it;
        const bool hit = pixelTest ? object->HitTestPixels(x, y, true, true) : object->HitTest(x, y, true);
        if (hit && k++ == n) return object;
    }
    return nullptr;
}

HiddenItem* Scene::ItemAt(std::int16_t x, std::int16_t y) const {
    CollectVisibleSorted();
    for (auto it = sorted_.rbegin(); it != sorted_.rend(); ++it) {
        SceneObject* object = *it;
        if (!object->HitTestPixels(x, y, true, true)) continue;
        if (object->kind == kTagHiddenItem) {
            if (auto* item = dynamic_cast<HiddenItem*>(object)) return item;
            continue;
        }
        // A still picture covers what lies beneath it, unless it ignores clicks.
        const auto* picture = object->kind == kTagObject2D ? dynamic_cast<const Object2D*>(object) : nullptr;
        if (picture && picture->scrollDirection == kScrollNone && !picture->ignoreWhenClicking) return nullptr;
    }
    return nullptr;
}

bool Scene::OnKey(int keyCode) {
    for (std::size_t i = 0; i < objects->size(); ++i) {
        SceneObject* object = (*objects)[i];
        auto* hotspot = object->kind == kTagHotspot ? dynamic_cast<Hotspot*>(object) : nullptr;
        if (!hotspot || !hotspot->MatchesKey(keyCode)) continue;
        hotspot->Click();
        FixedWString<512> script;
        hotspot->GetEvent(script, false);
        QueueSceneScript(script, nullptr);
        return true;
    }
    return false;
}

void Scene::HotspotsMouseOut() {
    objects->ForEach([](SceneObject& object) {
        if (auto* hotspot = object.kind == kTagHotspot ? dynamic_cast<Hotspot*>(&object) : nullptr) hotspot->MouseOut();
    });
}

void Scene::UpdateMusic() {
    StopLoopsNotWanted([this](WStringView path) { return IsMusicWanted(path); });
    for (const auto& entry : music) {
        if (SceneConditionHolds(entry.condition) && !IsSoundFilePlaying(entry.text)) {
            PlayLoopingSound(entry.text);
        }
    }
}

bool Scene::IsMusicWanted(WStringView path) const {
    for (const auto& entry : music) {
        if (EqualsNoCase(entry.text, path) && SceneConditionHolds(entry.condition)) return true;
    }
    return false;
}

void Scene::RunSceneEvent() {
    const auto* entry = sceneEvents.First([](const auto&) { return true; }, SceneConditionHolds);
    if (entry) QueueSceneScript(entry->text, nullptr);
}
