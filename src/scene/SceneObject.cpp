/*
 * Implements what scene objects share: their record, fade, hit test, dragging, visibility and the
 * choice of conditional texts. One list of fields drives loading, saving and copying; loading and
 * copying then rebuild the polygon region and end with the virtual SetName, when the other common
 * fields are in place. An object is visible only while both `enabled` and `shown` are set; the
 * visibility condition decides `shown` and is evaluated only when RefreshVisibility is called. An
 * object held by a scene's list also reports to it when its polygon region appears or goes.
 */
#include "scene/SceneObject.h"

#include "platform/NameMatch.h"
#include "scene/SceneObjectList.h"
#include "scene/SceneServices.h"

namespace {

// A plain search of the condition's text in any case. The condition is not evaluated, so an entry
// can count here while its condition does not hold.
bool MentionsUse(const ObjectEntryList::Entry& entry) {
    return ContainsNoCase(entry.condition.view(), u"use");
}

// The value of a decimal text as the cursor entries hold it: optional blanks and sign, then
// digits; anything else ends the number, and a text without digits is 0.
std::int16_t ParseCursorNumber(WStringView text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    // One sign at most is taken: "-12" gives -12, " +7x" gives 7, and "--5" gives 0 because the
    // second sign ends the number.
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    std::int32_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i] - u'0');
        // Tested after each digit, so `value` never exceeds 327679 and cannot overflow 32 bits. A
        // number out of range gives 0 and is not clamped: "32768" and "-32768" both do.
        if (value > 32767) return 0;
    }
    return std::int16_t(negative ? -value : value);
}

bool LockedWhenStored(KindTag kind) {
    return kind == kTagObject2D || kind == kTagAnimation2D || kind == kTagHiddenItem ||
           kind == kTagBink;
}

// No RecordGroup bit has this value, so it cannot be mistaken for a group.
constexpr std::uint32_t kAlwaysStored = 0;

// Every field of the common record in stored order, with the group that carries it
// (kAlwaysStored: every kind): field(name, group, the field of each object). Reading, writing
// and copying all walk this one list.
template <class Visit, class... Objects>
void WalkCommonFields(Visit&& field, Objects&... o) {
    // The order of these calls is the order in the binary record, so moving or inserting one
    // changes how existing files are read. With one object each call passes a single field; with
    // two it passes the same field of both, which is how CopyFrom pairs them.
    field("name", kAlwaysStored, o.name...);
    field("defaultDescription", kAlwaysStored, o.defaultDescription...);
    field("useAlpha", kAlwaysStored, o.useAlpha...);
    field("reserved1", kAlwaysStored, o.reserved1...);
    field("position.x", kGroupPosition, o.position.x...);
    field("position.y", kGroupPosition, o.position.y...);
    field("position.z", kGroupPosition, o.position.z...);
    field("rotation.yaw", kGroupRotation, o.rotation.yaw...);
    field("rotation.pitch", kGroupRotation, o.rotation.pitch...);
    field("rotation.roll", kGroupRotation, o.rotation.roll...);
    // Only r, g and b of each colour are walked. The `a` parts are neither stored nor copied, and
    // the target keeps its own.
    field("diffuse.r", kGroupMaterial, o.diffuse.r...);
    field("diffuse.g", kGroupMaterial, o.diffuse.g...);
    field("diffuse.b", kGroupMaterial, o.diffuse.b...);
    field("ambient.r", kGroupMaterial, o.ambient.r...);
    field("ambient.g", kGroupMaterial, o.ambient.g...);
    field("ambient.b", kGroupMaterial, o.ambient.b...);
    field("specular.r", kGroupMaterial, o.specular.r...);
    field("specular.g", kGroupMaterial, o.specular.g...);
    field("specular.b", kGroupMaterial, o.specular.b...);
    field("emissive.r", kGroupMaterial, o.emissive.r...);
    field("emissive.g", kGroupMaterial, o.emissive.g...);
    field("emissive.b", kGroupMaterial, o.emissive.b...);
    field("power", kGroupMaterial, o.power...);
    field("reserved2", kAlwaysStored, o.reserved2...);
    field("hitRect.left", kAlwaysStored, o.hitRect.left...);
    field("hitRect.top", kAlwaysStored, o.hitRect.top...);
    field("hitRect.right", kAlwaysStored, o.hitRect.right...);
    field("hitRect.bottom", kAlwaysStored, o.hitRect.bottom...);
    field("defaultEvent", kGroupEventHandling, o.defaultEvent...);
    field("descriptions", kGroupEventHandling, o.descriptions...);
    field("events", kGroupEventHandling, o.events...);
    field("scale.x", kAlwaysStored, o.scale.x...);
    field("reserved4", kAlwaysStored, o.reserved4...);
    field("visibilityCondition", kAlwaysStored, o.visibilityCondition...);
    field("scale.y", kAlwaysStored, o.scale.y...);
    field("scale.z", kAlwaysStored, o.scale.z...);
    field("reserved3", kAlwaysStored, o.reserved3...);
    field("locked", kAlwaysStored, o.locked...);
    field("ignoreWhenClicking", kAlwaysStored, o.ignoreWhenClicking...);
    field("soundFile", kAlwaysStored, o.soundFile...);
    field("soundLoop", kAlwaysStored, o.soundLoop...);
    field("soundStartFrame", kAlwaysStored, o.soundStartFrame...);
    field("sortingZ", kAlwaysStored, o.sortingZ...);
    field("defaultCursor", kAlwaysStored, o.defaultCursor...);
    field("cursors", kAlwaysStored, o.cursors...);
    field("hitPolygon", kAlwaysStored, o.hitPolygon...);
    field("hasZPriority", kAlwaysStored, o.hasZPriority...);
}

