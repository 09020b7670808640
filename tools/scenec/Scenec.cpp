#include "Scenec.h"

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "JsonSource.h"
#include "ToolText.h"
#include "platform/AtomicFile.h"
#include "platform/Singletons.h"
#include "scene/Scene.h"
#include "scene/SceneFile.h"
#include "scene/SceneJson.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: scenec compile SCENE.json OUT.hm2     a scene source into a scene file\n"
    "       scenec decompile IN.hm2 OUT.json      a scene file into its source\n"
    "       scenec --help | --version\n";

// Bytes that are not a scene file give a problem every four bytes; the first few say enough.
constexpr std::size_t kShownProblems = 5;

void Say(std::ostream& err, const fs::path& file, const std::string& where,
         const std::string& what) {
    err << ToolMessage("scenec", file.string(), where, what) << "\n";
}

// A tag as its four characters when they are printable, else as its bytes in hex ("of bytes
// 6f 8a 1b 2c", as a hex dump of the file shows them), so that garbage does not reach the
// terminal.
std::string ShownTag(KindTag tag) {
    unsigned bytes[4];  // in the order of the file (a tag is stored little-endian)
    bool printable = true;
    for (int i = 0; i < 4; ++i) {
        bytes[i] = (tag >> (8 * i)) & 0xFF;
        printable = printable && bytes[i] >= 0x20 && bytes[i] < 0x7F;
    }
    if (printable) return "'" + TagText(tag) + "'";
    char hex[32];
    std::snprintf(hex, sizeof hex, "of bytes %02x %02x %02x %02x", bytes[0], bytes[1], bytes[2],
                  bytes[3]);
    return hex;
}

std::string Describe(const SceneFileProblem& problem) {
    switch (problem.kind) {
        case SceneFileProblem::Kind::UnknownTag:
            return "unknown tag " + ShownTag(problem.tag) +
                   "; the rest of the file cannot be read in step";
        case SceneFileProblem::Kind::ObjectLimit:
            return "a " + ShownTag(problem.tag) + " record past the limit of " +
                   std::to_string(SceneObjectList::kMaxObjects) + " objects";
        case SceneFileProblem::Kind::NoDone:
            return "the data ends before 'DONE'";
    }
    return "damaged";
}

int Compile(const fs::path& source, const fs::path& target, std::ostream& err) {
    std::string text;
    if (!ReadWholeFile(source, text)) {
        Say(err, source, "", "cannot read the file");
        return 1;
    }
    nlohmann::ordered_json json;
    if (const JsonSyntaxError syntax = ParseJsonSource(text, json); !syntax.where.empty()) {
        Say(err, source, syntax.where, syntax.what);
        return 1;
    }
    Scene scene;
    std::vector<std::string> errors;
    if (!SceneFromJson(json, scene, errors)) {
        for (const std::string& error : errors) Say(err, source, "", error);
        return 1;
    }
    ByteWriter out;
    WriteSceneFile(scene, out);
    const auto& bytes = out.bytes();
    if (!WriteFileAtomically(target, {reinterpret_cast<const char*>(bytes.data()), bytes.size()})) {
        Say(err, target, "", "cannot write the file");
        return 1;
    }
    return 0;
}

int Decompile(const fs::path& source, const fs::path& target, std::ostream& err) {
    std::string bytes;
    if (!ReadWholeFile(source, bytes)) {
        Say(err, source, "", "cannot read the file");
        return 1;
    }
    Scene scene;
    std::vector<SceneFileProblem> problems;
    ReadSceneFile(scene, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()},
                  &problems);
    if (!problems.empty()) {
        for (std::size_t i = 0; i < problems.size() && i < kShownProblems; ++i)
            Say(err, source, "at byte " + std::to_string(problems[i].offset),
                Describe(problems[i]));
        if (problems.size() > kShownProblems)
            Say(err, source, "",
                std::to_string(problems.size()) + " problems in all, " +
                    std::to_string(problems.size() - kShownProblems) +
                    " more not shown: these bytes do not read as a scene file");
        return 1;
    }
    const std::string json = SceneToJson(scene).dump(2) + "\n";
    if (!WriteFileAtomically(target, json)) {
        Say(err, target, "", "cannot write the file");
        return 1;
    }
    return 0;
}

}  // namespace

int RunScenec(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    int exitCode = 0;
    if (AnswerHelpOrVersion("scenec", args, kUsage, out, exitCode)) return exitCode;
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
