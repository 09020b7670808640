#pragma once
// The object factory: which class a kind tag of a scene file constructs. Each kind registers
// itself from its own source file, so the factory needs no list of kinds:
//
//     static const SceneKindRegistration<Hotspot> kRegistration(kTagHotspot);
//
// The scene library is linked whole (see its CMakeLists.txt), so no registration is dropped.
#include <memory>
#include <vector>

#include "scene/KindTag.h"
#include "scene/SceneObject.h"

using SceneObjectMaker = std::unique_ptr<SceneObject> (*)();

// False (and nothing changes) when the tag is already registered.
bool RegisterSceneKind(KindTag tag, SceneObjectMaker make);
// A new object of the kind, or none for a tag that no kind carries.
std::unique_ptr<SceneObject> MakeSceneObject(KindTag tag);
bool IsSceneKind(KindTag tag);

template <class Kind>
struct SceneKindRegistration {
    explicit SceneKindRegistration(KindTag tag) {
        RegisterSceneKind(
            tag, []() -> std::unique_ptr<SceneObject> { return std::make_unique<Kind>(); });
    }
};
