#pragma once
// The singletons of a running game, declared in the order the game creates them, so that they
// go in reverse. Each registers itself in its process-wide pointer while it lives; adding a
// singleton is one member line.
#include <memory>

#include "app/Gui.h"
#include "audio/SoundManager.h"
#include "scene/SceneManager.h"
#include "script/EventQueue.h"
#include "script/GameState.h"
#include "ui/BoxManager.h"
#include "ui/Sidebar.h"

struct ShellSingletons {
    ShellSingletons() = default;
    // The current screen goes before the others: it may reach any of them while it goes.
    ~ShellSingletons();
    ShellSingletons(const ShellSingletons&) = delete;
    ShellSingletons& operator=(const ShellSingletons&) = delete;

    Gui gui;
    SceneManager sceneManager;
    Sidebar sidebar;
    BoxManager boxManager;
    EventQueue eventQueue;
    GameState gameState;
    // Goes again when no sound device starts: the game runs silently.
    std::unique_ptr<SoundManager> soundManager = std::make_unique<SoundManager>();
};
