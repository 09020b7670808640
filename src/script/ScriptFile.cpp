#include "script/ScriptFile.h"

#include "files/TextFile.h"
#include "platform/WideFormat.h"

bool ReadScriptFileLines(WStringView name, const std::function<void(WStringView line)>& onLine) {
    std::unique_ptr<MemoryFile> file = OpenTextFile(FormatWide(u"text\\scripts\\%s.txt", {name}));
    if (!file) return false;
    char16_t line[256];
    while (ReadTextLine(line, std::size(line), *file)) onLine(line);
    CloseMemoryFile(file);
    return true;
}
