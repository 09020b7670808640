#pragma once
// The sidebar's inventory as the puzzles use it; every call is guarded by the sidebar's
// existence.
#include "platform/Text.h"

// The name of the item in the hand; empty when the hand is empty.
WStringView ItemInHand();
// Removes the item's tag and inventory entry and empties the hand.
void UseItem(WStringView name);
// Sets the item's tag, lists it and takes it into the hand.
void GiveItemIntoHand(WStringView name);
// Empties the inventory.
void ClearItems();
