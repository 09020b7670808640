#pragma once
// The verbs that act only on the queue and the game state: lock, unlock, wait, tag, removetag,
// state and removestate.
class VerbTable;

void RegisterStateVerbs(VerbTable& verbs);
