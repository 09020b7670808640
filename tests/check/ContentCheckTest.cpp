// The content checker on small games made here with the engine's own writers: a clean game
// passes, and each broken copy of it shows one kind of report, with the file and the place.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/check/ContentCheck.h"
#include "files/ArchiveWriter.h"
#include "files/EngineTextKeys.h"
#include "files/LooseFiles.h"
#include "files/TextEncoding.h"
#include "platform/ImageEncode.h"
#include "platform/ScopedGlobal.h"
#include "platform/Singletons.h"
#include "scene/Scene.h"
#include "scene/SceneFile.h"
#include "scene/SceneJson.h"
#include "support/FreshFolder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Encodes a one-colour PNG with the engine's own writer and reads the file back. The bytes are
// copied out of the FileBuffer, because the buffer ends with this function. A failed write only
// marks the test as failed, and the function still goes on to read.
std::vector<std::uint8_t> PictureBytes(int width, int height) {
    const fs::path file = FreshTestFolder("check-picture") / "picture.png";
    const std::vector<std::uint32_t> pixels(std::size_t(width * height), 0xFF806040u);
    EXPECT_TRUE(WritePngFile(file, pixels.data(), width, height));
    const FileBuffer bytes = ReadDiskFile(file);
    return {bytes.data(), bytes.data() + bytes.size()};
}

// A game as its sources: scenes as JSON, texts as UTF-8, other files as bytes; written, it is a
// data folder of archives, one per first folder.
struct TestGame {
    std::map<std::string, Json> scenes;  // by name, without "scenes\" and ".hm2"
    // Keyed by the full archive path with backslashes. Write encodes the value as a UTF-16 text
    // file.
    std::map<std::string, std::string> texts;
    // Added to the archives as they are, after the scenes and the texts. A scene file put here
    // skips the JSON reader and the scene writer, which is how the cases at the end of
    // kBrokenGames get damaged ones.
    std::map<std::string, std::vector<std::uint8_t>> files;

