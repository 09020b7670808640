#include "scene/Scene.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "files/MemoryFile.h"
#include "platform/NameMatch.h"
#include "platform/Singletons.h"
#include "platform/Trace.h"
#include "scene/HiddenItem.h"
#include "scene/Hotspot.h"
#include "scene/Object2D.h"
#include "scene/SceneFile.h"
#include "scene/SceneServices.h"

namespace {

// The sort key as an unsigned number in the same order: ascending floats, -0.0 equal to 0.0,
// and a key that is not a number (damaged data) after all others.
std::uint32_t OrderedKey(float key) {
    if (std::isnan(key)) return 0xFFFFFFFFu;
    if (key == 0.0f) key = 0.0f;
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(key);
    return (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
}

constexpr std::size_t kPrefetchAhead = 4;

// What a hit by rectangle or polygon reads of every visible object: the flags beside the
// rectangle, and the polygon some way after them. The priority flag and the sort key are read
// only for the few objects under the point, so they are not fetched ahead.
void PrefetchHitFields(const SceneObject& object, bool polygons) {
    __builtin_prefetch(&object.enabled);
    __builtin_prefetch(&object.hitRect.bottom);
    if (polygons) __builtin_prefetch(&object.polygonRegion);
}

}  // namespace

Scene::Scene() : objects(std::make_unique<SceneObjectList>()) {}

Scene::~Scene() = default;

bool Scene::Load(WStringView path) {
    objects = std::make_unique<SceneObjectList>();
    this->path = WString(path);
    std::unique_ptr<MemoryFile> file = OpenMemoryFile(path);
    if (!file) return false;
    std::vector<SceneFileProblem> problems;
    ReadSceneFile(*this, {file->data(), file->size()}, &problems);
    CloseMemoryFile(file);
    // Damaged scene files still play what they hold; the trace says where the damage lies.
    for (const SceneFileProblem& problem : problems) {
        const char16_t* what = problem.kind == SceneFileProblem::Kind::NoDone
                                   ? u"ends before its end record"
                               : problem.kind == SceneFileProblem::Kind::UnknownTag
                                   ? u"holds an unknown record"
                                   : u"holds more objects than a scene takes";
        Trace(u"Scene file %s %s at byte %d", path, what, int(problem.offset));
    }
    return true;
}

void Scene::Update(float elapsed) {
    objects->ForEach([elapsed](SceneObject& object) { object.Update(elapsed); });
}

void Scene::CollectVisibleSorted() const {
    visible_.clear();
    objects->ForEach([this](SceneObject& object) {
        if (object.enabled && object.shown) visible_.push_back(&object);
    });
    // Sorting the key with the scene position below it gives the stable order (equal keys in
    // scene order) with plain integer comparisons; this runs every frame for the cursor.
    order_.clear();
    for (std::size_t i = 0; i < visible_.size(); ++i) {
        order_.push_back((std::uint64_t(OrderedKey(visible_[i]->SortKey())) << 32) | i);
    }
    std::sort(order_.begin(), order_.end());
    sorted_.clear();
    for (const std::uint64_t entry : order_) sorted_.push_back(visible_[entry & 0xFFFFFFFFu]);
}

void Scene::Draw() {
    CollectVisibleSorted();
    // Drawing may change what is visible; draw from a copy of the order. The copy reuses the
    // last frame's buffer; taking it out of the member keeps a nested Draw from overwriting it.
    std::vector<SceneObject*> order = std::move(drawOrder_);
    order.assign(sorted_.begin(), sorted_.end());
    for (SceneObject* object : order) object->PreDraw();
    for (SceneObject* object : order) object->Draw();
    for (SceneObject* object : order) object->PostDraw();
    drawOrder_ = std::move(order);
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

void Scene::Activate(bool runSceneEvent) {
    objects->ForEach([](SceneObject& object) { object.SetEnabled(true); });
    UpdateMusic();
    if (runSceneEvent) RunSceneEvent();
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
    // The same answer as walking the sorted visible objects from the front, without sorting
    // them all: this runs every frame for the cursor. Only the objects under the point are
    // ordered, front-most first (larger key, then later in scene order).
    priorityHits_.clear();
    hits_.clear();
    // While no object of the scene has a polygon region, HitTest is the rectangle alone, and the
    // polygon, which lies apart from it, need not be read.
    const bool polygons = objects->PolygonRegionCount() != 0;
    const std::size_t count = objects->size();
    for (std::size_t i = 0; i < count; ++i) {
        // Objects are large and their flags, hit area and polygon lie apart: fetch the ones a
        // few objects ahead while this one is tested.
        if (i + kPrefetchAhead < count)
            PrefetchHitFields(*(*objects)[i + kPrefetchAhead], polygons);
        SceneObject& object = *(*objects)[i];
        if (!object.enabled || !object.shown) continue;
        // HitTest is the same for every kind: a direct call, which reads neither the table of
        // virtual operations nor the sort key of objects that are missed.
        const bool areaHit = polygons ? object.HitTest(x, y, true) : object.hitRect.Contains(x, y);
        const bool priority = areaHit && object.hasZPriority;
        const bool hit = pixelTest ? object.HitTestPixels(x, y, true, true) : areaHit;
        if (!priority && !hit) continue;
        const std::uint64_t entry = (std::uint64_t(OrderedKey(object.SortKey())) << 32) | (i + 1);
        if (priority) priorityHits_.push_back(entry);
        if (hit) hits_.push_back(entry);
    }
    for (auto* list : {&priorityHits_, &hits_}) {
        if (n < 0 || std::size_t(n) >= list->size()) continue;
        std::sort(list->begin(), list->end(), std::greater<>());
        return (*objects)[((*list)[std::size_t(n)] & 0xFFFFFFFFu) - 1];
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
        const auto* picture =
            object->kind == kTagObject2D ? dynamic_cast<const Object2D*>(object) : nullptr;
        if (picture && picture->scrollDirection == kScrollNone && !picture->ignoreWhenClicking)
            return nullptr;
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
        if (auto* hotspot = object.kind == kTagHotspot ? dynamic_cast<Hotspot*>(&object) : nullptr)
            hotspot->MouseOut();
    });
}

void Scene::UpdateMusic() {
    // The loops that keep playing are those the current scene wants (this one, once it is
    // current); without a current scene none is stopped.
    if (const Scene* current = g_currentScene) {
        StopLoopsNotWanted([current](WStringView path) { return current->IsMusicWanted(path); });
    }
    for (const auto& entry : music) {
        if (SceneConditionHolds(entry.condition) && !IsSoundFilePlaying(entry.text)) {
            PlayLoopingSound(entry.text);
        }
    }
}

bool Scene::IsMusicWanted(WStringView path) const {
    for (const auto& entry : music) {
        // Every condition is evaluated in turn, as the music update does ("rand" draws).
        if (SceneConditionHolds(entry.condition) && EqualsNoCase(entry.text, path)) return true;
    }
    return false;
}

void Scene::RunSceneEvent() {
    const auto* entry = sceneEvents.First([](const auto&) { return true; }, SceneConditionHolds);
    if (entry) QueueSceneScript(entry->text, nullptr);
}
