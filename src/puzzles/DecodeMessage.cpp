/*
 * Reads a node's message file into lines whose heights stay 0 until the screen measures them.
 */
#include "puzzles/DecodeMessage.h"

#include "files/TextFile.h"
#include "platform/Trace.h"

DecodeMessage ReadDecodeMessage(MemoryFile& file) {
    DecodeMessage message;
    // An empty line still returns a value and is kept; the loop ends when no value comes back.
    while (std::optional<WString> line = ReadTextLine(file, kLongLineCapacity)) {
        message.push_back({std::move(*line), 0});
    }
    return message;
}

DecodeMessage LoadDecodeMessage(int node) {
    const WString path = FormatWide(u"scenes\\decode\\decode%d.txt", {node});
    std::unique_ptr<MemoryFile> file = OpenTextFile(path);
    if (!file) {
        Trace(u"decode: no message file %s", path);
        return {};
    }
    DecodeMessage message = ReadDecodeMessage(*file);
    CloseMemoryFile(file);
    return message;
}
