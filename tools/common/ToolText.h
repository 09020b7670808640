#pragma once
// Every tool writes its messages in one form, "tool: file: where: what" (a part that does not
// apply is left out), and answers --help and --version alike.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

std::string ToolMessage(std::string_view tool, std::string_view file, std::string_view where,
                        std::string_view what);

// When the only argument is --help (-h) or --version (-V): writes the usage or "tool VERSION" to
// `out`, sets `exitCode` to 0 and returns true.
bool AnswerHelpOrVersion(std::string_view tool, const std::vector<std::string>& args,
                         std::string_view usage, std::ostream& out, int& exitCode);
