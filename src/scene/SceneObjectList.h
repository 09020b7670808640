#pragma once
// The objects of one scene, owned, in file order: the scene order of name searches, of the
// update pass and of draw-order ties. A scene holds at most 1000 objects.
#include <cstddef>
#include <memory>
#include <vector>

#include "scene/KindTag.h"
#include "scene/SceneObject.h"

class SceneObjectList {
public:
    static constexpr std::size_t kMaxObjects = 1000;

    SceneObjectList() = default;
    SceneObjectList(const SceneObjectList&) = delete;
    SceneObjectList& operator=(const SceneObjectList&) = delete;
    // Destroys the objects in order; the queue forgets an object that was its this object.
    ~SceneObjectList();

    // A new object of the kind, appended; none for a tag that no kind carries, or when the list
    // is full ("CRITICAL ERROR - Max objects per scene exceeded" goes to the trace).
    SceneObject* CreateObject(KindTag tag);
    // Appends an object made elsewhere, under the same limit; none (and the object is destroyed)
    // when the list is full.
    SceneObject* Append(std::unique_ptr<SceneObject> object);

    std::size_t size() const { return objects_.size(); }
    bool IsFull() const { return objects_.size() >= kMaxObjects; }
    SceneObject* operator[](std::size_t i) const { return objects_[i].get(); }

    template <class Fn>
    void ForEach(Fn&& fn) const {
        for (const auto& object : objects_) fn(*object);
    }

    // How many of the objects have a polygon region. While none has, the scene's pointer search
    // reads only the objects' flags and rectangles.
    std::size_t PolygonRegionCount() const { return polygonRegions_; }

private:
    friend class SceneObject;
    void CountPolygonRegions(int change) { polygonRegions_ += std::size_t(change); }

    std::size_t polygonRegions_ = 0;
    std::vector<std::unique_ptr<SceneObject>> objects_;
};
