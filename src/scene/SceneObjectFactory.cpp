#include "scene/SceneObjectFactory.h"

#include <unordered_map>

namespace {

// Built on first use, so that registrations from other files' static initialisers are safe
// whatever their order. Hashed: a damaged scene file hands the reader a tag every four bytes.
std::unordered_map<KindTag, SceneObjectMaker>& Kinds() {
    static std::unordered_map<KindTag, SceneObjectMaker> kinds;
    return kinds;
}

SceneObjectMaker Find(KindTag tag) {
    const auto found = Kinds().find(tag);
    return found == Kinds().end() ? nullptr : found->second;
}

}  // namespace

bool RegisterSceneKind(KindTag tag, SceneObjectMaker make) {
    if (!make || Find(tag)) return false;
    Kinds().emplace(tag, make);
    return true;
}

std::unique_ptr<SceneObject> MakeSceneObject(KindTag tag) {
    const SceneObjectMaker make = Find(tag);
    return make ? make() : nullptr;
}

bool IsSceneKind(KindTag tag) {
    return Find(tag) != nullptr;
}
