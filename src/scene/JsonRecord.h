#pragma once
// The JSON form of object records, used by scenec: the same field walk as the binary record,
// with each field under its name. A dotted name is a member of a nested object
// ("position.x" is "position": {"x": ...}); texts are UTF-8 strings; condition-plus-text lists
// are arrays of {"condition", "text"}; the polygon is an array of [x, y]. A float that is not a
// finite number is the string "nan", "inf" or "-inf".
//
// The reader leaves every field the JSON does not name as it is (the constructor's default) and
// collects errors: a value of the wrong type or out of range, a text longer than its field,
// and (CheckAllUsed) names that no field has.
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "scene/RecordVisitor.h"

class JsonRecordWriter final : public RecordVisitor {
public:
    explicit JsonRecordWriter(nlohmann::ordered_json& out) : out_(out) {}

    bool IsReading() const override { return false; }
    bool NextFieldIsStored() const override { return false; }
    void ObjectTag(KindTag kind) override;
    void BeginCommonRecord() override {}
    bool BeginChunk(KindTag) override { return true; }
    void EndBlock() override {}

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
    nlohmann::ordered_json& out_;
};

class JsonRecordReader final : public RecordVisitor {
public:
    // `where` prefixes every error ("objects[3]").
    JsonRecordReader(const nlohmann::ordered_json& in, std::string where)
        : in_(in), where_(std::move(where)) {}

    // Adds an error for every member (nested members included) that no field read; `ignored`
    // names top-level members that the caller reads itself.
    void CheckAllUsed(const std::set<std::string>& ignored);
    const std::vector<std::string>& errors() const { return errors_; }

    bool IsReading() const override { return true; }
    bool NextFieldIsStored() const override { return false; }
    void ObjectTag(KindTag) override {}
    void BeginCommonRecord() override {}
    bool BeginChunk(KindTag) override { return true; }
    void EndBlock() override {}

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
    // The member named by a dotted name, or null when the JSON leaves it out.
    const nlohmann::ordered_json* Find(const char* name);
    template <class T>
    void Integer(const char* name, T& value);
    void Error(const char* name, const std::string& what);

    const nlohmann::ordered_json& in_;
    std::string where_;
    std::set<std::string> used_;
    std::vector<std::string> fieldNames_;  // every field the kind reads, dotted
    std::vector<std::string> errors_;
};

// Shared with the scene's own records.
nlohmann::ordered_json FloatToJson(float value);
bool FloatFromJson(const nlohmann::ordered_json& j, float& value);
// A text as JSON reads it; false when it is not a string or has more than maxUnits units.
bool TextFromJson(const nlohmann::ordered_json& j, std::size_t maxUnits, WString& value);
template <std::size_t TextUnits>
nlohmann::ordered_json EntriesToJson(const ConditionTextList<TextUnits>& list);
// Appends the entries; false when the value is not a list of {"condition", "text"} whose texts
// fit, with `error` saying where below the list and what: ": not a list ...",
// "[2].text: not a text of at most 511 units".
template <std::size_t TextUnits>
bool EntriesFromJson(const nlohmann::ordered_json& j, ConditionTextList<TextUnits>& list,
                     std::string& error);
