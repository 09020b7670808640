/*
 * Carries object records to JSON and back as visitors of one field walk. The writer puts each
 * visited value under its name. The reader looks each name up, converts the value and leaves the
 * target alone when the member is absent or has the wrong type. Errors pile up as texts instead of
 * stopping the walk, so one pass can report several. The reader also remembers which names were
 * asked for and which were found, so CheckAllUsed is meaningful only after the whole walk.
 */
#include "scene/JsonRecord.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/ClosestName.h"
#include "scene/BinaryRecord.h"

using Json = nlohmann::ordered_json;

namespace {

// Splits "a.b" into the member path; names have at most one dot.
std::pair<std::string, std::string> SplitName(const char* name) {
    const std::string text(name);
    const std::size_t dot = text.find('.');
    // Without a dot the second part is empty, which Slot and Find take as a top-level member;
    // "rotation.yaw" gives "rotation" and "yaw".
    if (dot == std::string::npos) return {text, {}};
    return {text.substr(0, dot), text.substr(dot + 1)};
}

// Indexing creates what is missing: "rotation.yaw" makes the "rotation" object and
// "rotation.pitch" then joins it. Members keep the order of the walk because ordered_json keeps
// insertion order.
Json& Slot(Json& out, const char* name) {
    const auto [outer, inner] = SplitName(name);
    if (inner.empty()) return out[outer];
    return out[outer][inner];
}

// Goes down one level, as far as dotted names reach: {"opacity": 1, "rotation": {"yaw": 2}} gives
// "opacity" and "rotation.yaw". A deeper object is listed by its own name, and an empty one gives
// none.
void CollectNames(const Json& j, const std::string& prefix, std::vector<std::string>& names) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string name = prefix.empty() ? it.key() : prefix + "." + it.key();
        if (prefix.empty() && it.value().is_object()) {
            CollectNames(it.value(), name, names);
        } else {
            names.push_back(name);
        }
    }
}

}  // namespace

Json FloatToJson(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    // The shortest decimal text that reads back as this float, so that 0.1f is written 0.1.
    char text[32];
    // to_chars writes no terminator; result.ptr marks the end for the parse below.
    const auto result = std::to_chars(text, text + sizeof text, value);
    double shortest = 0;
    // Parsing the short text as a double keeps it short in the output. Widening the float directly
    // would turn 0.1f into 0.10000000149011612.
    std::from_chars(text, result.ptr, shortest);
    // Whole numbers are written without a fraction; -0.0 keeps its sign.
    if (shortest == std::trunc(shortest) && std::fabs(shortest) < 1e15 &&
        !(shortest == 0 && std::signbit(shortest))) {
        // The 1e15 bound keeps this cast within int64: 2.0f becomes 2, while 1e20f stays a
        // floating-point number.
        return std::int64_t(shortest);
    }
    return shortest;
}

bool FloatFromJson(const Json& j, float& value) {
    if (j.is_number()) {
        const double d = j.get<double>();
        // Checked before narrowing, since converting a double beyond the float range is undefined;
        // 1e39 is refused and the target stays as it was.
        if (std::fabs(d) > double(std::numeric_limits<float>::max())) return false;
        value = float(d);
        return true;
    }
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s == "nan")
            value = std::numeric_limits<float>::quiet_NaN();
        else if (s == "inf")
            value = std::numeric_limits<float>::infinity();
        else if (s == "-inf")
            value = -std::numeric_limits<float>::infinity();
        else
            return false;
        return true;
    }
    return false;
}

bool TextFromJson(const Json& j, std::size_t maxUnits, WString& value) {
    if (!j.is_string()) return false;
    // Length is counted after conversion to UTF-16, so a character outside the basic plane counts
    // as two units. The target is assigned only once the text has passed both tests.
    WString text = Utf8ToUtf16(j.get_ref<const std::string&>());
    if (text.size() > maxUnits || text.find(u'\0') != WString::npos) return false;
    value = std::move(text);
    return true;
}

template <std::size_t TextUnits>
Json EntriesToJson(const ConditionTextList<TextUnits>& list) {
    Json entries = Json::array();
    for (const auto& entry : list) {
        // Each inner pair starts with a string, so the library builds an object here, not an array
        // of arrays.
        entries.push_back(
            {{"condition", Utf16ToUtf8(entry.condition)}, {"text", Utf16ToUtf8(entry.text)}});
    }
    return entries;
}

