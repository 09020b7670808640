#include "app/SingletonInput.h"

#include "audio/SoundManager.h"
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

void SingletonInput::Deactivated() {
    ReleaseCursorClip();
    if (showSystemCursor_) showSystemCursor_(true);
    if (g_soundManager) g_soundManager->PauseAll();
}

void SingletonInput::Activated() {
    UpdateCursorClip();
    if (showSystemCursor_) showSystemCursor_(false);
    if (g_soundManager) {
        g_soundManager->ResumeAll();
        g_soundManager->ApplyVolumes();
    }
}

void SingletonInput::Repaint() {
    if (repaint_) repaint_();
}
