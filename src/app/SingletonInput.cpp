#include "app/SingletonInput.h"

#include "platform/AppControl.h"
#include "platform/Singletons.h"

bool SingletonInput::BoxesActive() { return false; }

void SingletonInput::BoxMouseDown(int, int) {}

void SingletonInput::BoxMouseUp(int, int) {}

void SingletonInput::BoxChar(char16_t) {}

bool SingletonInput::HasGui() { return g_gui != nullptr; }

void SingletonInput::GuiLeftDown(int, int) {}

void SingletonInput::GuiLeftUp(int, int) {}

void SingletonInput::GuiRightDown(int, int) {}

void SingletonInput::GuiKey(int) {}

void SingletonInput::Deactivated() { ReleaseCursorClip(); }

void SingletonInput::Activated() { UpdateCursorClip(); }

void SingletonInput::Repaint() {
    if (repaint_) repaint_();
}
