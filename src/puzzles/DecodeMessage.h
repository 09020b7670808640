#pragma once
// The cryptogram's message: "scenes\decode\decode<node>.txt", a UTF-16 text file whose every
// line, empty ones included, is one line of the message, cut at 1023 characters.
#include <cstdint>
#include <vector>

#include "files/MemoryFile.h"
#include "platform/Text.h"

struct MessageLine {
    WString text;
    std::int16_t height = 0;  // laid out, in pixels; the screen measures it
};

using DecodeMessage = std::vector<MessageLine>;

// Every line of a file whose byte-order mark has been read.
DecodeMessage ReadDecodeMessage(MemoryFile& file);
// The node's message from the archives; empty when the file is missing.
DecodeMessage LoadDecodeMessage(int node);
