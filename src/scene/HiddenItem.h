#pragma once
// A picture the player looks for in a hidden-object level. It carries the item properties the
// level builds its list from and its own found animation: it swells, pulses and shrinks away
// around its centre, then hides itself with its position, scale and opacity restored.
#include "scene/Object2D.h"

class HiddenItem : public Object2D {
public:
    HiddenItem();

    // The picture update, then the found animation.
    void Update(float elapsed) override;
    void CopyFrom(const SceneObject& other) override;
    // The picture's record, then the 'ITEM' chunk.
    void Save(RecordVisitor& out) override;
    void Load(RecordVisitor& in) override;

    // The level accepted a click on the item: the found animation starts, in front of the scene.
    void StartPickup();
    // Nonzero while the found animation runs: the item has been found.
    bool IsPickedUp() const { return pickupStep != 0; }

    std::int16_t partOfSet = 0;       // items with the same description form one list line
    std::int16_t bonusRoundOnly = 0;  // used only in the bonus round
    std::int16_t requiredItem = 0;    // always on the list
    std::int16_t reservedItem = 0;    // stored and carried only
    std::int16_t hintLevel = 0;       // run-time hint state, the level's
    std::int16_t pickupStep = 0;      // 0 not found, 1 to 4 the phase of the found animation
    float pickupScale = 1.0f;
    Vec3 savedPosition;  // where the item was when the animation started

private:
    void VisitItemChunk(RecordVisitor& v);
};
