#pragma once
// A small world for the Gui: one current scene with a few objects that count their clicks, a
// screen that records what reaches it, the event queue with the game's verbs, and the Gui
// itself, drawing into a recording device.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Gui.h"
#include "app/commands/EventCommands.h"
#include "platform/RecordingRenderDevice.h"
#include "platform/ScopedGlobal.h"
#include "platform/Singletons.h"
#include "scene/Hotspot.h"
#include "scene/Object2D.h"
#include "scene/Scene.h"
#include "scene/Screen.h"
#include "script/EventQueue.h"

class RecordingScreen : public Screen {
public:
    std::vector<std::string> calls;  // "down 10 20", "up 1 2", "right 3 4", "key 27"
    std::int16_t cursorMode = 0;

    void OnLeftDown(int x, int y) override { Log("down", x, y); }
    void OnLeftUp(int x, int y) override { Log("up", x, y); }
    void OnRightDown(int x, int y) override { Log("right", x, y); }
    void OnKey(int key) override { calls.push_back("key " + std::to_string(key)); }
    std::int16_t CursorMode() override { return cursorMode; }

private:
    void Log(const char* what, int x, int y) {
        calls.push_back(std::string(what) + " " + std::to_string(x) + " " + std::to_string(y));
    }
};

template <class Base>
class Counting : public Base {
public:
    int clicks = 0;
    void Click() override {
        ++clicks;
        Base::Click();
    }
};

class GuiWorld : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEventCommands(queue);
        queue.verbs().set(u"probe",
                          [](EventQueue&, const EventCommand&) { return VerbEnd::Waits; });
        scene.name.assign(u"scenes\\hall.hm2");
        gui = std::make_unique<Gui>();
    }
    void TearDown() override { g_app = AppGlobals{}; }

    template <class Kind>
    Counting<Kind>* Add(const char16_t* name, HitRect rect, const char16_t* script) {
        auto object = std::make_unique<Counting<Kind>>();
        auto* raw = object.get();
        raw->name.assign(name);
        raw->hitRect = rect;
        raw->defaultEvent.assign(script);
        raw->enabled = true;
        scene.objects->Append(std::move(object));
        return raw;
    }

    std::vector<std::string> Pending() const {
        std::vector<std::string> verbs;
        for (const EventCommand& c : queue.commands())
            verbs.push_back(Utf16ToUtf8(c.verb) + " " + Utf16ToUtf8(c.word1));
        return verbs;
    }

    // Runs the Gui's updates until the fade is over or held.
    void FinishFade() {
        for (int i = 0; i < 40 && gui->Services().fade.StepTimer() > 0; ++i) gui->Update(0.01f);
    }

    RecordingRenderDevice device;
    ScopedGlobal<RenderDevice> deviceGlobal{g_renderDevice, &device};
    EventQueue queue;
    Scene scene;
    ScopedGlobal<Scene> sceneGlobal{g_currentScene, &scene};
    RecordingScreen screen;
    ScopedGlobal<Screen> screenGlobal{g_currentScreen, &screen};
    std::unique_ptr<Gui> gui;
};
