#pragma once
// The commands waiting in an event queue, each as its verb and words joined by blanks, for
// tests that check what a screen or puzzle queued.
#include <string>
#include <vector>

#include "script/EventQueue.h"

inline std::vector<std::string> QueuedCommands(const EventQueue& queue) {
    std::vector<std::string> out;
    for (const auto& command : queue.commands()) {
        std::string text = Utf16ToUtf8(command.verb);
        for (WStringView word :
             {command.word1.view(), command.word2.view(), command.word3.view()}) {
            if (!word.empty()) text += " " + Utf16ToUtf8(word);
        }
        out.push_back(text);
    }
    return out;
}