    // A clean game: a main menu, a map with one location and its hidden-object level.
    static TestGame Clean() {
        TestGame game;
        // The play spot carries the rest of the game: it enters node1_map, the only way on to the
        // other scenes, and it sets the tag "started" that the map's second object reads.
        game.scenes["mainmenu"] = Json::parse(R"({"name": "mainmenu.hm2", "screenType": "mainmenu",
            "objects": [{"kind": "SPOT", "name": "play", "hitRect": {"right": 10, "bottom": 10},
                         "clickSound": "sounds\\click.wav",
                         "defaultEvent": "tag started, fade out, scene node1_map, fade in"}]})");
        // The order of the objects matters to the broken cases, which pick them by index. The
        // "lvl" spot is the one way into the level, so a case that replaces its event must keep
        // "scene lvl" or expect a second finding about a scene nobody can reach. Its buttonbox
        // needs the row "welcome" in the interface texts.
        game.scenes["node1_map"] = Json::parse(R"({"name": "node1_map.hm2", "screenType": "map",
            "music": [{"text": "sound\\music\\theme.mp3"}],
            "objects": [{"kind": "2DOB", "name": "scenes\\node1\\map.png"},
                        {"kind": "2DOB", "name": "scenes\\node1\\lvl_over.png", "visibilityCondition": "tag started"},
                        {"kind": "SPOT", "name": "lvl", "hitRect": {"right": 10, "bottom": 10},
                         "mouseOverObject": "lvl_over",
                         "defaultEvent": "sound click, scene lvl, buttonbox 9 welcome"}]})");
        // The item's description "key" has to match a row of scenes\lvl.txt, and the "back" spot
        // runs text\scripts\leave.txt.
        game.scenes["lvl"] = Json::parse(R"({"name": "lvl.hm2", "screenType": "ho lvl 1 0",
            "objects": [{"kind": "ITEM", "name": "scenes\\lvl\\key.png", "defaultDescription": "key"},
                        {"kind": "SPOT", "name": "back", "hitRect": {"right": 10, "bottom": 10},
                         "defaultEvent": "script leave"}]})");
        // Each row names a location, and a location needs a scene of the same name: "lvl" has
        // scenes\lvl.hm2.
        game.texts["scenes\\node1_map.txt"] = "lvl\t1\n";
        game.texts["scenes\\lvl.txt"] = "description\tsingular\nkey\tIron key\n";
        // The game has no scenes\map.hm2 and still passes, so "scene map" is not checked as the
        // name of a scene file.
        game.texts["text\\scripts\\leave.txt"] = "fade out\nscene map\nfade in\n";
        std::string table = "key\ttext\toverride\n";
        // One row for each key the engine asks for, each with the text "Text". The broken cases
        // search for a key followed by a tab and "Text", so a change of this filler breaks their
        // searches.
        for (const EngineTextKey& key : kEngineTextKeys) table += Utf16ToUtf8(key.key) + "\tText\n";
        // "welcome" must stay the last row: the case that removes it erases from that word to the
        // end of the table.
        game.texts["text\\interface.txt"] = table + "welcome\tWelcome\n";
        std::string fonts = "face\tsize\n";
        // After the header come eleven rows of face and size, then seven rows of four numbers.
        // Reports count the fonts from 0, so the first face row is font 0. With the same face and
        // size in all eleven, a line of text is equally high in each font.
        for (int i = 0; i < 11; ++i) fonts += "DejaVu Sans\t12\n";
        for (int i = 0; i < 7; ++i) fonts += "255\t200\t200\t200\n";
        game.texts["text\\font.txt"] = fonts;
        // A real font is needed because the checker measures texts in pixels. The sizes in the
        // expected reports, such as 791 x 19, hold for this font at size 12 and change with
        // another file or size.
        const FileBuffer font = ReadDiskFile(KELDMOOR_FONT_FILE);
        game.files["interface\\fonts\\DejaVuSans.ttf"] = {font.data(), font.data() + font.size()};
        game.files["interface\\buttonbox.png"] = PictureBytes(400, 300);
        for (const char* picture :
             {"scenes\\node1\\map.png", "scenes\\node1\\lvl_over.png", "scenes\\lvl\\key.png"})
            game.files[picture] = PictureBytes(4, 4);
        // Three bytes that are no real sound are enough, as the clean game passes with them: the
        // checker asks whether a sound is there, not whether it can be played.
        game.files["sounds\\click.wav"] = {1, 2, 3};
        game.files["sound\\music\\theme.mp3"] = {1, 2, 3};
        return game;
    }

    // Gives a reference, so a case edits the game in place. The index counts from 0 while the
    // reports count from 1: index 2 is "object 3". An unknown scene name throws, but an index past
    // the end makes the JSON library fill the array up with nulls.
    Json& Object(const std::string& scene, std::size_t index) {
        return scenes.at(scene)["objects"][index];
    }

    // Builds the scene files from JSON first, then packs scenes, texts and files into archives
    // under "data", and returns the folder above it. Each call asks for the same folder name, so
    // the tests finish with one written game before they write the next.
    fs::path Write() const {
        const fs::path folder = FreshTestFolder("check-game");
        std::map<std::string, std::vector<ArchiveSource>> archives;
        auto add = [&](const std::string& path, std::vector<std::uint8_t> bytes) {
            // The archive is named by what stands before the first backslash:
            // "text\scripts\leave.txt" goes into "text", and "sound\music\theme.mp3" into "sound",
            // apart from "sounds\click.wav". A path without a backslash would give an archive with
            // the whole path as its name.
            archives[path.substr(0, path.find('\\'))].push_back(
                ArchiveSource::FromBytes(Utf8ToUtf16(path), std::move(bytes)));
        };
        {
            // Objects must not look for their pictures while the scene is made.
            ScopedGlobal<ArchiveManager> none(g_archiveManager, nullptr);
            const fs::path saved = g_app.dataFolder;
            // Nothing can be opened below /dev/null, as it is not a folder, so a loose file cannot
            // be picked up either.
            g_app.dataFolder = "/dev/null";
            for (const auto& [name, json] : scenes) {
                Scene scene;
                std::vector<std::string> errors;
                // EXPECT does not leave the function, so the data folder below is put back even
                // after a scene that failed to parse.
                EXPECT_TRUE(SceneFromJson(json, scene, errors)) << name;
                ByteWriter out;
                WriteSceneFile(scene, out);
                add("scenes\\" + name + ".hm2", out.bytes());
            }
            g_app.dataFolder = saved;
        }
        for (const auto& [path, text] : texts) add(path, EncodeUtf16TextFile(Utf8ToUtf16(text)));
        for (const auto& [path, bytes] : files) add(path, bytes);
        fs::create_directories(folder / "data");
        // WriteArchive returns an error text, which is empty on success, so a failure shows its
        // reason in the test output.
        for (const auto& [archive, sources] : archives)
            EXPECT_EQ(WriteArchive(folder / "data" / (archive + ".dat"), sources), "");
        return folder;
    }
};

