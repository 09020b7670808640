/*
 * Loads every scene of a data folder, runs the groups of checks over them and turns the collected
 * findings into a report or printed lines. A run starts with ReadScenes, because the lookups by
 * scene name or screen type search the list it fills. The script walk follows, since the tag and
 * reachability checks use what it collects. Findings gather in one list through Report, in the
 * order the checks run, and Run hands that list to its caller.
 */
#include "app/check/ContentChecker.h"

#include <algorithm>
#include <cstdio>

#include "app/commands/EventCommands.h"
#include "files/LooseFiles.h"
#include "files/NoCase.h"
#include "platform/NameMatch.h"
#include "platform/WideFormat.h"
#include "scene/KindTag.h"
#include "scene/Scene.h"
#include "scene/SceneFile.h"

namespace {

constexpr WStringView kSceneFolder = u"scenes";
constexpr WStringView kSceneExtension = u".hm2";
// The limit holds for each scene file, not for the whole run.
constexpr std::size_t kSceneProblemsShown = 5;

std::string DescribeSceneProblem(const SceneFileProblem& problem) {
    const std::string offset = "at byte " + std::to_string(problem.offset);
    switch (problem.kind) {
        case SceneFileProblem::Kind::UnknownTag:
            return offset + ": unknown record '" + TagText(problem.tag) + "' (skipped)";
        case SceneFileProblem::Kind::ObjectLimit:
            return offset + ": more objects than a scene holds (the rest are left out)";
        case SceneFileProblem::Kind::NoDone:
            return offset + ": the file ends before its 'DONE' record (cut short?)";
    }
    // A kind without a case above still gets its offset reported.
    return offset;
}

bool EndsWithNoCase(WStringView text, WStringView ending) {
    // The length test comes first because the sizes are unsigned: a text shorter than the ending
    // would wrap the subtraction and make substr throw.
    return text.size() >= ending.size() &&
           EqualsNoCase(text.substr(text.size() - ending.size()), ending);
}

WString FirstWord(WStringView text) {
    const std::size_t start = text.find_first_not_of(u" \t");
    // An empty or blank text has no first word and gives an empty string. For " ho x" the start is
    // 1 and the end is 3, which gives "ho".
    if (start == WStringView::npos) return {};
    const std::size_t end = text.find_first_of(u" \t", start);
    return WString(text.substr(start, end == WStringView::npos ? WStringView::npos : end - start));
}

}  // namespace

WString SceneNode(WStringView sceneName) {
    // Folding gives names that differ only in case the same graph node, so edges and lookups meet.
    return u"scene:" + FoldedCopy(sceneName);
}

ContentChecker::ContentChecker(const std::filesystem::path& dataFolder) : archives_(dataFolder) {
    // This fills the checker's own table, so the verbs are known without an event queue.
    RegisterEventVerbs(verbs_);
}

// Defined here, where Scene is a complete type: the header only declares it, and destroying the
// scenes' unique_ptr members needs the full definition.
ContentChecker::~ContentChecker() = default;

CheckReport ContentChecker::Run() {
    ReadScenes();
    WalkAllScripts();
    CheckTagReads();
    CheckObjectFiles();
    CheckLevels();
    CheckMaps();
    CheckInterfaceKeys();
    CheckFonts();
    CheckTextFit();
    CheckReachability();
    CheckReport report;
    // The findings are moved out and the scenes stay in the checker, so one checker serves one
    // run.
    report.findings = std::move(findings_);
    report.scenesRead = int(scenes_.size());
    return report;
}

void ContentChecker::Report(const CheckPlace& place, std::string problem) {
    findings_.push_back({place.file, place.where, std::move(problem)});
}

// The result points into scenes_, so it holds only until another scene is added; null means no
// scene has that name.
const CheckedScene* ContentChecker::FindScene(WStringView name) const {
    for (const CheckedScene& scene : scenes_)
        if (EqualsNoCase(scene.name, name)) return &scene;
    return nullptr;
}

