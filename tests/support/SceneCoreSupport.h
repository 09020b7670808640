#pragma once
// Helpers of the scene tests: records written and read back in memory, objects placed by hand.
#include <bit>
#include <cstdint>
#include <memory>
#include <string_view>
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

inline constexpr std::uint32_t kPictureGroups =
    kGroupPosition | kGroupMaterial | kGroupEventHandling;
inline constexpr std::uint32_t kParticleGroups =
    kGroupPosition | kGroupRotation | kGroupEventHandling;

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

// Expected file bytes spelled out field by field, apart from the writer under test: tags as the
// characters they show in the file, little-endian numbers, texts of ASCII padded with zeros.
struct LayoutBytes {
    std::vector<std::uint8_t> bytes;

    LayoutBytes& Chars(std::string_view text) {
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    LayoutBytes& U16(std::uint16_t value) {
        bytes.push_back(std::uint8_t(value));
        bytes.push_back(std::uint8_t(value >> 8));
        return *this;
    }
    LayoutBytes& U32(std::uint32_t value) {
        return U16(std::uint16_t(value)).U16(std::uint16_t(value >> 16));
    }
    LayoutBytes& F32(float value) { return U32(std::bit_cast<std::uint32_t>(value)); }
    LayoutBytes& Text(std::size_t units, std::string_view ascii) {
        for (std::size_t i = 0; i < units; ++i) U16(i < ascii.size() ? std::uint16_t(ascii[i]) : 0);
        return *this;
    }
};
