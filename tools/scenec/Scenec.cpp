#include "Scenec.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "platform/Singletons.h"
#include "scene/Scene.h"
#include "scene/SceneFile.h"
#include "scene/SceneJson.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: scenec compile SCENE.json OUT.hm2\n"
    "       scenec decompile IN.hm2 OUT.json\n";

std::string Describe(const SceneFileProblem& problem) {
    const std::string at = "at byte " + std::to_string(problem.offset) + ": ";
    switch (problem.kind) {
        case SceneFileProblem::Kind::UnknownTag:
            return at + "unknown tag '" + TagText(problem.tag) +
                   "'; the rest of the file cannot be read in step";
        case SceneFileProblem::Kind::ObjectLimit:
            return at + "a '" + TagText(problem.tag) + "' record past the limit of " +
                   std::to_string(SceneObjectList::kMaxObjects) + " objects";
        case SceneFileProblem::Kind::NoDone:
            return at + "the data ends before 'DONE'";
    }
    return at + "damaged";
}

int Compile(const fs::path& source, const fs::path& target, std::ostream& err) {
    std::string text;
    if (!ReadWholeFile(source, text)) {
        err << "scenec: cannot read " << source.string() << "\n";
        return 1;
    }
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        err << "scenec: " << source.string() << " is not valid JSON\n";
        return 1;
    }
    Scene scene;
    std::vector<std::string> errors;
    if (!SceneFromJson(json, scene, errors)) {
        for (const std::string& error : errors)
            err << "scenec: " << source.string() << ": " << error << "\n";
        return 1;
    }
    ByteWriter out;
    WriteSceneFile(scene, out);
    const auto& bytes = out.bytes();
    if (!WriteFileAtomically(target, {reinterpret_cast<const char*>(bytes.data()), bytes.size()})) {
        err << "scenec: cannot write " << target.string() << "\n";
        return 1;
    }
    return 0;
}

int Decompile(const fs::path& source, const fs::path& target, std::ostream& err) {
    std::string bytes;
    if (!ReadWholeFile(source, bytes)) {
        err << "scenec: cannot read " << source.string() << "\n";
        return 1;
    }
    Scene scene;
    std::vector<SceneFileProblem> problems;
    ReadSceneFile(scene, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()},
                  &problems);
    if (!problems.empty()) {
        for (const auto& problem : problems)
            err << "scenec: " << source.string() << ": " << Describe(problem) << "\n";
        return 1;
    }
    const std::string json = SceneToJson(scene).dump(2) + "\n";
    if (!WriteFileAtomically(target, json)) {
        err << "scenec: cannot write " << target.string() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int RunScenec(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << kUsage;
        return 0;
    }
    if (args.size() != 3 || (args[0] != "compile" && args[0] != "decompile")) {
        err << kUsage;
        return 2;
    }
    // The tool handles records only: objects must not pick up pictures from the working
    // directory while they load (a picture can change what a record holds, such as useAlpha).
    // No file can lie inside /dev/null.
    g_app.dataFolder = "/dev/null";
    return args[0] == "compile" ? Compile(args[1], args[2], err) : Decompile(args[1], args[2], err);
}