// Keeps the findings in the checker's own order, so the expected reports fix that order too.
std::vector<std::string> ReportLines(const TestGame& game) {
    std::vector<std::string> lines;
    // The loop variable refers into a temporary report. Because findings is a data member, the
    // whole report lives until the loop ends; before C++23 a getter returning a reference would
    // not give that guarantee.
    for (const CheckFinding& finding : CheckGameContent(game.Write()).findings)
        lines.push_back(FindingLine(finding));
    return lines;
}

// Ends each line with a newline, the last one too, so no findings give "" and a failed comparison
// prints one finding per line.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

TEST(ContentCheck, TheCleanGameHasNoProblems) {
    EXPECT_EQ(Joined(ReportLines(TestGame::Clean())), "");
}

std::string Repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

// A puzzle scene of the screen type, entered from the map's script, with the key's text.
void AddPuzzleScene(TestGame& g, const std::string& screenType, const std::string& key,
                    const std::string& text) {
    // The JSON library turns a list of pairs that each start with a string into an object. The
    // scene has no objects of its own, so only its screen type and the way into it count.
    g.scenes["puzzle"] = {
        {"name", "puzzle.hm2"}, {"screenType", screenType}, {"objects", Json::array()}};
    // Without this command the report would gain a line saying that no path reaches the puzzle
    // scene.
    g.texts["text\\scripts\\leave.txt"] += "scene puzzle\n";
    std::string& table = g.texts["text\\interface.txt"];
    // The 5 is the tab and "Text": for "clue2" the replaced part is 10 characters long. The key
    // must already have its filler row, since replace throws when find gives no position.
    table.replace(table.find(key + "\tText"), key.size() + 5, key + "\t" + text);
}

struct BrokenGame {
    const char* what;
    // Gets a clean game of its own and is run only inside the test, not when the table is built.
    std::function<void(TestGame&)> breakIt;
    // Where one break causes several findings, they are joined by newlines. The last has no
    // newline, because the test adds it.
    const char* line;  // the whole report, one line
};

