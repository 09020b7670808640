/*
 * Joins the parts of a tool message and answers the two options that all tools share.
 */
#include "ToolText.h"

std::string ToolMessage(std::string_view tool, std::string_view file, std::string_view where,
                        std::string_view what) {
    std::string message(tool);
    for (std::string_view part : {file, where, what}) {
        // An empty part brings no separator either: an empty `where` gives "keldpack: a.dat:
        // cannot open it".
        if (part.empty()) continue;
        message += ": ";
        message += part;
    }
    return message;
}

bool AnswerHelpOrVersion(std::string_view tool, const std::vector<std::string>& args,
                         std::string_view usage, std::ostream& out, int& exitCode) {
    // Beside other arguments these options are not answered here, and `exitCode` stays as it was.
    if (args.size() != 1) return false;
    if (args[0] == "--help" || args[0] == "-h") {
        out << usage;
    } else if (args[0] == "--version" || args[0] == "-V") {
        out << tool << ' ' << KELDMOOR_VERSION << '\n';
    } else {
        return false;
    }
    exitCode = 0;
    return true;
}
