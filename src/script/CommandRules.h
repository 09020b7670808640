#pragma once
// The rules of the event commands that depend only on the game state: what the handlers of
// "tag", "node", "scene", "sound" and "musica" compute before they call anyone.
#include <cstdint>

#include "platform/Text.h"

class GameState;

// "tag NAME [VALUE | +N | -N | rand M]": the tag's new value (a missing tag counts as 0),
// stored as a signed 16-bit number. "rand" with a modulus below 1 gives 0.
void ApplyTagCommand(GameState& state, WStringView name, WStringView value, WStringView modulus);

// The game-state part of "node": the tags of the node left, its items and every "_done" tag are
// removed; the next node starts with 10 hints and its level time.
void AdvanceNode(GameState& state);
std::int16_t LevelTimeOfNode(std::int32_t node);

// The scene "scene WORD" enters: WORD itself, the current node's map for "map", and the
// location to return to for "last_location" (the map once that location is done, or once the
// timed mode has run out of time).
FixedWString<256> ChooseSceneName(const GameState& state, WStringView word);

// "sounds\NAME", with ".wav" added unless the name already has ".wav" or ".mp3" in it.
FixedWString<256> SoundPathFor(WStringView name);
// "sound\music\NAME.mp3".
FixedWString<256> MusicPathFor(WStringView name);