// Whether a field of the walk is the given member.
template <class Field, class Member>
bool Is(const Field& field, const Member& member) {
    // Compares addresses, so a field is recognised without relying on its name. The casts allow
    // fields of different types to be compared.
    return static_cast<const void*>(&field) == static_cast<const void*>(&member);
}

}  // namespace

SceneObject::~SceneObject() {
    // Takes this object's region out of the list's count. The list must therefore still exist when
    // an object that belongs to it is destroyed.
    if (list_ && polygonRegion) list_->CountPolygonRegions(-1);
}

bool SceneObject::SetName(WStringView text) {
    name = WString(text);  // the text may be this object's own name
    return false;
}

void SceneObject::DrawAt(float x, float y, float z, std::int16_t drawOpacity) {
    // Draw takes no arguments and works from the fields, so they are replaced for the call and put
    // back. `shown` is set directly because Show could also start the looping sound.
    const Vec3 savedPosition = position;
    const std::int16_t savedOpacity = opacity;
    const bool savedShown = shown, savedEnabled = enabled;
    position = {x, y, z};
    if (drawOpacity != -1) opacity = drawOpacity;
    shown = enabled = true;
    Draw();
    position = savedPosition;
    opacity = savedOpacity;
    shown = savedShown;
    enabled = savedEnabled;
}

void SceneObject::Update(float elapsed) {
    if (fadeState == kFadeNone) return;
    fadeClock += elapsed;
    // A long frame takes several steps and the rest is carried over: 0.06 s gives two steps, from
    // opacity 255 to 239, and leaves 0.01 s on the clock.
    while (fadeClock >= kFadeStepSeconds) {
        fadeClock -= kFadeStepSeconds;
        if (fadeState == kFadeOut) {
            // After 31 steps from 255 the opacity is 7, and the 32nd gives -1, which is set to 0.
            // Fading in reaches 248 after 31 steps, then 256, which is set to 255. The signed
            // 16-bit field holds both overshoots.
            opacity = std::int16_t(opacity - kFadeStepOpacity);
            if (opacity <= 0) {
                opacity = 0;
                // Hidden before the fade is finished, so the object is already out of sight when
                // the queue is notified.
                Hide();
                FinishFade();
                return;
            }
        } else if (fadeState == kFadeIn) {
            opacity = std::int16_t(opacity + kFadeStepOpacity);
            if (opacity >= 255) {
                opacity = 255;
                FinishFade();
                return;
            }
        } else {
            fadeState = kFadeNone;  // not a fade state: nothing to advance
            return;
        }
    }
}