// Each case must list its knock-on findings too, since the whole report is compared. In the first
// case the spot no longer enters "lvl", so the level is also reported as out of reach.
const BrokenGame kBrokenGames[] = {
    {"a scene a script names is missing",
     [](TestGame& g) { g.Object("node1_map", 2)["defaultEvent"] = "scene lvl2"; },
     "scenes\\node1_map.hm2: object 3 (SPOT \"lvl\") defaultEvent: scene \"lvl2\" does not exist "
     "(no scenes\\lvl2.hm2)\n"
     "scenes\\lvl.hm2: no path from the main menu reaches this scene (no script enters it)"},
    {"a picture is missing", [](TestGame& g) { g.files.erase("scenes\\node1\\map.png"); },
     "scenes\\node1_map.hm2: object 1 (2DOB \"scenes\\node1\\map.png\"): its picture is missing"},
    {"a sound a script plays is missing", [](TestGame& g) { g.files.erase("sounds\\click.wav"); },
     "scenes\\node1_map.hm2: object 3 (SPOT \"lvl\") defaultEvent: sound \"sounds\\click.wav\" is "
     "missing\n"
     "scenes\\mainmenu.hm2: object 1 (SPOT \"play\"): the click sound \"sounds\\click.wav\" is "
     "missing"},
    {"the music is missing", [](TestGame& g) { g.files.erase("sound\\music\\theme.mp3"); },
     "scenes\\node1_map.hm2: music 1: the music \"sound\\music\\theme.mp3\" is missing"},
    {"a font of the font table is missing",
     [](TestGame& g) {
         // Only the first of the eleven face rows changes, by the 11 characters of "DejaVu Sans",
         // so font 0 alone is reported.
         g.texts["text\\font.txt"].replace(g.texts["text\\font.txt"].find("DejaVu Sans"), 11,
                                           "Nonesuch");
     },
     "text\\font.txt: font 0: no font file of the family \"Nonesuch\" in interface\\fonts (the "
     "text falls back to another face)"},
    {"a script file is missing", [](TestGame& g) { g.texts.erase("text\\scripts\\leave.txt"); },
     "scenes\\lvl.hm2: object 2 (SPOT \"back\") defaultEvent: script \"leave\": the script file "
     "\"text\\scripts\\leave.txt\" is missing"},
    {"a verb no handler knows",
     [](TestGame& g) { g.texts["text\\scripts\\leave.txt"] = "fade out\nshwo map\n"; },
     "text\\scripts\\leave.txt: line 2: unknown command \"shwo\" (no handler knows it; it does "
     "nothing)"},
    {"an engine key is missing",
     [](TestGame& g) {
         std::string& table = g.texts["text\\interface.txt"];
         // The 11 characters are "pause", the tab, "Text" and the newline, so the row goes as a
         // whole and its neighbours stay.
         table.erase(table.find("pause\tText\n"), 11);
     },
     "text\\interface.txt: no row for \"pause\", which the engine shows (as \"Interface Text Not "
     "Found\" without it)"},
    {"a key a script opens a box with is missing",
     [](TestGame& g) {
         std::string& table = g.texts["text\\interface.txt"];
         table.erase(table.find("welcome"));
     },
     "scenes\\node1_map.hm2: object 3 (SPOT \"lvl\") defaultEvent: buttonbox 9 \"welcome\": "
     "text\\interface.txt has no row for it"},
    {"a condition reads a tag nothing sets",
     [](TestGame& g) {
         // Each unknown tag gets a finding of its own, in the order of the condition. The key item
         // in the level does not count as something that sets "item_key".
         g.Object("node1_map", 1)["visibilityCondition"] = "tag startd | tag item_key";
     },
     "scenes\\node1_map.hm2: object 2 (2DOB \"scenes\\node1\\lvl_over.png\") visibilityCondition: "
     "the condition reads the tag \"startd\", which nothing sets (misspelt?)\n"
     "scenes\\node1_map.hm2: object 2 (2DOB \"scenes\\node1\\lvl_over.png\") visibilityCondition: "
     "the condition reads the tag \"item_key\", which nothing sets (misspelt?)"},
    {"a hidden item outside a level",
     [](TestGame& g) {
         // The picture and the description are both valid in the level, so the only thing wrong is
         // the scene the item stands in.
         g.scenes["node1_map"]["objects"].push_back(
             {{"kind", "ITEM"}, {"name", "scenes\\lvl\\key.png"}, {"defaultDescription", "key"}});
     },
     "scenes\\node1_map.hm2: object 4 (ITEM \"scenes\\lvl\\key.png\"): a hidden item in a scene "
     "that is not a hidden-object level: no list can show it"},
    {"a hidden item the level file does not name",
     [](TestGame& g) { g.Object("lvl", 0)["defaultDescription"] = "cup"; },
     "scenes\\lvl.hm2: object 1 (ITEM \"scenes\\lvl\\key.png\"): its description \"cup\" has no "
     "row in \"scenes\\lvl.txt\""},
    {"a map location without its scene",
     [](TestGame& g) { g.texts["scenes\\node1_map.txt"] = "lvl\t1\nghost\t2\n"; },
     "scenes\\node1_map.txt: row 2: the location \"ghost\" has no scene (scenes\\ghost.hm2)"},
    {"a scene no path reaches",
     [](TestGame& g) {
         // The island has a way out to the main menu but none in, and only ways in make a scene
         // reachable.
         g.scenes["island"] = Json::parse(R"({"name": "island.hm2",
             "objects": [{"kind": "SPOT", "name": "back", "defaultEvent": "scene mainmenu"}]})");
     },
     "scenes\\island.hm2: no path from the main menu reaches this scene (no script enters it)"},
    {"a text too large for its box",
     [](TestGame& g) {
         // 61 characters without a space leave no place to break the line. It stays one line of 19
         // pixels, well within the 180, and fails by its width of 791 against 330.
         g.texts["text\\interface.txt"] += "longword\tA" + std::string(60, 'w') + "\n";
         g.Object("node1_map", 2)["defaultEvent"] = "scene lvl, buttonbox 9 longword";
     },
     "scenes\\node1_map.hm2: object 3 (SPOT \"lvl\") defaultEvent: the text of \"longword\" does "
     "not fit button box 9: 791 x 19 pixels in 330 x 180 (font 0)"},
    {"a side panel text too large for the panel",
     [](TestGame& g) {
         std::string& table = g.texts["text\\interface.txt"];
         // The 9 characters are "map1", the tab and "Text". Here the height fails: 152 pixels,
         // eight lines of 19, against 100, while the width of 127 stays within 131. No script has
         // to name the row, as "map1" is a key of the engine.
         table.replace(table.find("map1\tText"), 9,
                       "map1\tChoose a place to explore, then look "
                       "for every item on its list, and come back "
                       "to the map when you are done");
     },
     "text\\interface.txt: row \"map1\": the text does not fit the side panel: 127 x 152 pixels "
     "in 131 x 100 (font 5)"},
    {"a clue box's item without its pictures and its row",
     [](TestGame& g) { g.texts["text\\scripts\\leave.txt"] = "cluebox lamp\nscene map\n"; },
     "text\\scripts\\leave.txt: line 1: cluebox \"lamp\": its picture \"inventory\\lamp.png\" is "
     "missing\n"
     "text\\scripts\\leave.txt: line 1: cluebox \"lamp\": its inventory picture "
     "\"inventory\\lamp_48.png\" is missing\n"
     "text\\scripts\\leave.txt: line 1: cluebox \"lamp\": text\\items.txt has no row for it (the "
     "box shows no title and no text)"},
    {"a clue box's item text too large for the clue box",
     [](TestGame& g) {
         // Both pictures and the row are supplied, so what remains is the size: 285 pixels are
         // fifteen lines of 19, against 64. The items table has no header line, unlike
         // interface.txt, and its first row counts.
         g.texts["text\\scripts\\leave.txt"] = "cluebox lamp\nscene map\n";
         g.files["inventory\\lamp.png"] = PictureBytes(4, 4);
         g.files["inventory\\lamp_48.png"] = PictureBytes(4, 4);
         g.texts["text\\items.txt"] =
             "lamp\tLamp\t0\t" + Repeated("An old brass lamp. ", 40) + "\n";
     },
     "text\\scripts\\leave.txt: line 1: cluebox \"lamp\": its text in text\\items.txt does not fit "
     "the clue box: 425 x 285 pixels in 427 x 64 (font 7)"},
    {"a story passage too long for the story box's largest panel",
     [](TestGame& g) {
         g.texts["text\\scripts\\leave.txt"] = "storybox tale\nscene map\n";
         std::string rows;
         // The rows share one key and together make up the passage. The reported 860 pixels equal
         // 30 lines of 19 and 29 gaps of 10.
         for (int i = 0; i < 30; ++i) rows += "tale\tA tale\t0\tOnce upon a time.\n";
         g.texts["text\\abstract.txt"] = rows;
     },
     "text\\scripts\\leave.txt: line 1: storybox \"tale\": its passage in text\\abstract.txt does "
     "not fit the story box's largest panel (interface\\letterbox.png): 860 pixels high in 528 x "
     "406 (font 7)"},
    {"a clue screen text too large for its rectangle",
     [](TestGame& g) { AddPuzzleScene(g, "clues", "clue2", Repeated("Look at every clue. ", 12)); },
     "text\\interface.txt: row \"clue2\": the text does not fit the clue screen's side column: 109 "
     "x 342 pixels in 120 x 150 (font 5)"},
    {"a decode screen text too large for its rectangle",
     [](TestGame& g) {
         // The decode screen is entered only through the scene added here. The 285 pixels are
         // fifteen lines of 19, against a height of 100.
         AddPuzzleScene(g, "decode", "decode1", Repeated("Drag each letter. ", 10));
     },
     "text\\interface.txt: row \"decode1\": the text does not fit the decode screen's side column: "
     "92 x 285 pixels in 120 x 100 (font 5)"},
    {"a cannonball hint that runs below the column",
     [](TestGame& g) { AddPuzzleScene(g, "cannonball", "hint3", Repeated("Flag a stone. ", 20)); },
     "text\\interface.txt: row \"hint3\": the text does not fit the cannonball screen's side "
     "column: 102 x 361 pixels in 120 x 227 (font 5) (below the hints before it)"},
    {"a damaged scene file",
     [](TestGame& g) {
         // The first four bytes are an unknown record, and the data ends at byte 10, where the
         // missing 'DONE' is reported. The case after this one shows the limit on such findings:
         // 40 bytes of 'X' give ten unknown records, and the missing 'DONE' makes eleven problems,
         // of which five are listed and 6 counted.
         g.files["scenes\\cut.hm2"] = {'X', 'X', 'X', 'X', 'N', 'E', 'C', 'S', 'a', 0};
     },
     "scenes\\cut.hm2: at byte 0: unknown record 'XXXX' (skipped)\n"
     "scenes\\cut.hm2: at byte 10: the file ends before its 'DONE' record (cut short?)\n"
     "scenes\\cut.hm2: no path from the main menu reaches this scene (no script enters it)"},
    {"a scene file of garbage",
     [](TestGame& g) { g.files["scenes\\junk.hm2"] = std::vector<std::uint8_t>(40, 'X'); },
     "scenes\\junk.hm2: at byte 0: unknown record 'XXXX' (skipped)\n"
     "scenes\\junk.hm2: at byte 4: unknown record 'XXXX' (skipped)\n"
     "scenes\\junk.hm2: at byte 8: unknown record 'XXXX' (skipped)\n"
     "scenes\\junk.hm2: at byte 12: unknown record 'XXXX' (skipped)\n"
     "scenes\\junk.hm2: at byte 16: unknown record 'XXXX' (skipped)\n"
     "scenes\\junk.hm2: and 6 more problems: the file is damaged\n"
     "scenes\\junk.hm2: no path from the main menu reaches this scene (no script enters it)"},
};

