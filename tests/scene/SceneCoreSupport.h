#pragma once
// Helpers of the scene tests: records written and read back in memory, objects placed by hand.
#include <cstdint>
#include <memory>
#include <vector>

#include "scene/BinaryRecord.h"
#include "scene/SceneObject.h"

// A plain object that carries the record groups of a kind (the kind's own class is not needed
// for the common record).
inline std::unique_ptr<SceneObject> PlainObject(KindTag kind, std::uint32_t groups) {
    auto object = std::make_unique<SceneObject>();
    object->kind = kind;
    object->groups = groups;
    return object;
}

inline constexpr std::uint32_t kPictureGroups = kGroupPosition | kGroupMaterial | kGroupEventHandling;
inline constexpr std::uint32_t kParticleGroups = kGroupPosition | kGroupRotation | kGroupEventHandling;

inline std::vector<std::uint8_t> SaveRecord(SceneObject& object) {
    ByteWriter out;
    RecordWriter writer(out);
    object.Save(writer);
    return out.bytes();
}

// Loads a record saved by SaveRecord (the tag is skipped, as the scene reader consumes it).
inline void LoadRecord(SceneObject& object, const std::vector<std::uint8_t>& record,
                       std::size_t* endOffset = nullptr) {
    ByteReader in(record);
    in.Seek(4);
    RecordReader reader(in);
    object.Load(reader);
    if (endOffset) *endOffset = in.Tell();
}

// An object placed in the view with a hit rectangle, enabled and shown.
inline std::unique_ptr<SceneObject> PlacedObject(float z, HitRect rect) {
    auto object = PlainObject(0, kPictureGroups);
    object->position.z = z;
    object->hitRect = rect;
    object->enabled = true;
    return object;
}
