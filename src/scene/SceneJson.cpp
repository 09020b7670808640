/*
 * Converts a scene to JSON and back. Writing saves each object through a JSON record writer, saves
 * a newly made object of the same kind in the same way, and drops the members on which the two
 * agree. Reading checks the member names first, then fills the scene in place and collects
 * messages instead of stopping at the first, so a failed read can leave the scene partly filled.
 * The flags go through one table in both directions, which keeps their names and defaults in step.
 */
#include "scene/SceneJson.h"

#include <algorithm>
#include <limits>

#include "platform/ClosestName.h"
#include "scene/JsonRecord.h"
#include "scene/Scene.h"
#include "scene/SceneObjectFactory.h"

using Json = nlohmann::ordered_json;

namespace {

// Removes the members of `j` that equal those of `defaults`, looking one level into objects.
void DropDefaults(Json& j, const Json& defaults) {
    // The loop walks `defaults` while members are erased from `j`, so no erase touches the
    // iterator. "kind" stays even when equal, because reading an object back is impossible without
    // it.
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
        if (it.key() == "kind" || !j.contains(it.key())) continue;
        Json& value = j[it.key()];
        // Objects are compared member by member: {"x":5,"y":0} against {"x":0,"y":0} leaves
        // {"x":5}, and an object left with nothing goes as a whole. Lists take the other branch
        // and are compared whole, so one differing entry keeps the entire list.
        if (value.is_object() && it.value().is_object()) {
            DropDefaults(value, it.value());
            if (value.empty()) j.erase(it.key());
        } else if (value == it.value()) {
            j.erase(it.key());
        }
    }
}

Json ObjectToJson(SceneObject& object) {
    Json j;
    JsonRecordWriter writer(j);
    object.Save(writer);
    // When no object can be made for the kind there is nothing to compare with, and the record is
    // written in full.
    if (auto fresh = MakeSceneObject(object.kind)) {
        Json defaults;
        JsonRecordWriter defaultWriter(defaults);
        fresh->Save(defaultWriter);
        DropDefaults(j, defaults);
    }
    return j;
}

struct Flag {
    const char* name;
    // A pointer to member, so that the one table can read and set the flag of whichever scene is
    // passed in.
    std::int16_t Scene::*field;
    std::int16_t defaultValue;
};

// The table order is also the order in which the flags are written and listed in the message about
// unknown members.
constexpr Flag kFlags[] = {
    {"showInterface", &Scene::showInterface, 1},
    {"outdoor", &Scene::outdoor, 0},
    {"simulateNight", &Scene::simulateNight, 0},
    {"neverNight", &Scene::neverNight, 0},
};

template <std::size_t N>
void TextFrom(const Json& json, const char* name, FixedWString<N>& field,
              std::vector<std::string>& errors) {
    // A missing member leaves the field as it was. The test is also needed for the lookup below,
    // since indexing a const JSON object requires the key to exist.
    if (!json.contains(name)) return;
    WString text;
    // The text goes to a local first, so a refused one leaves the field untouched. The limit is
    // one less than the field's size: 255 units for a FixedWString<256>.
    if (TextFromJson(json[name], N - 1, text)) {
        field = text;
    } else {
        errors.push_back(std::string(name) + ": not a text of at most " + std::to_string(N - 1) +
                         " units");
    }
}

template <std::size_t N>
void EntriesFrom(const Json& json, const char* name, ConditionTextList<N>& list,
                 std::vector<std::string>& errors) {
    if (!json.contains(name)) return;
    std::string error;
    // The error is appended straight to the member's name, so it has to bring its own separator.
    if (!EntriesFromJson(json[name], list, error)) errors.push_back(std::string(name) + error);
}

