/*
 * Passes requests from scene code on to the global managers and keeps no state of its own. The
 * global pointers are read anew on each call, so a manager created or destroyed between two calls
 * is noticed.
 */
#include "scene/SceneServices.h"

#include "audio/SoundManager.h"
#include "files/ArchiveManager.h"
#include "platform/Singletons.h"
#include "script/EventQueue.h"

bool SceneConditionHolds(WStringView condition) {
    return EventQueue::evaluateCondition(condition);
}

void PlayLoopingSound(WStringView path) {
    if (g_soundManager) g_soundManager->PlaySound(path, true, nullptr);
}

void StopSoundFile(WStringView path) {
    if (g_soundManager) g_soundManager->StopSound(path);
}

bool IsSoundFilePlaying(WStringView path) {
    return g_soundManager && g_soundManager->IsSoundPlaying(path);
}

void NotifyCommandDone(EventQueue* queue, WStringView verb) {
    // Goes to the queue the caller names, which need not be g_eventQueue.
    if (queue) queue->commandDone(verb);
}

void QueueSceneScript(WStringView script, SceneObject* thisObject) {
    if (g_eventQueue) g_eventQueue->enqueueScript(script, thisObject);
}

void ForgetThisObject(const SceneObject* object) {
    // Compared first, so that the destruction of one object leaves another this object in place.
    if (g_eventQueue && g_eventQueue->thisObject() == object) g_eventQueue->setThisObject(nullptr);
}

void StopLoopsNotWanted(const std::function<bool(WStringView path)>& wanted) {
    if (g_soundManager) g_soundManager->StopLoopsNotIn(false, wanted);
}

bool ContentFileExists(WStringView path) {
    return g_archiveManager && g_archiveManager->ContainsFile(path);
}
