#include "scene/SceneObjectFactory.h"

#include <utility>

namespace {

// Built on first use, so that registrations from other files' static initialisers are safe
// whatever their order.
std::vector<std::pair<KindTag, SceneObjectMaker>>& Kinds() {
    static std::vector<std::pair<KindTag, SceneObjectMaker>> kinds;
    return kinds;
}

SceneObjectMaker Find(KindTag tag) {
    for (const auto& [kind, make] : Kinds()) {
        if (kind == tag) return make;
    }
    return nullptr;
}

}  // namespace

bool RegisterSceneKind(KindTag tag, SceneObjectMaker make) {
    if (!make || Find(tag)) return false;
    Kinds().emplace_back(tag, make);
    return true;
}

std::unique_ptr<SceneObject> MakeSceneObject(KindTag tag) {
    const SceneObjectMaker make = Find(tag);
    return make ? make() : nullptr;
}

bool IsSceneKind(KindTag tag) { return Find(tag) != nullptr; }
