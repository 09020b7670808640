/*
 * Keeps the scene's owning vector and the links that depend on it: the owner pointer in each
 * object, the polygon region count and the event queue's this object.
 */
#include "scene/SceneObjectList.h"

#include "platform/Trace.h"
#include "scene/SceneObjectFactory.h"
#include "scene/SceneServices.h"

SceneObjectList::~SceneObjectList() {
    for (auto& object : objects_) {
        // While the address is still valid, or the queue could keep a dangling pointer.
        ForgetThisObject(object.get());
        object.reset();
    }
}

SceneObject* SceneObjectList::CreateObject(KindTag tag) {
    if (IsFull()) {
        Trace(u"CRITICAL ERROR - Max objects per scene exceeded");
        return nullptr;
    }
    return Append(MakeSceneObject(tag));
}

SceneObject* SceneObjectList::Append(std::unique_ptr<SceneObject> object) {
    if (!object) return nullptr;
    if (IsFull()) {
        Trace(u"CRITICAL ERROR - Max objects per scene exceeded");
        return nullptr;
    }
    object->list_ = this;
    // Counts a region the object already has on arrival.
    if (object->polygonRegion) ++polygonRegions_;
    objects_.push_back(std::move(object));
    return objects_.back().get();
}
