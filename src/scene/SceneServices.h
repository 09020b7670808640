#pragma once
// What scene objects and scenes ask of the subsystems below them: the condition language, the
// sound channels, the event queue and the data archives. Every call is a no-op (or false) while
// the subsystem it needs does not exist.
#include <functional>

#include "platform/Text.h"

class EventQueue;
class SceneObject;

// The condition language of the event scripts; an empty condition holds.
bool SceneConditionHolds(WStringView condition);

void PlayLoopingSound(WStringView path);
void StopSoundFile(WStringView path);
bool IsSoundFilePlaying(WStringView path);

// Tells the queue that the command named by the verb has finished.
void NotifyCommandDone(EventQueue* queue, WStringView verb);
// Queues an event script; `thisObject` may be null.
void QueueSceneScript(WStringView script, SceneObject* thisObject);
// Clears the queue's this object when it is the given object (which is about to go).
void ForgetThisObject(const SceneObject* object);
// Stops every looping sound for which `wanted` is false.
void StopLoopsNotWanted(const std::function<bool(WStringView path)>& wanted);

// Whether the data archives hold the path.
bool ContentFileExists(WStringView path);