void SceneObject::FinishFade() {
    // Cleared before the notification, so that a new fade started in response to it is not wiped
    // out.
    fadeState = kFadeNone;
    if (notifyTarget) NotifyCommandDone(notifyTarget, u"fade");
}

void SceneObject::StartFade(bool fadeOut, EventQueue* notify) {
    // A fade started during another replaces it together with its queue, and the earlier one ends
    // without a notification. A null `notify` makes the new fade silent as well.
    fadeState = fadeOut ? kFadeOut : kFadeIn;
    opacity = fadeOut ? 255 : 0;
    fadeClock = 0.0f;
    Show();
    notifyTarget = notify;
}

bool SceneObject::HitTestPixels(std::int16_t, std::int16_t, bool, bool) {
    return false;
}

bool SceneObject::HitTest(std::int16_t x, std::int16_t y, bool requireVisible) {
    // An object without any hit area fails here. An empty rectangle alone is not enough to fail,
    // since a polygon may stand in for it.
    if (hitRect.IsEmpty() && !polygonRegion) return false;
    if (requireVisible && !IsVisible()) return false;
    // The polygon decides alone: a point inside the rectangle but outside the polygon is a miss.
    // With a point count of 0 the rectangle is used even if a region exists.
    if (polygonRegion && polygonPointCount != 0) return polygonRegion->Contains(x, y);
    return hitRect.Contains(x, y);
}

void SceneObject::BeginDrag(std::int16_t x, std::int16_t y) {
    dragAnchor = {float(x), float(y)};
}

void SceneObject::Drag(std::int16_t x, std::int16_t y) {
    if (locked) return;
    // Moves by the pointer's change since the last call: an anchor of (100, 50) and a pointer at
    // (110, 45) shift the object by (10, -5). The anchor then follows the pointer, so the next
    // call adds only the new movement.
    position.x += float(x) - dragAnchor.x;
    position.y += float(y) - dragAnchor.y;
    dragAnchor = {float(x), float(y)};
}

void SceneObject::CopyFrom(const SceneObject& other) {
    // The group is ignored here, so fields of groups that this object does not carry are copied
    // too. `kind` and `groups` are not in the walk and stay as they are.
    WalkCommonFields(
        [this](const char*, std::uint32_t, auto& mine, const auto& theirs) {
            if (!Is(mine, reserved3) && !Is(mine, locked) && !Is(mine, hasZPriority)) mine = theirs;
        },
        *this, other);
    polygonPointCount = std::int16_t(hitPolygon.size());
    BuildPolygonRegion();
    SetName(WString(name.view()));
}

void SceneObject::VisitCommonRecord(RecordVisitor& v) {
    v.BeginCommonRecord();
    // Set before the walk, so a record that ends before `locked` leaves these kinds locked, while
    // one that stores the field overrides it.
    if (v.NextFieldIsStored() && LockedWhenStored(kind)) locked = true;
    WalkCommonFields(
        [&](const char* name, std::uint32_t group, auto& field) {
            // A skipped group takes no place in the record. `groups` must therefore be set before
            // loading and be the same as when the record was written, or every later field is read
            // from the wrong place.
            if (group != kAlwaysStored && !HasGroup(RecordGroup(group))) return;
            // A record that stores scale x but ends before y or z gives them the value of x.
            if (Is(field, scale.x) && v.NextFieldIsStored()) scale.y = scale.z = -1.0f;
            v.Field(name, field);
        },
        *this);
    v.EndBlock();
}

void SceneObject::Save(RecordVisitor& out) {
    out.ObjectTag(kind);
    VisitCommonRecord(out);
}

