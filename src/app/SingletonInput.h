#pragma once
// Where the window procedure's input goes: the box manager and the Gui, when they exist.
#include <functional>

#include "app/WindowProcedure.h"

class SingletonInput final : public InputTargets {
public:
    // repaint draws and presents a frame without time passing; showSystemCursor shows the
    // system pointer over the window (inactive) or hides it (active: the game draws its own).
    SingletonInput(std::function<void()> repaint, std::function<void(bool shown)> showSystemCursor)
        : repaint_(std::move(repaint)), showSystemCursor_(std::move(showSystemCursor)) {}

    bool BoxesActive() override;
    void BoxMouseDown(int x, int y) override;
    void BoxMouseUp(int x, int y) override;
    void BoxChar(char16_t character) override;
    bool HasGui() override;
    void GuiLeftDown(int x, int y) override;
    void GuiLeftUp(int x, int y) override;
    void GuiRightDown(int x, int y) override;
    void GuiKey(int key) override;
    void Deactivated() override;
    void Activated() override;
    void Repaint() override;

private:
    std::function<void()> repaint_;
    std::function<void(bool)> showSystemCursor_;
};