TEST(ContentCheck, AStoryPassageOnlyTheLargestPanelHoldsFits) {
    TestGame game = TestGame::Clean();
    game.texts["text\\scripts\\leave.txt"] = "storybox tale\nscene map\n";
    std::string rows;
    // By the sum that gives 860 pixels for 30 rows, 14 rows take 14 x 19 + 13 x 10 = 396, just
    // inside the 406 of the largest panel; a fifteenth would make 425.
    for (int i = 0; i < 14; ++i) rows += "tale\tA tale\t0\tOnce upon a time.\n";
    game.texts["text\\abstract.txt"] = rows;
    EXPECT_EQ(Joined(ReportLines(game)), "");
}

TEST(ContentCheck, EachBrokenGameShowsItsReport) {
    for (const BrokenGame& broken : kBrokenGames) {
        // A new clean game for each case, so no break carries over into the next. A mismatch is
        // reported under the case's name and the loop goes on.
        TestGame game = TestGame::Clean();
        broken.breakIt(game);
        EXPECT_EQ(Joined(ReportLines(game)), std::string(broken.line) + "\n") << broken.what;
    }
}

// What `keldmoor --check` prints and returns: the report lines and a count, 1 with problems; a
// clean game's one line and 0.
TEST(ContentCheck, RunPrintsTheReportAndACountAndExitsNonZeroOnProblems) {
    // Catches what RunContentCheck prints in a temporary file, which the system removes on
    // closing, and hands its return value out through code.
    auto run = [](const fs::path& folder, int& code) {
        std::FILE* out = std::tmpfile();
        code = RunContentCheck(folder, out);
        // The stream must be repositioned between writing and reading, and the text starts at the
        // beginning.
        std::rewind(out);
        std::string text;
        // c is an int so that EOF stays distinct from each byte value.
        for (int c; (c = std::fgetc(out)) != EOF;) text += char(c);
        std::fclose(out);
        return text;
    };
    // Neither of the two expected results, so a run that left it alone would show.
    int code = -1;
    const fs::path clean = TestGame::Clean().Write();
    EXPECT_EQ(run(clean, code),
              "keldmoor --check: " + clean.string() + ": no problems (3 scenes)\n");
    EXPECT_EQ(code, 0);

    TestGame broken = TestGame::Clean();
    broken.files.erase("scenes\\node1\\map.png");
    // Erased last but reported first: the checker goes through a scene's music before its objects.
    broken.files.erase("sound\\music\\theme.mp3");
    const fs::path folder = broken.Write();
    EXPECT_EQ(run(folder, code),
              "scenes\\node1_map.hm2: music 1: the music \"sound\\music\\theme.mp3\" is missing\n"
              "scenes\\node1_map.hm2: object 1 (2DOB \"scenes\\node1\\map.png\"): its picture is "
              "missing\n"
              "keldmoor --check: " +
                  folder.string() + ": 2 problems (3 scenes)\n");
    EXPECT_EQ(code, 1);
}

