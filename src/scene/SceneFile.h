#pragma once
// Scene files: a sequence of tagged records without a header or lengths, ended by 'DONE'. The
// scene's own records set its name, screen type, flags, scene events and music; every object
// record becomes a new object of its kind, which reads its own fields.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "files/BinaryFields.h"
#include "scene/KindTag.h"

class Scene;

// What the game passes over silently and the scene tool reports.
struct SceneFileProblem {
    enum class Kind {
        UnknownTag,   // a tag that is neither a scene record nor an object kind (dropped)
        ObjectLimit,  // an object record past the scene's object limit (not created)
        NoDone,       // the data ends before 'DONE'
    };
    Kind kind;
    std::size_t offset;  // of the tag, or of the end of the data
    KindTag tag;         // 0 for NoDone
};

// Reads records into the scene until 'DONE', or until the data ends, also inside a scene
// record (read as though 'DONE' came there). A tag that no record or kind carries is dropped and
// reading goes on with the next four bytes, since a record cannot be skipped; the same holds for an
// object record past the object limit. Problems are appended to `problems` when it is given.
void ReadSceneFile(Scene& scene, std::span<const std::uint8_t> bytes,
                   std::vector<SceneFileProblem>* problems);

// Writes the scene's records in a fixed order: 'SCEN', 'PUZZ', the four flags, 'EVNT', 'MUSC',
// the objects in scene order, 'DONE'.
void WriteSceneFile(Scene& scene, ByteWriter& out);
