/*
 * Adds a found animation and an extra record chunk to a picture. StartPickup saves the position
 * and sets pickupStep to 1; from then on Update passes step and scale to StepPickup and applies
 * the frame it returns, until a frame reports the end and the item is put back and hidden. Save
 * and Load share one chunk routine.
 */
#include "scene/HiddenItem.h"

#include "scene/PickupAnimation.h"
#include "scene/SceneObjectFactory.h"

namespace {
const SceneKindRegistration<HiddenItem> kRegistration(kTagHiddenItem);
// The depth of a picked-up item: in front of the usual scene depths.
constexpr float kPickupDepth = 99.0f;
}  // namespace

HiddenItem::HiddenItem() {
    kind = kTagHiddenItem;
}

void HiddenItem::StartPickup() {
    pickupScale = 1.0f;
    pickupStep = 1;
    // Saved before the depth changes, so that the end of the animation brings back the old z as
    // well.
    savedPosition = position;
    position.z = kPickupDepth;
}

void HiddenItem::Update(float elapsed) {
    Object2D::Update(elapsed);
    if (pickupStep == 0) return;
    // Frames are worked out from the saved place, not from position, which each frame overwrites.
    const PickupFrame frame = StepPickup(pickupStep, pickupScale, elapsed, savedPosition.x,
                                         savedPosition.y, imageWidth, imageHeight);
    if (frame.ended) {
        opacity = 255;
        position = savedPosition;
        scale.x = scale.y = 1.0f;
        Hide();
        return;
    }
    if (frame.opacityChanged) opacity = frame.opacity;
    scale.x = scale.y = frame.scale;
    position.x = frame.x;
    position.y = frame.y;
}

void HiddenItem::CopyFrom(const SceneObject& other) {
    Object2D::CopyFrom(other);
    if (const auto* item = dynamic_cast<const HiddenItem*>(&other)) {
        partOfSet = item->partOfSet;
        bonusRoundOnly = item->bonusRoundOnly;
        requiredItem = item->requiredItem;
    }
}

void HiddenItem::Save(RecordVisitor& out) {
    Object2D::Save(out);
    VisitItemChunk(out);
}

void HiddenItem::Load(RecordVisitor& in) {
    Object2D::Load(in);
    VisitItemChunk(in);
}

void HiddenItem::VisitItemChunk(RecordVisitor& v) {
    if (!v.BeginChunk(kChunkItem)) return;
    // The order of these calls is the stored order for reading and writing alike. The reader goes
    // by count, not by name, so a new field belongs at the end.
    v.Field("partOfSet", partOfSet);
    v.Field("bonusRoundOnly", bonusRoundOnly);
    v.Field("requiredItem", requiredItem);
    v.Field("reservedItem", reservedItem);
    v.EndBlock();
}
