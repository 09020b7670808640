#pragma once
// assetgen RECIPE.json OUTPUT [WIDTHxHEIGHT]: draws a picture (.png, .jpg, .tga) or synthesises a
// sound (.wav, .mp3) from its recipe. An OUTPUT holding "##" is a frame sequence: "##" becomes
// the two-digit frame number, counting from the recipe's "first" (default 1). A picture with a
// size ("48x48") is drawn at the recipe's size and shrunk to that one (icons in every size from
// one recipe). `assetgen --fields` writes the reference of every recipe field.
//
// The recipe is checked against the field tables first; each problem is one line
// "assetgen: FILE: WHERE: WHAT" on `err`. Returns the exit code: 0 done, 1 a problem (nothing is
// written), 2 a wrong command line.
#include <ostream>
#include <string>
#include <vector>

int RunAssetgen(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
