#pragma once
// One walk over the stored fields of a scene object, in record order. Each layer of a kind lists
// its fields once (the common record in SceneObject, each chunk in the kind that owns it) and
// runs the same list to load, to save and to convert to and from scenec's JSON form: the binary
// reader, the binary writer and the JSON reader and writer are visitors.
//
// Counting: every call of Field is one counted field of the record, whatever its size (a list
// or the polygon is one field; position x, y and z are three). The binary reader stops reading
// after the stored count and leaves later fields as they are.
//
// Names: a field's name as the engine names it; a dotted name ("position.x") is a member of a
// JSON object ("position": {"x": ...}).
#include <cstddef>
#include <cstdint>

#include "platform/Text.h"
#include "scene/ConditionTextList.h"
#include "scene/KindTag.h"
#include "scene/PolygonRegion.h"

class RecordVisitor {
public:
    virtual ~RecordVisitor() = default;

    // True for the readers (binary and JSON), false for the writers.
    virtual bool IsReading() const = 0;
    // True while the open block of a binary record still holds stored fields, that is when the
    // next Field call will take its value from the record. False for every other visitor, so
    // that rules about stored records (defaults that differ when a record is cut short) apply
    // to binary reading only.
    virtual bool NextFieldIsStored() const = 0;

    // The object's kind tag: written by the writers; the scene reader has already consumed it.
    virtual void ObjectTag(KindTag kind) = 0;
    // The common record: a u16 count, then the fields.
    virtual void BeginCommonRecord() = 0;
    // A kind chunk: its tag, a u16 count, then the fields. Returns false when the chunk is
    // absent (binary reader: the next bytes are not this tag; the position is restored), and
    // the layer then skips its fields.
    virtual bool BeginChunk(KindTag tag) = 0;
    // Ends the common record or the chunk (the binary writer back-patches its count).
    virtual void EndBlock() = 0;

    virtual void Field(const char* name, std::int16_t& value) = 0;
    virtual void Field(const char* name, std::int32_t& value) = 0;
    virtual void Field(const char* name, std::uint32_t& value) = 0;
    virtual void Field(const char* name, float& value) = 0;
    // Stored as a u32; any non-zero value reads as true.
    virtual void Field(const char* name, bool& value) = 0;
    // i16 entry count, then each entry: condition text[256], text text[512].
    virtual void Field(const char* name, ObjectEntryList& list) = 0;
    // i16 point count, then each point as two i32 (x, y).
    virtual void Field(const char* name, PolygonPoints& points) = 0;

    // text[N]: N UTF-16 units, zero-terminated unless full.
    template <std::size_t N>
    void Field(const char* name, FixedWString<N>& text) {
        WString value(text.view());
        if (TextField(name, N, value)) text.assign(value);
    }
    // Visits one text[units]; returns true when it stored a new value in `value`.
    virtual bool TextField(const char* name, std::size_t units, WString& value) = 0;
};
