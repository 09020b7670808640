/*
 * Converts between a scene and its tagged byte form. Reading loops over four-byte tags: settings,
 * events and music go straight into the scene, while an object's tag creates an object that reads
 * its own fields from the same stream. Problems are reported to the caller, and the scene keeps
 * what was read before them. Writing emits the settings, events and music, then the objects, then
 * the end record.
 */
#include "scene/SceneFile.h"

#include "scene/BinaryRecord.h"
#include "scene/Scene.h"
#include "scene/SceneObjectFactory.h"

namespace {

// Each returns false when the data ends inside the record's fixed part.
template <std::size_t N>
bool ReadTextRecord(ByteReader& in, FixedWString<N>& field) {
    // Read into a local first, so a failed read leaves the field with its earlier value.
    WString text;
    if (!in.ReadText(N, text)) return false;
    field = text;
    return true;
}

bool ReadFlagRecord(ByteReader& in, std::int16_t& field) {
    std::uint16_t value;
    if (!in.ReadU16(value)) return false;
    // Keeps the bit pattern: 0xFFFF becomes -1, and WriteSceneFile casts it back to 0xFFFF.
    field = std::int16_t(value);
    return true;
}

template <std::size_t TextUnits>
bool ReadEntriesRecord(ByteReader& in, ConditionTextList<TextUnits>& list) {
    std::int16_t count = 0;
    // Only a missing count makes this return false; the entries are left to ReadEntries.
    if (!in.ReadI16(count)) return false;
    ReadEntries(in, count, list);
    return true;
}

void Report(std::vector<SceneFileProblem>* problems, SceneFileProblem::Kind kind,
            std::size_t offset, KindTag tag) {
    // A caller may pass null to read without collecting problems.
    if (problems) problems->push_back({kind, offset, tag});
}

}  // namespace

void ReadSceneFile(Scene& scene, std::span<const std::uint8_t> bytes,
                   std::vector<SceneFileProblem>* problems) {
    ByteReader in(bytes);
    RecordReader records(in);
    for (;;) {
        // Taken before the tag is read, so a reported problem points at the tag's first byte.
        const std::size_t offset = in.Tell();
        KindTag tag = 0;
        if (!in.ReadU32(tag)) {
            // Running out of data where a tag is due means the end record never came; empty input
            // ends here at once, with offset 0.
            Report(problems, SceneFileProblem::Kind::NoDone, in.size(), 0);
            return;
        }
        // A scene record cut short by the end of the data ends the file: its bytes are not
        // read again as tags.
        bool complete = true;
        switch (tag) {
            case kRecordDone:
                // Bytes after the end record are not looked at.
                return;
            case kRecordSceneName:
                complete = ReadTextRecord(in, scene.name);
                break;
            case kRecordScreenType:
                complete = ReadTextRecord(in, scene.screenType);
                break;
            case kRecordShowInterface:
                complete = ReadFlagRecord(in, scene.showInterface);
                break;
            case kRecordOutdoor:
                complete = ReadFlagRecord(in, scene.outdoor);
                break;
            case kRecordSimulateNight:
                complete = ReadFlagRecord(in, scene.simulateNight);
                break;
            case kRecordNeverNight:
                complete = ReadFlagRecord(in, scene.neverNight);
                break;
            case kRecordSceneEvents:
                complete = ReadEntriesRecord(in, scene.sceneEvents);
                break;
            case kRecordMusic:
                complete = ReadEntriesRecord(in, scene.music);
                break;
            default: {
                // Every other tag goes to the object list, which refuses any tag once it is full.
                // Damaged data makes a tag of every four bytes: one that no kind carries, while
                // the list has room, is dropped after a single look-up.
                const bool known = IsSceneKind(tag);
                SceneObject* object =
                    known || scene.objects->IsFull() ? scene.objects->CreateObject(tag) : nullptr;
                if (object) {
                    // The tag is already consumed, so Load starts just after it. The records
                    // reader was built on `in`, and the next tag is read from where Load stops.
                    object->Load(records);
                } else {
                    // Nothing beyond the tag has been consumed, so the loop goes on with the next
                    // four bytes as a tag.
                    Report(problems,
                           known ? SceneFileProblem::Kind::ObjectLimit
                                 : SceneFileProblem::Kind::UnknownTag,
                           offset, tag);
                }
                break;
            }
        }
        if (!complete) {
            Report(problems, SceneFileProblem::Kind::NoDone, in.size(), 0);
            return;
        }
    }
}

void WriteSceneFile(Scene& scene, ByteWriter& out) {
    out.WriteU32(kRecordSceneName);
    // The widths 256 and 32 must equal the sizes of the scene's fields, since ReadTextRecord takes
    // its length from them.
    out.WriteText(256, scene.name);
    out.WriteU32(kRecordScreenType);
    out.WriteText(32, scene.screenType);
    const std::pair<KindTag, std::int16_t> flags[] = {
        {kRecordShowInterface, scene.showInterface},
        {kRecordOutdoor, scene.outdoor},
        {kRecordSimulateNight, scene.simulateNight},
        {kRecordNeverNight, scene.neverNight},
    };
    for (const auto& [tag, value] : flags) {
        out.WriteU32(tag);
        out.WriteU16(std::uint16_t(value));
    }
    out.WriteU32(kRecordSceneEvents);
    WriteEntries(out, scene.sceneEvents);
    out.WriteU32(kRecordMusic);
    WriteEntries(out, scene.music);
    RecordWriter records(out);
    // Saved in list order, which loading recreates; drawing breaks ties by it and the n-th object
    // searches count along it.
    for (std::size_t i = 0; i < scene.objects->size(); ++i) (*scene.objects)[i]->Save(records);
    // Without this tag ReadSceneFile would report NoDone for the file.
    out.WriteU32(kRecordDone);
}