// Entries are checked and added one by one, so after a failure those before the bad entry are
// already in the list. The error begins with ":" or "[2]", ready to be put straight after the
// field's name.
template <std::size_t TextUnits>
bool EntriesFromJson(const Json& j, ConditionTextList<TextUnits>& list, std::string& error) {
    if (!j.is_array()) {
        error = ": not a list of {\"condition\", \"text\"}";
        return false;
    }
    if (j.size() > kMaxStoredCount) {
        error = ": more than " + std::to_string(kMaxStoredCount) + " entries";
        return false;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        const Json& entry = j[i];
        WString condition, text;
        const std::string at = "[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            error = at + ": not an object {\"condition\", \"text\"}";
            return false;
        }
        // Unknown members are looked for first, so a misspelt "txt" is reported instead of passing
        // as an entry without text.
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            if (it.key() != "condition" && it.key() != "text") {
                error = at + "." + it.key() +
                        ": not a member of an entry; its members are condition, text";
                return false;
            }
        }
        // A member left out is an empty text, not an error. The condition limit is 255 units for
        // either list size, while the text limit follows the template: 511 units for a list of
        // 512.
        if (entry.contains("condition") && !TextFromJson(entry["condition"], 255, condition)) {
            error = at + ".condition: not a text of at most 255 units";
            return false;
        }
        if (entry.contains("text") && !TextFromJson(entry["text"], TextUnits - 1, text)) {
            error = at + ".text: not a text of at most " + std::to_string(TextUnits - 1) + " units";
            return false;
        }
        list.Add(condition, text);
    }
    return true;
}

// The template bodies are in this source file, so other sources can link only to the sizes
// instantiated here; a new text size needs its own pair of lines.
template Json EntriesToJson(const ConditionTextList<512>&);
template Json EntriesToJson(const ConditionTextList<256>&);
template bool EntriesFromJson(const Json&, ConditionTextList<512>&, std::string&);
template bool EntriesFromJson(const Json&, ConditionTextList<256>&, std::string&);

// The reader's ObjectTag reads nothing, so the caller of CheckAllUsed has to list "kind" in
// `ignored` or it is reported as unknown.
void JsonRecordWriter::ObjectTag(KindTag kind) {
    out_["kind"] = TagText(kind);
}

void JsonRecordWriter::Field(const char* name, std::int16_t& value) {
    Slot(out_, name) = value;
}
void JsonRecordWriter::Field(const char* name, std::int32_t& value) {
    Slot(out_, name) = value;
}
void JsonRecordWriter::Field(const char* name, std::uint32_t& value) {
    Slot(out_, name) = value;
}
void JsonRecordWriter::Field(const char* name, float& value) {
    Slot(out_, name) = FloatToJson(value);
}
void JsonRecordWriter::Field(const char* name, bool& value) {
    Slot(out_, name) = value;
}
void JsonRecordWriter::Field(const char* name, ObjectEntryList& list) {
    Slot(out_, name) = EntriesToJson(list);
}

void JsonRecordWriter::Field(const char* name, PolygonPoints& points) {
    // Starting from an explicit array makes an empty polygon [] and not null.
    Json list = Json::array();
    for (const PolygonPoint& point : points) list.push_back({point.x, point.y});
    Slot(out_, name) = list;
}

// False because the value was not replaced; the reader returns true only when it has stored a new
// text. The length is not checked on writing.
bool JsonRecordWriter::TextField(const char* name, std::size_t, WString& value) {
    Slot(out_, name) = Utf16ToUtf8(value);
    return false;
}

const Json* JsonRecordReader::Find(const char* name) {
    // Noted before the lookup, so a field the JSON leaves out can still be suggested for a
    // misspelt name.
    fieldNames_.push_back(name);
    const auto [outer, inner] = SplitName(name);
    const auto it = in_.find(outer);
    if (it == in_.end()) return nullptr;
    if (inner.empty()) {
        // Marks the whole member as used, with whatever is nested in it.
        used_.insert(outer);
        return &*it;
    }
    if (!it->is_object()) {
        // Marking the outer name keeps this to one error: "rotation": 5 is reported once, not
        // again for pitch and roll, nor by CheckAllUsed.
        if (!used_.count(outer)) Error(outer.c_str(), "not an object");
        used_.insert(outer);
        return nullptr;
    }
    const auto member = it->find(inner);
    if (member == it->end()) return nullptr;
    // Only the dotted name is marked, so an unread sibling in the same object is still reported.
    used_.insert(name);
    return &*member;
}

