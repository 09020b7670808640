#include "scene/SceneServices.h"

// The condition language, the sound channels and the queue are wired in here as their
// subsystems land; until then conditions other than the empty one do not hold and the sound
// and queue calls do nothing.
bool SceneConditionHolds(WStringView condition) { return condition.empty(); }

void PlayLoopingSound(WStringView) {}
void StopSoundFile(WStringView) {}
bool IsSoundFilePlaying(WStringView) { return false; }

void NotifyCommandDone(EventQueue*, WStringView) {}
void QueueSceneScript(WStringView, SceneObject*) {}
