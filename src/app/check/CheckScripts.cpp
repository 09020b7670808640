// The walk over every script: object events, scene events, the script files they run and the
// scripts the engine's own screens queue. It reports verbs no handler knows and the scenes,
// sounds and script files that commands name and the game lacks; it collects the tags that
// commands set, the box texts and the scenes each script enters (for the reachability check).
#include <cctype>

#include "app/check/CheckObjects.h"
#include "app/check/ContentChecker.h"
#include "app/check/EngineScripts.h"
#include "files/NoCase.h"
#include "files/TextFile.h"
#include "files/TextTable.h"
#include "platform/NameMatch.h"
#include "platform/WideFormat.h"
#include "scene/Scene.h"
#include "scene/SceneObject.h"
#include "script/CommandRules.h"
#include "script/ConditionTerms.h"
#include "script/EventQueue.h"
#include "script/ScriptFile.h"
#include "script/ScriptPieces.h"
#include "script/ScriptWords.h"
#include "ui/CombineTable.h"
#include "ui/InventoryEntry.h"
#include "ui/StoryBox.h"

namespace {

constexpr WStringView kMapScene = u"map";
constexpr WStringView kLastLocation = u"last_location";

std::string Quoted(WStringView text) {
    return "\"" + Utf16ToUtf8(text) + "\"";
}

// Empty text is not a number. HasNumberedPrefix relies on this to turn down "node_map", which has
// nothing between the prefix and the underscore.
bool IsDigits(WStringView text) {
    if (text.empty()) return false;
    for (char16_t c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// "node<N>_..." and the like: the prefix, then digits, then the rest after '_'.
bool HasNumberedPrefix(WStringView tag, WStringView prefix, WStringView* rest) {
    // For "node12_map" and the prefix "node", "12_map" remains, the underscore is at 2, "12"
    // passes as digits and rest becomes "map".
    if (!StartsWithNoCase(tag, prefix)) return false;
    tag.remove_prefix(prefix.size());
    // The first underscore ends the number, so the rest may hold more of them: "doc2_old_letter"
    // gives "old_letter".
    const std::size_t underscore = tag.find(u'_');
    // On failure rest is left untouched. On success it is a view into the caller's tag and must
    // not outlive it.
    if (underscore == WStringView::npos || !IsDigits(tag.substr(0, underscore))) return false;
    *rest = tag.substr(underscore + 1);
    return true;
}

}  // namespace

// Fills the edges, the tag lists and the box texts that the reachability, tag and text checks
// read, so it has to run before them. Nothing is executed: each script is only taken apart, with
// the scene it belongs to as the start of its edges.
void ContentChecker::WalkAllScripts() {
    for (const CheckedScene& checked : scenes_) {
        const Scene& scene = *checked.scene;
        const WString node = SceneNode(checked.name);
        // The bare lookup creates an empty set of edges, so a scene that enters nothing still has
        // its entry.
        edges_[node];
        const std::string file = Utf16ToUtf8(checked.path);
        for (std::size_t i = 0; i < scene.sceneEvents.size(); ++i) {
            const CheckPlace place{file, "scene event " + std::to_string(i + 1)};
            // An event's condition is stored apart from its text. Conditions inside the text are
            // picked up by WalkScript.
            ReadCondition(place, scene.sceneEvents[i].condition.view());
            WalkScript(place, scene.sceneEvents[i].text.view(), node);
        }
        for (std::size_t i = 0; i < scene.music.size(); ++i)
            ReadCondition({file, "music " + std::to_string(i + 1)},
                          scene.music[i].condition.view());
        const SceneObjectList& objects = *scene.objects;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const SceneObject& object = *objects[i];
            const std::string where = ObjectPlace(object, i);
            ReadCondition({file, where + " visibilityCondition"},
                          object.visibilityCondition.view());
            WalkScript({file, where + " defaultEvent"}, object.defaultEvent.view(), node);
            for (std::size_t e = 0; e < object.events.size(); ++e) {
                const CheckPlace place{file, where + " event " + std::to_string(e + 1)};
                ReadCondition(place, object.events[e].condition.view());
                WalkScript(place, object.events[e].text.view(), node);
            }
            for (std::size_t e = 0; e < object.descriptions.size(); ++e)
                ReadCondition({file, where + " description " + std::to_string(e + 1)},
                              object.descriptions[e].condition.view());
            for (std::size_t e = 0; e < object.cursors.size(); ++e)
                ReadCondition({file, where + " cursor " + std::to_string(e + 1)},
                              object.cursors[e].condition.view());
        }
        // These scripts are walked under the scene's own node, so a scene that the engine enters
        // from this screen counts as reached from it.
        for (WStringView script : EngineScriptsOf(checked.screenType))
            WalkEngineScript(script, node);
    }
    // A game's own combining table; without one the engine's pairs, which belong to no game's
    // files, combine.
    if (FileExists(kCombineTablePath)) {
        const WString node = u"file:" + FoldedCopy(kCombineTablePath);
        const std::string file = Utf16ToUtf8(kCombineTablePath);
        const CombineTable table = CombineTable::ForGame();
        for (std::size_t i = 0; i < table.rows().size(); ++i) {
            const Combination& row = table.rows()[i];
            const CheckPlace place{
                file, "row " + Quoted(row.first.view()) + " + " + Quoted(row.second.view())};
            // Both outcomes of the row are walked, since which one runs depends on the state
            // during play.
            ReadCondition(place, row.condition);
            WalkScript(place, row.script, node);
            WalkScript(place, row.otherwise, node);
        }
    }
}

// Walks with reports about missing content switched off, while tags, edges and given items are
// still collected. The flag is set back to true, not to its former value, so this must not be
// called from within a walk that has reports off.
void ContentChecker::WalkEngineScript(WStringView script, const WString& node) {
    reportMissing_ = false;
    WalkScript({"(engine)", ""}, script, node);
    reportMissing_ = true;
}

// Conditions are noted but not evaluated, so a command behind a condition that may never hold is
// still walked.
void ContentChecker::WalkScript(const CheckPlace& place, WStringView script, const WString& node) {
    ForEachScriptPiece(
        script, [&](WStringView condition) { ReadCondition(place, condition); },
        [&](EventCommand&& command) { WalkCommand(place, command, node); });
}

// Only terms with the keyword "tag" and a name are kept. They are stored with their place and
// judged later by CheckTagReads, because a tag read in the first scene may be set in the last. The
// word is copied, as the list outlives the script text.
void ContentChecker::ReadCondition(const CheckPlace& place, WStringView condition) {
    ForEachConditionTerm(condition, [&](const ConditionTerm& term) {
        if (EqualsNoCase(term.keyword, u"tag") && !term.word1.empty())
            tagReads_.push_back({place, WString(term.word1)});
    });
}

// Handles one command for the scene or script file that node stands for. Verbs that are known but
// have no branch here pass without a check of their words.
void ContentChecker::WalkCommand(const CheckPlace& place, const EventCommand& command,
                                 const WString& node) {
    const WStringView verb = command.verb.view();
    const WStringView word1 = command.word1.view();
    // Everything that is reported from this method goes through here, so that WalkEngineScript can
    // silence it with one flag.
    auto missing = [&](std::string problem) {
        if (reportMissing_) Report(place, std::move(problem));
    };
    // Running a script file comes before the verb lookup because it is followed here and needs no
    // handler in verbs_.
    if (EqualsNoCase(verb, EventQueue::kScriptVerb)) {
        WalkScriptFile(place, word1, node);
        return;
    }
    if (!verbs_.find(verb)) {
        missing("unknown command " + Quoted(verb) + " (no handler knows it; it does nothing)");
        return;
    }
    if (EqualsNoCase(verb, u"scene")) {
        // "map" is not taken as a scene's own name but stands for the numbered map scenes. Which
        // one opens is not known from the script, so each gets an edge: with node1_map and
        // node2_map in the game, both count as entered.
        if (EqualsNoCase(word1, kMapScene)) {
            bool any = false;
            for (const CheckedScene& scene : scenes_) {
                WStringView rest;
                if (HasNumberedPrefix(scene.name, u"node", &rest) && EqualsNoCase(rest, u"map")) {
                    edges_[node].insert(SceneNode(scene.name));
                    any = true;
                }
            }
            if (!any) missing("scene map: the game has no map scene (scenes\\node<N>_map.hm2)");
        } else if (!EqualsNoCase(word1, kLastLocation)) {
            // An edge is added only for a scene that exists; otherwise the missing scene is
            // reported. The word last_location names no fixed scene, so it gets neither an edge
            // nor a report.
            if (FindScene(word1)) {
                edges_[node].insert(SceneNode(word1));
            } else {
                missing("scene " + Quoted(word1) + " does not exist (no scenes\\" +
                        Utf16ToUtf8(word1) + ".hm2)");
            }
        }
    } else if (EqualsNoCase(verb, u"sound") || EqualsNoCase(verb, u"sounda")) {
        // The word in the script is not yet a path. The report shows the path that was looked for,
        // which tells where the file has to go.
        const FixedWString<256> path = SoundPathFor(word1);
        if (!FileExists(path)) missing("sound " + Quoted(path) + " is missing");
    } else if (EqualsNoCase(verb, u"musica")) {
        const FixedWString<256> path = MusicPathFor(word1);
        if (!FileExists(path)) missing("music " + Quoted(path) + " is missing");
    } else if (EqualsNoCase(verb, u"tag")) {
        // The value does not matter here: a tag set to anything counts as set. Names are folded,
        // as CheckTagReads looks them up folded.
        tagsSet_.insert(FoldedCopy(word1));
    } else if (EqualsNoCase(verb, u"buttonbox")) {
        // Kept only when both the box number and the text key are given. CheckInterfaceKeys then
        // looks for the key's row, and CheckTextFit measures its text in that box.
        if (!word1.empty() && !command.word2.empty())
            boxTexts_.push_back({place, ReadScriptNumber(word1), WString(command.word2.view())});
    } else if (EqualsNoCase(verb, u"cluebox")) {
        // With "noadd" the item is not counted as given. It then needs no inventory picture, and
        // its "item_" tag is not accepted by EngineSetsTag on its account.
        const bool adds = !EqualsNoCase(command.word2, u"noadd");
        if (adds) itemsGiven_.insert(FoldedCopy(word1));
        if (!PictureExists(BoxPicturePath(word1)))
            missing("cluebox " + Quoted(word1) + ": its picture " + Quoted(BoxPicturePath(word1)) +
                    " is missing");
        if (adds && !PictureExists(InventoryPicturePath(word1)))
            missing("cluebox " + Quoted(word1) + ": its inventory picture " +
                    Quoted(InventoryPicturePath(word1)) + " is missing");
        // Only an item that has a row is kept for the fit check, as without one there is no text
        // to measure. Items from the engine's own scripts are left out by the flag.
        if (!LookUpTableRow(kItemTitlesPath, word1, kLongLineCapacity))
            missing("cluebox " + Quoted(word1) + ": " + Utf16ToUtf8(kItemTitlesPath) +
                    " has no row for it (the box shows no title and no text)");
        else if (reportMissing_)
            clueItems_.push_back({place, WString(word1)});
    } else if (EqualsNoCase(verb, u"storybox")) {
        if (!LookUpTableRow(kStoryTextPath, word1, kLongLineCapacity))
            missing("storybox " + Quoted(word1) + ": " + Utf16ToUtf8(kStoryTextPath) +
                    " has no row for it");
        else if (reportMissing_)
            storyPassages_.push_back({place, WString(word1)});
    } else if (EqualsNoCase(verb, u"letterbox")) {
        // EngineSetsTag uses this set to accept the "doc<N>_" tags of this document.
        documentsGiven_.insert(FoldedCopy(word1));
        if (!PictureExists(BoxPicturePath(word1)))
            missing("letterbox " + Quoted(word1) + ": its picture " +
                    Quoted(BoxPicturePath(word1)) + " is missing");
    }
}

void ContentChecker::WalkScriptFile(const CheckPlace& place, WStringView name,
                                    const WString& node) {
    // A script file is a node of its own between the scenes that run it and the scenes it enters,
    // so its commands need not be walked again for each caller.
    const WString fileNode = u"file:" + FoldedCopy(name);
    // Added before the test for files already read. When two scenes run the same file, the second
    // gets its edge here although the file is not read again; without it, that path would be lost
    // to CheckReachability.
    edges_[node].insert(fileNode);
    // The name is entered before the file is read, which also ends the recursion when a file runs
    // itself or two files run each other.
    if (!scriptFilesRead_.insert(FoldedCopy(name)).second) return;
    const WString path = FormatWide(u"text\\scripts\\%s.txt", {name});
    const CheckPlace filePlace{Utf16ToUtf8(path), ""};
    int line = 0;
    const bool found = ReadScriptFileLines(name, [&](WStringView text) {
        // Lines without a command are counted too, so the number in a report is the line's
        // position among all the lines handed over.
        ++line;
        const EventCommand command = ParseCommandWords(text);
        if (command.verb.empty()) return;
        WalkCommand({filePlace.file, "line " + std::to_string(line)}, command, fileNode);
    });
    // Reported at the command that runs the file, since a missing file has no line of its own to
    // point to.
    if (!found && reportMissing_)
        Report(place,
               "script " + Quoted(name) + ": the script file " + Quoted(path) + " is missing");
}

// Tells whether a tag that no script sets can still come from the engine. The answers for items
// and documents depend on what the walk has collected, so it is of use only after WalkAllScripts.
bool ContentChecker::EngineSetsTag(WStringView tag) const {
    for (WStringView own :
         {u"current_node", u"hint_count", u"level_time", u"timed_mode", u"level_done"}) {
        if (EqualsNoCase(tag, own)) return true;
    }
    WStringView rest;
    if (StartsWithNoCase(tag, u"tutorial_") || HasNumberedPrefix(tag, u"node", &rest)) return true;
    if (HasNumberedPrefix(tag, u"gem", &rest) && EqualsNoCase(rest, u"found")) return true;
    // The 5 is the length of "item_": "item_key" is accepted only if some cluebox gives "key". The
    // result is final either way, and the scene names below are not tried.
    if (StartsWithNoCase(tag, u"item_")) return itemsGiven_.count(FoldedCopy(tag.substr(5))) != 0;
    // Only the name after the number is compared: "doc3_letter" needs a letterbox for "letter",
    // whatever the number.
    if (HasNumberedPrefix(tag, u"doc", &rest)) return documentsGiven_.count(FoldedCopy(rest)) != 0;
    // What levels, maps and puzzles keep about themselves: "<scene>_done", "<scene>_found", ...
    for (const CheckedScene& scene : scenes_) {
        // The length test demands at least one character after the underscore and keeps the index
        // on the next line in range. With the scene "cellar", "cellar_done" has its underscore at
        // 6 and the suffix "done".
        if (tag.size() <= scene.name.size() + 1 || !StartsWithNoCase(tag, scene.name) ||
            tag[scene.name.size()] != u'_')
            continue;
        const WStringView suffix = tag.substr(scene.name.size() + 1);
        // When no suffix matches, the loop goes on, as a longer scene name may still fit:
        // "cellar_wall_done" fails for "cellar" but passes for "cellar_wall".
        for (WStringView own : {u"done", u"found", u"started", u"bonus"})
            if (EqualsNoCase(suffix, own)) return true;
        if (StartsWithNoCase(suffix, u"hint_")) return true;
    }
    return false;
}

// Runs after the whole walk, when all setters are known. Each read is reported at its own place,
// so one misspelt tag used in three conditions gives three reports.
void ContentChecker::CheckTagReads() {
    for (const TagRead& read : tagReads_) {
        const WString folded = FoldedCopy(read.tag);
        if (tagsSet_.count(folded) || EngineSetsTag(read.tag)) continue;
        Report(read.place, "the condition reads the tag " + Quoted(read.tag) +
                               ", which nothing sets (misspelt?)");
    }
}
