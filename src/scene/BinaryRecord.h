#pragma once
// The binary form of object records: a field count, then that many fields. The reader stops
// after the stored count and leaves later fields at their current values (the defaults); the
// writer writes every field and back-patches the count.
#include <cstddef>

#include "files/BinaryFields.h"
#include "scene/RecordVisitor.h"

class RecordReader final : public RecordVisitor {
public:
    explicit RecordReader(ByteReader& in) : in_(in) {}

    ByteReader& bytes() { return in_; }

    bool IsReading() const override { return true; }
    bool NextFieldIsStored() const override { return remaining_ > 0; }
    void ObjectTag(KindTag) override {}
    void BeginCommonRecord() override;
    bool BeginChunk(KindTag tag) override;
    void EndBlock() override { remaining_ = 0; }

    void Field(const char* name, std::int16_t& value) override;
    void Field(const char* name, std::int32_t& value) override;
    void Field(const char* name, std::uint32_t& value) override;
    void Field(const char* name, float& value) override;
    void Field(const char* name, bool& value) override;
    void Field(const char* name, ObjectEntryList& list) override;
    void Field(const char* name, PolygonPoints& points) override;
    bool TextField(const char* name, std::size_t units, WString& value) override;
    using RecordVisitor::Field;

private:
    // Takes one field from the open block; false when its stored fields are used up.
    bool Take();

    ByteReader& in_;
    std::size_t remaining_ = 0;
};

class RecordWriter final : public RecordVisitor {
public:
    explicit RecordWriter(ByteWriter& out) : out_(out) {}

    ByteWriter& bytes() { return out_; }

    bool IsReading() const override { return false; }
    bool NextFieldIsStored() const override { return false; }
    void ObjectTag(KindTag kind) override { out_.WriteU32(kind); }
    void BeginCommonRecord() override;
    bool BeginChunk(KindTag tag) override;
    void EndBlock() override;

    void Field(const char* name, std::int16_t& value) override;
    void Field(const char* name, std::int32_t& value) override;
    void Field(const char* name, std::uint32_t& value) override;
    void Field(const char* name, float& value) override;
    void Field(const char* name, bool& value) override;
    void Field(const char* name, ObjectEntryList& list) override;
    void Field(const char* name, PolygonPoints& points) override;
    bool TextField(const char* name, std::size_t units, WString& value) override;
    using RecordVisitor::Field;

private:
    ByteWriter& out_;
    std::size_t countPosition_ = 0;
    std::uint16_t written_ = 0;
};

// Reads condition-plus-text entries after their i16 count, appending each to the list. A
// damaged count yields entries of whatever bytes follow, but the list stops where the data
// ends: an entry that could take no byte at all is not created.
template <std::size_t TextUnits>
void ReadEntries(ByteReader& in, std::int16_t count, ConditionTextList<TextUnits>& list) {
    for (std::int16_t i = 0; i < count; ++i) {
        const std::size_t start = in.Tell();
        WString condition, text;
        in.ReadText(256, condition);
        in.ReadText(TextUnits, text);
        if (in.Tell() == start) return;
        list.Add(condition, text);
    }
}

// The largest count an i16 can store; longer lists are written cut to it.
inline constexpr std::size_t kMaxStoredCount = 32767;

template <std::size_t TextUnits>
void WriteEntries(ByteWriter& out, const ConditionTextList<TextUnits>& list) {
    const std::size_t count = list.size() < kMaxStoredCount ? list.size() : kMaxStoredCount;
    out.WriteI16(std::int16_t(count));
    for (std::size_t i = 0; i < count; ++i) {
        out.WriteText(256, list[i].condition.view());
        out.WriteText(TextUnits, list[i].text.view());
    }
}
