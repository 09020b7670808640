/*
 * Passes window input on to the box manager and the Gui, looking up the global pointers at each
 * call, so input that comes while one is null is dropped. Which of the two gets a message is the
 * caller's choice, made with BoxesActive and HasGui.
 */
#include "app/SingletonInput.h"

#include "app/Gui.h"
#include "audio/SoundManager.h"
#include "platform/AppControl.h"
#include "platform/Singletons.h"
#include "ui/BoxManager.h"

bool SingletonInput::BoxesActive() {
    return g_boxManager && g_boxManager->isActive();
}

void SingletonInput::BoxMouseDown(int x, int y) {
    if (g_boxManager) g_boxManager->mouseDown(x, y);
}

void SingletonInput::BoxMouseUp(int x, int y) {
    if (g_boxManager) g_boxManager->mouseUp(x, y);
}

void SingletonInput::BoxChar(char16_t character) {
    if (g_boxManager) g_boxManager->keyChar(character);
}

bool SingletonInput::HasGui() {
    return g_gui != nullptr;
}

void SingletonInput::GuiLeftDown(int x, int y) {
    if (g_gui) g_gui->OnLeftDown(x, y);
}

void SingletonInput::GuiLeftUp(int x, int y) {
    if (g_gui) g_gui->OnLeftUp(x, y);
}

void SingletonInput::GuiRightDown(int x, int y) {
    if (g_gui) g_gui->OnRightDown(x, y);
}

void SingletonInput::GuiKey(int key) {
    if (g_gui) g_gui->OnKey(key);
}

// Frees the pointer and shows the system's own, then pauses the sound and brings up the pause box.
void SingletonInput::Deactivated() {
    ReleaseCursorClip();
    if (showSystemCursor_) showSystemCursor_(true);
    if (g_soundManager) g_soundManager->PauseAll();
    if (g_boxManager) g_boxManager->showPause();
}

// Undoes the pointer and sound changes of Deactivated, but does not close the pause box.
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