bool ContentChecker::HasScreenType(WStringView type) const {
    return std::any_of(scenes_.begin(), scenes_.end(), [type](const CheckedScene& scene) {
        return EqualsNoCase(scene.screenType, type);
    });
}

bool ContentChecker::FileExists(WStringView path) const {
    return const_cast<ArchiveManager&>(archives_).ContainsFile(path);
}

bool ContentChecker::PictureExists(WStringView path) const {
    // An empty path names no picture, so neither the archives nor the folder is asked.
    if (path.empty()) return false;
    return FileExists(path) || ReadLooseFile(archives_.dataFolder(), path).found();
}

void ContentChecker::ReadScenes() {
    std::vector<WString> paths;
    // All paths are gathered before any scene is read, so no file is read in the middle of the
    // enumeration.
    if (archives_.BeginEnumeration(kSceneFolder)) {
        WString entry;
        while (archives_.NextFile(kSceneFolder, entry, kSceneExtension)) {
            // At least one character must remain for the name: "scenes\.hm2" has 11 characters,
            // exactly 6 + 1 + 4, and is skipped. This also keeps the subtraction that cuts out the
            // name below from wrapping.
            if (entry.size() > kSceneFolder.size() + 1 + kSceneExtension.size() &&
                EndsWithNoCase(entry, kSceneExtension))
                paths.push_back(entry);
        }
    }
    if (paths.empty()) {
        Report({"data/scenes.dat", ""}, "no scene files (scenes\\*.hm2): is this a game's folder?");
        return;
    }
    for (const WString& path : paths) {
        CheckedScene checked;
        checked.path = path;
        // "scenes\n1_chapel.hm2" is entered as "n1_chapel".
        checked.name = path.substr(kSceneFolder.size() + 1,
                                   path.size() - kSceneFolder.size() - 1 - kSceneExtension.size());
        checked.scene = std::make_unique<Scene>();
        const FileBuffer bytes = archives_.ReadFile(path);
        std::vector<SceneFileProblem> problems;
        // Problems are collected and do not stop the loop, so a damaged scene stays in the list
        // with whatever was read from it.
        ReadSceneFile(*checked.scene, bytes.bytes(), &problems);
        // A file of garbage has a problem every four bytes: the first few tell the story.
        const std::size_t shown = std::min(problems.size(), kSceneProblemsShown);
        for (std::size_t i = 0; i < shown; ++i)
            Report({Utf16ToUtf8(path), ""}, DescribeSceneProblem(problems[i]));
        // With 12 problems, five get a line each and this one counts the other 7.
        if (problems.size() > shown)
            Report({Utf16ToUtf8(path), ""}, "and " + std::to_string(problems.size() - shown) +
                                                " more problems: the file is damaged");
        checked.screenType = FirstWord(checked.scene->screenType.view());
        scenes_.push_back(std::move(checked));
    }
}

std::string FindingLine(const CheckFinding& finding) {
    std::string line = finding.file;
    if (!finding.place.empty()) line += ": " + finding.place;
    return line + ": " + finding.problem;
}

CheckReport CheckGameContent(const std::filesystem::path& dataFolder) {
    // The checker is a temporary: its archives and scenes are released on return, while the report
    // owns its own strings.
    return ContentChecker(dataFolder).Run();
}

int RunContentCheck(const std::filesystem::path& dataFolder, std::FILE* out) {
    const CheckReport report = CheckGameContent(dataFolder);
    for (const CheckFinding& finding : report.findings)
        std::fprintf(out, "%s\n", FindingLine(finding).c_str());
    const std::size_t count = report.findings.size();
    // Only findings decide the result. A folder without scenes also returns 1, since ReadScenes
    // reports that as a finding.
    if (count == 0) {
        std::fprintf(out, "keldmoor --check: %s: no problems (%d scenes)\n",
                     dataFolder.string().c_str(), report.scenesRead);
        return 0;
    }
    std::fprintf(out, "keldmoor --check: %s: %zu problem%s (%d scenes)\n",
                 dataFolder.string().c_str(), count, count == 1 ? "" : "s", report.scenesRead);
    return 1;
}
