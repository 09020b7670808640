#pragma once
// The world of the screen tests: the game state, the event queue, the Gui's services with a box
// query the test controls, and a current scene the test fills.
#include <memory>
#include <string>
#include <vector>

#include "platform/Singletons.h"
#include "render/GuiServices.h"
#include "scene/Scene.h"
#include "script/EventQueue.h"
#include "script/GameState.h"

struct ScreenWorld {
    ScreenWorld() {
        g_guiServices = &services;
        services.SetBoxOpenQuery([this] { return boxOpen; });
        g_currentScene = &scene;
    }
    ~ScreenWorld() {
        g_guiServices = nullptr;
        g_currentScene = nullptr;
    }

    // The commands waiting in the queue, each as its verb and words joined by blanks.
    std::vector<std::string> Queued() const {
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

    GameState state;
    EventQueue queue;
    GuiServices services;
    Scene scene;
    bool boxOpen = false;
};
