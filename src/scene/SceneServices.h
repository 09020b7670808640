#pragma once
// What scene objects and scenes ask of the subsystems below them: the condition language, the
// sound channels and the event queue. Every call is a no-op (or false) while the subsystem it
// needs does not exist.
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
