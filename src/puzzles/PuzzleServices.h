#pragma once
// What the puzzle screens ask of the game around them: tags, sounds, event scripts and the
// pictures of the current scene. Each call is guarded by the existence of what it needs.
#include <cstdint>
#include <span>

#include "platform/Text.h"

class SceneObject;

// -1 when the tag is missing or there is no game state.
std::int16_t PuzzleTag(WStringView name);
// A sound effect that nobody waits for.
void PlayPuzzleSound(WStringView path);
// Queues an event script without a this object.
void RunPuzzleScript(WStringView script);
// The first object of the current scene, of any kind, whose name contains the text; null when
// there is none or no scene is current.
SceneObject* FindPuzzleObject(WStringView name);
// out[i] is the object FindPuzzleObject gives for the name made from the format ("%d" or
// "%02d") with first + i; null where the scene has none.
void FindNumberedObjects(std::span<SceneObject*> out, WStringView format, int first);
