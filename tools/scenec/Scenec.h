#pragma once
// scenec compile SCENE.json OUT.hm2
// scenec decompile IN.hm2 OUT.json
// scenec --help | --version
//
// Compiling checks the JSON strictly (unknown members and kinds, values out of range, texts too
// long, too many objects) and writes the scene file with the engine's writer. Decompiling reads
// with the engine's reader but refuses what the game would pass over: a tag that no record or
// kind carries, an object record past the object limit, data that ends before 'DONE'; each is
// reported with its byte offset. Either command exits non-zero on any error and then writes
// nothing.
#include <ostream>
#include <string>
#include <vector>

int RunScenec(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
