/*
 * Wraps the game's global services for the puzzles: each function tests the pointer it needs and,
 * when that is null, gives -1 or null or does nothing.
 */
#include "puzzles/PuzzleServices.h"

#include "audio/SoundManager.h"
#include "platform/Singletons.h"
#include "platform/WideFormat.h"
#include "scene/Scene.h"
#include "script/EventQueue.h"
#include "script/GameState.h"

std::int16_t PuzzleTag(WStringView name) {
    return g_gameState ? g_gameState->getTag(name) : -1;
}

void PlayPuzzleSound(WStringView path) {
    if (g_soundManager) g_soundManager->PlaySound(path, false, nullptr);
}

void RunPuzzleScript(WStringView script) {
    if (g_eventQueue) g_eventQueue->enqueueScript(script, nullptr);
}

SceneObject* FindPuzzleObject(WStringView name) {
    return g_currentScene ? g_currentScene->FindByName(name, 1, 0) : nullptr;
}

void FindNumberedObjects(std::span<SceneObject*> out, WStringView format, int first) {
    // With the format piece%02d.png and first 1, out[0] is looked up as piece01.png and out[1] as
    // piece02.png.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = FindPuzzleObject(FormatWide(format, {first + static_cast<int>(i)}));
}
