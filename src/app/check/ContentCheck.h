#pragma once
// The content checker: reads a game's data folder the way the engine does (archives, text
// tables, scene files, scripts, level and map files, fonts) and reports what would go wrong in
// play: scenes, pictures, sounds, fonts and script files that are named and missing, verbs no
// handler knows, text keys the tables lack, conditions on tags nothing sets, hidden items no
// level lists, map locations without their scene, scenes the main menu cannot reach and texts
// too large for their box. `keldmoor --check` runs it.
#include <filesystem>
#include <string>
#include <vector>

struct CheckFinding {
    std::string file;     // the content path of the file the problem is in
    std::string place;    // where in it: an object, a row, a line
    std::string problem;  // what is wrong
};

struct CheckReport {
    std::vector<CheckFinding> findings;
    int scenesRead = 0;
};

// The findings in file order; an unreadable or damaged file is itself a finding, never a crash.
CheckReport CheckGameContent(const std::filesystem::path& dataFolder);

// One report line: "file: place: problem" (the place left out when it is empty).
std::string FindingLine(const CheckFinding& finding);

// Prints every finding and a summary line to `out`; 0 when the game is clean, 1 otherwise.
int RunContentCheck(const std::filesystem::path& dataFolder, std::FILE* out);