void JsonRecordReader::Error(const char* name, const std::string& what) {
    errors_.push_back(where_ + "." + name + ": " + what);
}

template <class T>
void JsonRecordReader::Integer(const char* name, T& value) {
    const Json* j = Find(name);
    if (!j) return;
    // A number written with a fraction, even 1.0, is refused.
    if (!j->is_number_integer()) return Error(name, j->dump() + " is not a whole number");
    // Unsigned values are compared as unsigned: read as int64, 18446744073709551615 would become
    // -1 and pass. For an int16 field 40000 is out of range, and for a uint32 field so is -1.
    const bool fits =
        j->is_number_unsigned()
            ? j->get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<T>::max())
            : j->get<std::int64_t>() >= std::int64_t(std::numeric_limits<T>::min()) &&
                  j->get<std::int64_t>() <= std::int64_t(std::numeric_limits<T>::max());
    if (!fits)
        return Error(
            name, j->dump() + " is out of range: " + std::to_string(std::numeric_limits<T>::min()) +
                      " to " + std::to_string(std::numeric_limits<T>::max()));
    value = T(j->get<std::int64_t>());
}

void JsonRecordReader::Field(const char* name, std::int16_t& value) {
    Integer(name, value);
}
void JsonRecordReader::Field(const char* name, std::int32_t& value) {
    Integer(name, value);
}
void JsonRecordReader::Field(const char* name, std::uint32_t& value) {
    Integer(name, value);
}

void JsonRecordReader::Field(const char* name, float& value) {
    const Json* j = Find(name);
    if (j && !FloatFromJson(*j, value))
        Error(name, j->dump() + " is not a 32-bit number, \"nan\", \"inf\" or \"-inf\"");
}

void JsonRecordReader::Field(const char* name, bool& value) {
    const Json* j = Find(name);
    if (!j) return;
    if (!j->is_boolean()) return Error(name, j->dump() + " is not true or false");
    value = j->get<bool>();
}

void JsonRecordReader::Field(const char* name, ObjectEntryList& list) {
    const Json* j = Find(name);
    if (!j) return;
    std::string error;
    // Added directly because the text carries its own position: "objects[3]", the field's name,
    // then "[2].text: ...". Error would put a second colon between them.
    if (!EntriesFromJson(*j, list, error)) errors_.push_back(where_ + "." + name + error);
}

// Points are appended to those already there, and reading stops at the first bad one.
void JsonRecordReader::Field(const char* name, PolygonPoints& points) {
    const Json* j = Find(name);
    if (!j) return;
    if (!j->is_array()) return Error(name, "not a list of [x, y]");
    if (j->size() > kMaxStoredCount)
        return Error(name, "more than " + std::to_string(kMaxStoredCount) + " points");
    for (const Json& point : *j) {
        if (!point.is_array() || point.size() != 2 || !point[0].is_number_integer() ||
            !point[1].is_number_integer()) {
            return Error(name, "not a list of [x, y] whole numbers");
        }
        const std::int64_t x = point[0].get<std::int64_t>(), y = point[1].get<std::int64_t>();
        if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX)
            return Error(name, "a point out of range: -2147483648 to 2147483647");
        points.push_back({std::int32_t(x), std::int32_t(y)});
    }
}

bool JsonRecordReader::TextField(const char* name, std::size_t units, WString& value) {
    const Json* j = Find(name);
    if (!j) return false;
    // One unit less than the field's size is allowed, so a field of 256 takes at most 255.
    if (!TextFromJson(*j, units - 1, value)) {
        Error(name, "not a text of at most " + std::to_string(units - 1) + " units");
        return false;
    }
    return true;
}

void JsonRecordReader::CheckAllUsed(const std::set<std::string>& ignored) {
    std::vector<std::string> names;
    CollectNames(in_, "", names);
    for (const std::string& name : names) {
        const std::string outer = name.substr(0, name.find('.'));
        // A name passes if it was read itself, if its outer member was read whole or already
        // reported, or if the caller ignores that outer member. With only "rotation.yaw" read,
        // "rotation.yav" fails all three tests.
        if (!used_.count(name) && !used_.count(outer) && !ignored.count(outer)) {
            const std::string closest = ClosestName(name, fieldNames_);
            errors_.push_back(where_ + "." + name + ": not a field of this kind of object" +
                              (closest.empty() ? "" : " (did you mean \"" + closest + "\"?)"));
        }
    }
}
