/*
 * Opens a script file by name and hands its lines to a callback one by one.
 */
#include "script/ScriptFile.h"

#include "files/TextFile.h"
#include "platform/Trace.h"
#include "platform/WideFormat.h"

bool ReadScriptFileLines(WStringView name, const std::function<void(WStringView line)>& onLine) {
    const WString path = FormatWide(u"text\\scripts\\%s.txt", {name});
    std::unique_ptr<MemoryFile> file = OpenTextFile(path);
    if (!file) {
        Trace(u"Script file %s not found", path);
        return false;
    }
    // The buffer is reused for each line, so the view given to onLine holds only during that call.
    char16_t line[256];
    while (ReadTextLine(line, std::size(line), *file)) onLine(line);
    CloseMemoryFile(file);
    return true;
}
