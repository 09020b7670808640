#pragma once
// The checker's working state: the game's archives and scenes, what the walk over every script
// collected (scenes entered, tags set and read, box texts), and the findings so far. Each group
// of checks lives in a file of its own; Run calls them in report order.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/check/ContentCheck.h"
#include "files/ArchiveManager.h"
#include "platform/Text.h"
#include "script/EventCommand.h"
#include "script/VerbTable.h"

class GuiText;
struct InterfaceTextRecord;
class Scene;
class SceneObject;

// Where a text of the content sits, for the report.
struct CheckPlace {
    std::string file;
    std::string where;
};

struct CheckedScene {
    WString name;  // as a script enters it: "n1_chapel"
    WString path;  // "scenes\n1_chapel.hm2"
    std::unique_ptr<Scene> scene;
    WString screenType;  // the first word of the screen type line
};

class ContentChecker {
public:
    explicit ContentChecker(const std::filesystem::path& dataFolder);
    ~ContentChecker();
    CheckReport Run();

    void Report(const CheckPlace& place, std::string problem);
    const CheckedScene* FindScene(WStringView name) const;
    bool HasScreenType(WStringView type) const;
    bool FileExists(WStringView path) const;
    bool PictureExists(WStringView path) const;

private:
    // ContentChecker.cpp
    void ReadScenes();
    // CheckScripts.cpp: every script of every scene, of the script files they run and of the
    // engine's own screens; then the tags that conditions read and nothing sets.
    void WalkAllScripts();
    void WalkScript(const CheckPlace& place, WStringView script, const WString& node);
    void WalkCommand(const CheckPlace& place, const EventCommand& command, const WString& node);
    void WalkScriptFile(const CheckPlace& place, WStringView name, const WString& node);
    void WalkEngineScript(WStringView script, const WString& node);
    void ReadCondition(const CheckPlace& place, WStringView condition);
    void CheckTagReads();
    bool EngineSetsTag(WStringView tag) const;
    // CheckFiles.cpp: the pictures and sounds that objects and music entries name.
    void CheckObjectFiles();
    void CheckObjectFiles(const CheckedScene& scene, const SceneObject& object, std::size_t index);
    // CheckLevels.cpp: hidden items, level files, map locations.
    void CheckLevels();
    void CheckMaps();
    // CheckTexts.cpp: interface keys, fonts and whether texts fit their boxes.
    void CheckInterfaceKeys();
    void CheckFonts();
    void CheckTextFit();
    void CheckBoxTextFit(GuiText& text);  // the clue and story boxes' texts
    // The puzzle screens' own side columns.
    void CheckPuzzleColumnFit(const std::vector<InterfaceTextRecord>& records, GuiText& text);
    // CheckReach.cpp: scenes no path from the main menu reaches.
    void CheckReachability();

    ArchiveManager archives_;
    VerbTable verbs_;
    std::vector<CheckedScene> scenes_;
    std::vector<CheckFinding> findings_;

    struct TagRead {
        CheckPlace place;
        WString tag;
    };
    std::vector<TagRead> tagReads_;
    std::set<WString> tagsSet_;          // folded
    std::set<WString> itemsGiven_;       // folded names of cluebox items
    std::set<WString> documentsGiven_;   // folded names of letterbox documents
    std::set<WString> scriptFilesRead_;  // folded
    struct BoxText {
        CheckPlace place;
        int box;
        WString key;
    };
    std::vector<BoxText> boxTexts_;
    struct OpenedText {
        CheckPlace place;
        WString key;
    };
    std::vector<OpenedText> clueItems_;      // each `cluebox X` with its row in text\items.txt
    std::vector<OpenedText> storyPassages_;  // each `storybox X` with its rows
    // Graph nodes: u"scene:<name>" and u"file:<script>", folded; an edge for each scene a script
    // enters and each script file it runs.
    std::map<WString, std::set<WString>> edges_;
    bool reportMissing_ = true;  // false while walking the engine's own scripts
};

WString SceneNode(WStringView sceneName);
