/*
 * Walks a recipe's JSON side by side with the field tables and gathers the problems it meets
 * instead of stopping at the first. CheckRecipe starts Checker::Object at the root; Object looks
 * each member up in its table and hands it to Value, which picks the check for the field's type.
 * Checks for nested parts (gradients, operations, voices, a melody) call Object again with another
 * table, so the recursion follows the shape of the recipe. On the way down the `where` path grows
 * through Member and Element, and Add puts each finding into the one list that CheckRecipe
 * returns.
 */
#include "RecipeCheck.h"

#include <cctype>
#include <cmath>

#include "platform/ClosestName.h"

using json = nlohmann::ordered_json;
using T = FieldType;

namespace {

// Must list the same motions that Checker::Moving accepts, as it is the help shown when that check
// fails.
constexpr const char* kMotions =
    "{\"lerp\": [from, to]}, {\"wave\": [centre, swing]} or {\"pulse\": [rest, peak]}";

// A value as the message quotes it, shortened when long.
std::string Shown(const json& value) {
    // Dumped as JSON, so strings appear in their quotes. Text over 40 bytes is cut to 37 and three
    // dots, which makes 40 again.
    std::string text = value.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// At the root the path is empty and the name stands alone, so there is no leading dot: "ops" at
// the root, but "ops[3].paint" below "ops[3]".
std::string Member(const std::string& where, std::string_view name) {
    return where.empty() ? std::string(name) : where + "." + std::string(name);
}

// Can be nested for lists within lists: Element(Element("points", 2), 0) gives "points[2][0]".
std::string Element(const std::string& where, std::size_t index) {
    return where + "[" + std::to_string(index) + "]";
}

// A number written with a fraction of zero counts, so 4.0 passes and 4.5 does not. Infinity has to
// be excluded by hand because it equals its own floor.
bool IsWhole(const json& value) {
    return value.is_number_integer() ||
           (value.is_number_float() && std::isfinite(value.get<double>()) &&
            value.get<double>() == std::floor(value.get<double>()));
}

// A hash and six or eight hex digits, hence 7 or 9 characters; the short form "#fff" is refused.
// The size test comes first, so text[0] exists when it is read.
bool IsColour(const json& value) {
    if (!value.is_string()) return false;
    const std::string& text = value.get_ref<const std::string&>();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // The cast matters: isxdigit has undefined behaviour for a negative char, which bytes of
    // non-ASCII text can be.
    for (std::size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

// " (did you mean \"color\"?)" when a known name is close to the typed one.
template <class Names>
std::string Suggestion(const json& typed, const Names& names) {
    // Callers pass whatever the recipe holds, so a number or list can arrive here; only a string
    // can be a misspelt name. The result is empty when there is nothing to suggest, so it can be
    // joined into a message unconditionally.
    if (!typed.is_string()) return "";
    const std::string closest = ClosestName(typed.get<std::string>(), names);
    return closest.empty() ? "" : " (did you mean \"" + closest + "\"?)";
}

// The views borrow the names held by the table, so the list must not outlive it.
std::vector<std::string_view> FieldNamesOf(const RecipeTable& table) {
    std::vector<std::string_view> names;
    for (const RecipeField& field : table.fields) names.push_back(field.name);
    return names;
}

std::vector<std::string_view> OperationNameList() {
    std::vector<std::string_view> names;
    for (const RecipeTable& table : OperationTables()) names.push_back(table.name);
    return names;
}

std::string Noun(const RecipeTable& table) {
    // Compares addresses, not just names: a table counts as an operation only when it is the very
    // object FindOperation hands out. Tables must therefore be passed on by reference; a copy of
    // "rect" would be called "a rect" instead of "a "rect" operation".
    if (FindOperation(table.name) == &table)
        return "a \"" + std::string(table.name) + "\" operation";
    if (table.name == "picture" || table.name == "sound")
        return "a " + std::string(table.name) + " recipe";
    return "a " + std::string(table.name);
}

// Lives for one check. It borrows the problem list, so that list must outlive it. The methods
// return nothing: a value is good when its check added no problem.
class Checker {
public:
    explicit Checker(std::vector<RecipeProblem>& problems) : problems_(problems) {}

    // `alsoAllowed` names one member to accept although the table lacks it; Operations uses it for
    // "op", which has already been dealt with by then.
    void Object(const json& value, const RecipeTable& table, const std::string& where,
                std::string_view alsoAllowed = {}) {
        // Stops here with a single problem, because a value that is not an object has no fields to
        // compare.
        if (!value.is_object()) {
            Add(where, Shown(value) + " is not " + Noun(table) + " (a JSON object)");
            return;
        }
        // Goes through the members in the recipe's own order, and an unknown name does not stop
        // the rest from being checked.
        for (const auto& [name, member] : value.items()) {
            if (name == alsoAllowed) continue;
            if (const RecipeField* field = table.Find(name))
                Value(member, *field, Member(where, name));
            else
                Add(Member(where, name), "not a field of " + Noun(table) +
                                             Suggestion(json(name), FieldNamesOf(table)) +
                                             "; its fields are " + table.FieldNames());
        }
        // Missing fields are looked for after the present ones, so their problems follow. A field
        // with `unlessGiven` may be absent when that other field is there: a picture needs "size"
        // unless it has "svg".
        for (const RecipeField& field : table.fields)
            if (field.required && !value.contains(field.name) &&
                (field.unlessGiven.empty() || !value.contains(field.unlessGiven)))
                Add(Member(where, field.name),
                    "missing; " + Noun(table) + " needs it (" + TypeText(field) + ")");
    }

private:
    void Add(const std::string& where, std::string what) {
        problems_.push_back({where, std::move(what)});
    }

    void Range(const json& value, const RecipeField& field, const std::string& where) {
        // Both limits at 0 mean the field has no range, so a field limited to exactly 0 cannot be
        // expressed. TypeText follows the same rule and the two must agree.
        if (field.least == 0 && field.most == 0) return;
        // Callers have to make sure the value is a number first, since get<double> throws on other
        // types. Both limits are themselves allowed.
        const double number = value.get<double>();
        if (number < field.least || number > field.most) {
            Add(where, Shown(value) + " is out of range: " + NumberText(field.least) + " to " +
                           NumberText(field.most));
        }
    }

    // Takes no field and so checks no range: a number that may move is judged by its form alone.
    void Moving(const json& value, const std::string& where) {
        if (value.is_number()) return;
        // Exactly one member, so an object that mixes "lerp" and "wave" is refused. The pair must
        // hold plain numbers; a motion inside a motion is not accepted, which matches how the
        // drawing code reads them.
        if (value.is_object() && value.size() == 1) {
            const auto entry = value.begin();
            const std::string& motion = entry.key();
            const json& pair = entry.value();
            if ((motion == "lerp" || motion == "wave" || motion == "pulse") && pair.is_array() &&
                pair.size() == 2 && pair[0].is_number() && pair[1].is_number())
                return;
        }
        Add(where, Shown(value) + " is not a number or a motion: " + kMotions);
    }

    void Numbers(const json& value, const RecipeField& field, const std::string& where) {
        const bool whole = field.type == T::Wholes;
        // Here `count` is the exact length. A list of the wrong length gets one problem for the
        // whole, and its elements are not looked at.
        if (!value.is_array() || value.size() != std::size_t(field.count)) {
            Add(where, Shown(value) + " is not " + std::string(field.shape) + ": a list of " +
                           std::to_string(field.count) + (whole ? " whole numbers" : " numbers"));
            return;
        }
        // Each bad element gets a problem of its own with its index. The type is tested before
        // Range, which needs a number.
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number() || (whole && !IsWhole(value[i])))
                Add(Element(where, i),
                    Shown(value[i]) + (whole ? " is not a whole number" : " is not a number"));
            else
                Range(value[i], field, Element(where, i));
        }
    }

    void Points(const json& value, const RecipeField& field, const std::string& where) {
        if (!value.is_array()) {
            Add(where, Shown(value) + " is not a list of points [x, y]");
            return;
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            const json& point = value[i];
            // A malformed point is reported and passed over, so the points after it are still
            // checked.
            if (!point.is_array() || point.size() != 2) {
                Add(Element(where, i), Shown(point) + " is not a point [x, y]");
                continue;
            }
            Moving(point[0], Element(Element(where, i), 0));
            Moving(point[1], Element(Element(where, i), 1));
        }
        // Here `count` is a minimum, not an exact length. Malformed points are counted too: a
        // polygon with three entries, one of them broken, gets a problem for that entry but not
        // for the number of points.
        if (value.size() < std::size_t(field.count))
            Add(where, std::to_string(value.size()) + " points; it needs at least " +
                           std::to_string(field.count));
    }

    // A string can only be a plain colour and an object only a gradient, so the two forms never
    // compete.
    void Paint(const json& value, const std::string& where) {
        if (value.is_string()) {
            if (!IsColour(value))
                Add(where, Shown(value) + " is not a colour: write \"#rrggbb\" or \"#rrggbbaa\"");
            return;
        }
        if (!value.is_object()) {
            Add(where, Shown(value) +
                           " is not a paint: a colour \"#rrggbb[aa]\" or a gradient "
                           "object");
            return;
        }
        Object(value, GradientTable(), where);
        // A rule the table cannot express, since neither field is required by itself. The
        // comparison is true when both are present and when both are absent, so exactly one has to
        // be given.
        if (value.contains("linear") == value.contains("radial"))
            Add(where,
                "a gradient needs either \"linear\": [x0, y0, x1, y1] or \"radial\": "
                "[cx, cy, r]");
    }

    // Looks at the form of each stop: two entries, a number and a colour. The number's range and
    // the order of the stops are left alone, and an empty list passes.
    void Stops(const json& value, const std::string& where) {
        if (!value.is_array()) {
            Add(where, Shown(value) + " is not a list of stops [position, colour]");
            return;
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            const json& stop = value[i];
            if (!stop.is_array() || stop.size() != 2 || !stop[0].is_number() || !IsColour(stop[1]))
                Add(Element(where, i), Shown(stop) + " is not a stop [position, \"#rrggbb[aa]\"]");
        }
    }

    // The name has to be settled first, because it decides which table the other fields are held
    // against. An operation with an unknown name therefore gets one problem, and its remaining
    // fields are not checked.
    void Operations(const json& value, const std::string& where) {
        if (!value.is_array()) {
            Add(where, Shown(value) + " is not a list of operations");
            return;
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            const json& op = value[i];
            const std::string at = Element(where, i);
            if (!op.is_object()) {
                Add(at, Shown(op) + " is not an operation {\"op\": name, ...}");
            } else if (!op.contains("op")) {
                // Tested before op["op"] is read, as the const operator[] must not be used with a
                // key that is missing.
                Add(at, "has no \"op\"; it is one of " + OperationNames());
            } else if (const RecipeTable* table = op["op"].is_string()
                                                      ? FindOperation(op["op"].get<std::string>())
                                                      : nullptr) {
                Object(op, *table, at, "op");
            } else {
                // Placed on the "op" member itself, for example "ops[3].op". A name that is not a
                // string also ends here, without a suggestion.
                Add(Member(at, "op"), Shown(op["op"]) + " is not an operation" +
                                          Suggestion(op["op"], OperationNameList()) + "; one of " +
                                          OperationNames());
            }
        }
    }

    // The message forms the plural by adding an "s" to the table's name, so "voice" reads
    // "voices".
    void List(const json& value, const RecipeTable& table, const std::string& where) {
        if (!value.is_array()) {
            Add(where, Shown(value) + " is not a list of " + std::string(table.name) + "s");
            return;
        }
        for (std::size_t i = 0; i < value.size(); ++i) Object(value[i], table, Element(where, i));
    }

    void Notes(const json& value, const std::string& where) {
        if (!value.is_array()) {
            Add(where, Shown(value) + " is not a list of notes");
            return;
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            const json& note = value[i];
            // Takes the name from either form, alone or first in a list. An empty list stands in
            // for its own name, and since it is not a string it is refused below without note[0]
            // being touched.
            const json& name = note.is_array() && !note.empty() ? note[0] : note;
            // A note without beats is fine, whether bare or in a list of one. Otherwise the second
            // entry must be a number of at least 0: ["C4", 0] passes and ["C4", -1] does not. The
            // type is tested before the comparison.
            const bool beats = !note.is_array() || note.size() == 1 ||
                               (note.size() == 2 && note[1].is_number() && note[1] >= 0);
            if (!name.is_string() || !IsNoteName(name.get<std::string>()) || !beats ||
                (note.is_array() && note.size() > 2))
                Add(Element(where, i),
                    Shown(note) +
                        " is not a note: \"C4\", \"F#3\", \"Bb5\" or \"-\" (a rest), "
                        "alone or as [note, beats]");
        }
    }

    // Each case reports for itself and returns. There is no default, so compilers that check enum
    // switches can point out a missing type; a new FieldType needs a case here and in
    // BareTypeText.
    void Value(const json& value, const RecipeField& field, const std::string& where) {
        switch (field.type) {
            case T::Number:
                // Type first, range second: Range would throw on a value that is not a number.
                if (!value.is_number())
                    Add(where, Shown(value) + " is not a number");
                else
                    Range(value, field, where);
                return;
            case T::Moving:
                Moving(value, where);
                return;
            case T::Whole:
                if (!IsWhole(value))
                    Add(where, Shown(value) + " is not a whole number");
                else
                    Range(value, field, where);
                return;
            case T::Flag:
                if (!value.is_boolean()) Add(where, Shown(value) + " is not true or false");
                return;
            case T::Text:
                if (!value.is_string()) Add(where, Shown(value) + " is not a text");
                return;
            case T::Choice:
                // Names must match exactly, including case. A value that is not a string fails
                // every comparison and is reported like an unknown name.
                for (std::string_view name : field.accepted)
                    if (value.is_string() && value.get<std::string>() == name) return;
                Add(where, Shown(value) + " is not " + TypeText(field) +
                               Suggestion(value, field.accepted));
                return;
            case T::Colour:
                if (!IsColour(value))
                    Add(where,
                        Shown(value) + " is not a colour: write \"#rrggbb\" or \"#rrggbbaa\"");
                return;
            case T::Paint:
                Paint(value, where);
                return;
            case T::Numbers:
            case T::Wholes:
                Numbers(value, field, where);
                return;
            case T::Points:
                Points(value, field, where);
                return;
            case T::Stops:
                Stops(value, where);
                return;
            case T::Operations:
                Operations(value, where);
                return;
            case T::Voices:
                // The nested tables are fetched here by type; the field itself does not say which
                // table describes its contents.
                List(value, VoiceTable(), where);
                return;
            case T::Melody:
                Object(value, MelodyTable(), where);
                return;
            case T::Notes:
                Notes(value, where);
                return;
        }
    }

    std::vector<RecipeProblem>& problems_;
};

}  // namespace

// Reads from left to right with `i` as the position: a letter, perhaps an accidental, then one
// digit.
bool IsNoteName(const std::string& name) {
    if (name == "-") return true;
    std::size_t i = 0;
    // Either case is accepted for the letter. The empty test must come first, as it guards
    // name[0].
    if (name.empty() || std::toupper(static_cast<unsigned char>(name[0])) < 'A' ||
        std::toupper(static_cast<unsigned char>(name[0])) > 'G')
        return false;
    ++i;
    // Only the second character can be a flat, so "b4" is the note B while "bb4" is B flat.
    if (i < name.size() && (name[i] == '#' || name[i] == 'b')) ++i;
    // Exactly one character may remain, and it must be a digit. "F#3" has i = 2 and length 3, so
    // it passes; "C10" has i = 1 and length 3 and fails. For "C" the length test fails first, so
    // name[i] is not examined.
    return i + 1 == name.size() && std::isdigit(static_cast<unsigned char>(name[i]));
}

// An empty result means no problem was found. A root that is not an object is handled here because
// its message has no path and no field to name.
std::vector<RecipeProblem> CheckRecipe(const json& recipe, const RecipeTable& table) {
    std::vector<RecipeProblem> problems;
    if (!recipe.is_object()) {
        problems.push_back({"", "the recipe is not a JSON object"});
        return problems;
    }
    Checker(problems).Object(recipe, table, "");
    return problems;
}