void ObjectsFrom(const Json& json, Scene& scene, std::vector<std::string>& errors) {
    const Json& objects = json["objects"];
    if (!objects.is_array()) {
        errors.push_back("objects: not a list");
        return;
    }
    // Tested before any object is created, so a list that is too long adds none. Only the new
    // entries are counted, which bounds the total only for a scene that starts without objects.
    if (objects.size() > SceneObjectList::kMaxObjects) {
        errors.push_back("objects: " + std::to_string(objects.size()) +
                         " entries; a scene holds at most " +
                         std::to_string(SceneObjectList::kMaxObjects));
        return;
    }
    // A bad entry is reported with its index and passed over, so one run can report problems in
    // several objects.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::string where = "objects[" + std::to_string(i) + "]";
        const Json& j = objects[i];
        KindTag tag = 0;
        constexpr const char* kKinds = "\"2DOB\", \"2DAN\", \"ITEM\", \"SPOT\", \"PART\"";
        if (!j.is_object() || !j.contains("kind")) {
            errors.push_back(where + ": an object needs a kind, one of " + kKinds);
            continue;
        }
        // The order matters: get<std::string>() throws on a value that is not a string, and `tag`
        // is meaningful only once the text has been turned into one.
        if (!j["kind"].is_string() || !TagFromText(j["kind"].get<std::string>(), tag) ||
            !IsSceneKind(tag)) {
            errors.push_back(where + ".kind: " + j["kind"].dump() +
                             " is not a kind of object; one of " + kKinds);
            continue;
        }
        // The object joins the scene before its fields are read, so an entry with faulty fields
        // still leaves an object behind.
        SceneObject* object = scene.objects->CreateObject(tag);
        JsonRecordReader reader(j, where);
        object->Load(reader);
        // This has to follow Load, which is what asks the reader for members. "kind" is named
        // because it was read here and not through the reader.
        reader.CheckAllUsed({"kind"});
        errors.insert(errors.end(), reader.errors().begin(), reader.errors().end());
    }
}

}  // namespace

Json SceneToJson(Scene& scene) {
    Json j;
    if (!scene.name.empty()) j["name"] = Utf16ToUtf8(scene.name);
    if (!scene.screenType.empty()) j["screenType"] = Utf16ToUtf8(scene.screenType);
    for (const Flag& flag : kFlags) {
        // The field is signed but is written unsigned, so -1 appears as 65535. Reading 65535
        // converts it back to -1.
        if (scene.*flag.field != flag.defaultValue)
            j[flag.name] = std::uint16_t(scene.*flag.field);  // stored as a u16
    }
    if (!scene.sceneEvents.empty()) j["sceneEvents"] = EntriesToJson(scene.sceneEvents);
    if (!scene.music.empty()) j["music"] = EntriesToJson(scene.music);
    // The list is written even when it is empty, unlike the other members.
    Json objects = Json::array();
    for (std::size_t i = 0; i < scene.objects->size(); ++i)
        objects.push_back(ObjectToJson(*(*scene.objects)[i]));
    j["objects"] = std::move(objects);
    return j;
}

bool SceneFromJson(const Json& json, Scene& scene, std::vector<std::string>& errors) {
    // The caller may pass a list that already holds messages, so success means that none were
    // added here.
    const std::size_t before = errors.size();
    if (!json.is_object()) {
        errors.push_back("the scene is not a JSON object");
        return false;
    }
    std::vector<std::string_view> members = {"name", "screenType"};
    for (const Flag& flag : kFlags) members.push_back(flag.name);
    members.insert(members.end(), {"sceneEvents", "music", "objects"});
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(members.begin(), members.end(), key) != members.end()) continue;
        std::string list;
        for (std::string_view member : members)
            list += (list.empty() ? "" : ", ") + std::string(member);
        // An empty result means that no name is close enough, and the suggestion is then left out.
        const std::string closest = ClosestName(key, members);
        errors.push_back(key + ": not a member of a scene" +
                         (closest.empty() ? "" : " (did you mean \"" + closest + "\"?)") +
                         "; its members are " + list);
    }
    TextFrom(json, "name", scene.name, errors);
    TextFrom(json, "screenType", scene.screenType, errors);
    for (const Flag& flag : kFlags) {
        if (!json.contains(flag.name)) continue;
        const Json& value = json[flag.name];
        // Fractions, booleans and texts fail the first test, so 1.0 is refused. An unsigned number
        // too large for 64 signed bits turns negative in the conversion and fails the lower bound.
        if (value.is_number_integer() && value.get<std::int64_t>() >= 0 &&
            value.get<std::int64_t>() <= 65535) {
            scene.*flag.field = std::int16_t(value.get<std::int64_t>());
        } else {
            errors.push_back(std::string(flag.name) + ": " + value.dump() +
                             " is not a whole number from 0 to 65535");
        }
    }
    EntriesFrom(json, "sceneEvents", scene.sceneEvents, errors);
    EntriesFrom(json, "music", scene.music, errors);
    if (json.contains("objects")) ObjectsFrom(json, scene, errors);
    return errors.size() == before;
}
