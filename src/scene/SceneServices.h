#pragma once
// What scene objects and scenes ask of the subsystems below them: the condition language, the
// sound channels, the event queue and the data archives. Every call is a no-op (or false) while
// the subsystem it needs does not exist.
#include <cstdint>
#include <functional>
#include <vector>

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

// Content files from the data archives.
bool ContentFileExists(WStringView path);
// False when no archive holds the path or it cannot be read.
bool ReadContentFile(WStringView path, std::vector<std::uint8_t>& bytes);