void SceneObject::Load(RecordVisitor& in) {
    VisitCommonRecord(in);
    polygonPointCount = std::int16_t(hitPolygon.size());
    BuildPolygonRegion();
    // The -1 is the mark set in VisitCommonRecord: a record ending after a scale x of 2 gives (2,
    // 2, 2). One that ends before scale x sets no mark and keeps the defaults of 1. A stored y or
    // z of -1 is also replaced by x.
    if (scale.y == -1.0f) scale.y = scale.x;
    if (scale.z == -1.0f) scale.z = scale.x;
    SetName(WString(name.view()));
}

void SceneObject::SetEnabled(bool enable) {
    // Set first, because RefreshVisibility chooses its branch by it.
    enabled = enable;
    RefreshVisibility();
}

void SceneObject::RefreshVisibility() {
    if (enabled) {
        if (visibilityCondition.empty() || SceneConditionHolds(visibilityCondition)) {
            Show();
        } else {
            Hide();
        }
        return;
    }
    // `shown` is left alone, since a disabled object is invisible anyway. The sound is stopped
    // whether or not it loops, unlike in Hide.
    if (!soundFile.empty()) StopSoundFile(soundFile);
}

void SceneObject::Show() {
    shown = true;
    // Testing for a playing sound lets Show be called repeatedly without starting the loop again.
    if (soundLoop && !soundFile.empty() && !IsSoundFilePlaying(soundFile))
        PlayLoopingSound(soundFile);
}

void SceneObject::Hide() {
    shown = false;
    if (soundLoop && !soundFile.empty()) StopSoundFile(soundFile);
}

bool SceneObject::HasClickEvent() const {
    if (!defaultEvent.empty()) return true;
    for (const auto& entry : events) {
        if (SceneConditionHolds(entry.condition) || MentionsUse(entry)) return true;
    }
    return false;
}

void SceneObject::GetDescription(FixedWString<512>& out, bool useOnly) const {
    // Cleared first, so with `useOnly` and no matching entry the caller gets an empty text, the
    // only sign that nothing was found.
    out.clear();
    const auto* entry = descriptions.First(
        [useOnly](const auto& e) { return !useOnly || MentionsUse(e); }, SceneConditionHolds);
    if (entry) {
        out = entry->text;
    } else if (!useOnly) {
        out = defaultDescription.view();
    }
}

bool SceneObject::GetEvent(FixedWString<512>& out, bool useOnly) const {
    out.clear();
    const auto* entry = events.First(
        [useOnly](const auto& e) { return !useOnly || MentionsUse(e); }, SceneConditionHolds);
    if (entry) {
        out = entry->text;
        return true;
    }
    // The default event does not stand in for a missing "use" entry, and `out` stays empty.
    if (useOnly) return false;
    out = defaultEvent;
    return true;
}

std::int16_t SceneObject::GetCursor() const {
    const auto* entry = cursors.First([](const auto&) { return true; }, SceneConditionHolds);
    // An entry that holds wins even when its text has no digits: the cursor is then 0 and not
    // `defaultCursor`.
    return entry ? ParseCursorNumber(entry->text) : defaultCursor;
}

void SceneObject::AddPolygonPoint(std::int32_t x, std::int32_t y) {
    // A new point has no effect on an existing region until BuildPolygonRegion is called, so add
    // all points first and build once.
    hitPolygon.push_back({x, y});
    ++polygonPointCount;
}

void SceneObject::BuildPolygonRegion() {
    const bool had = polygonRegion != nullptr;
    if (hitPolygon.empty()) {
        polygonRegion.reset();
    } else {
        polygonRegion = std::make_unique<PolygonRegion>(hitPolygon);
    }
    // Reports only the change: +1 when a region appears, -1 when it goes, and 0 when one replaces
    // another. `had` has to be taken before the region is replaced.
    if (list_) list_->CountPolygonRegions(int(polygonRegion != nullptr) - int(had));
}