// Archives cut anywhere or with bytes flipped are read as the engine reads them: reported, never
// a crash or a read out of bounds (the sanitizer build runs this too).
TEST(ContentCheck, DamagedArchivesAreReportedNotFatal) {
    const fs::path folder = TestGame::Clean().Write();
    // The loop rewrites files the folder already has and adds or removes none, so the iteration
    // stays valid.
    for (const auto& archive : fs::directory_iterator(folder / "data")) {
        const FileBuffer whole = ReadDiskFile(archive.path());
        const std::string original(reinterpret_cast<const char*>(whole.data()), whole.size());
        // The cuts leave nothing, less than the four bytes of the entry count, half the archive,
        // and all but its last byte.
        for (std::size_t cut :
             {std::size_t(0), std::size_t(3), original.size() / 2, original.size() - 1}) {
            for (bool flip : {false, true}) {
                std::string damaged = original.substr(0, cut);
                // Inverts every seventh byte from the first on, so the entry count is hit as well.
                // With a cut at 0 there is nothing to flip.
                if (flip)
                    for (std::size_t i = 0; i < damaged.size(); i += 7)
                        damaged[i] = char(~damaged[i]);
                std::FILE* file = std::fopen(archive.path().c_str(), "wb");
                ASSERT_NE(file, nullptr);
                std::fwrite(damaged.data(), 1, damaged.size(), file);
                std::fclose(file);
                const CheckReport report = CheckGameContent(folder);
                // Asks only that something is reported, as the findings differ with the archive
                // and the cut.
                EXPECT_FALSE(report.findings.empty()) << archive.path() << " cut at " << cut;
            }
        }
        // Puts the whole archive back before the next one is damaged. Otherwise the findings of
        // this one would let the later checks pass by themselves.
        std::FILE* file = std::fopen(archive.path().c_str(), "wb");
        std::fwrite(original.data(), 1, original.size(), file);
        std::fclose(file);
    }
}

}  // namespace
