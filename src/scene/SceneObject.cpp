#include "scene/SceneObject.h"

#include "platform/NameMatch.h"
#include "scene/SceneServices.h"

namespace {

bool MentionsUse(const ObjectEntryList::Entry& entry) {
    return ContainsNoCase(entry.condition.view(), u"use");
}

// The value of a decimal text as the cursor entries hold it: optional blanks and sign, then
// digits; anything else ends the number, and a text without digits is 0.
std::int16_t ParseCursorNumber(WStringView text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    std::int32_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i] - u'0');
        if (value > 32767) return 0;
    }
    return std::int16_t(negative ? -value : value);
}

bool LockedWhenStored(KindTag kind) {
    return kind == kTagObject2D || kind == kTagAnimation2D || kind == kTagHiddenItem ||
           kind == kTagBink;
}

void CopyColor(ColorValue& to, const ColorValue& from) {
    to.r = from.r;
    to.g = from.g;
    to.b = from.b;
}

}  // namespace

SceneObject::~SceneObject() = default;

bool SceneObject::SetName(WStringView text) {
    name = WString(text);  // the text may be this object's own name
    return false;
}

void SceneObject::DrawAt(float x, float y, float z, std::int16_t drawOpacity) {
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
    while (fadeClock >= kFadeStepSeconds) {
        fadeClock -= kFadeStepSeconds;
        if (fadeState == kFadeOut) {
            opacity = std::int16_t(opacity - kFadeStepOpacity);
            if (opacity <= 0) {
                opacity = 0;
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
    fadeState = kFadeNone;
    if (notifyTarget) NotifyCommandDone(notifyTarget, u"fade");
}

void SceneObject::StartFade(bool fadeOut, EventQueue* notify) {
    fadeState = fadeOut ? kFadeOut : kFadeIn;
    opacity = fadeOut ? 255 : 0;
    fadeClock = 0.0f;
    Show();
    notifyTarget = notify;
}

bool SceneObject::HitTestPixels(std::int16_t, std::int16_t, bool, bool) { return false; }

bool SceneObject::HitTest(std::int16_t x, std::int16_t y, bool requireVisible) {
    if (hitRect.IsEmpty() && !polygonRegion) return false;
    if (requireVisible && !IsVisible()) return false;
    if (polygonRegion && polygonPointCount != 0) return polygonRegion->Contains(x, y);
    return hitRect.Contains(x, y);
}

void SceneObject::BeginDrag(std::int16_t x, std::int16_t y) { dragAnchor = {float(x), float(y)}; }

void SceneObject::Drag(std::int16_t x, std::int16_t y) {
    if (locked) return;
    position.x += float(x) - dragAnchor.x;
    position.y += float(y) - dragAnchor.y;
    dragAnchor = {float(x), float(y)};
}

void SceneObject::CopyFrom(const SceneObject& other) {
    name = other.name;
    defaultDescription = other.defaultDescription;
    useAlpha = other.useAlpha;
    reserved1 = other.reserved1;
    position = other.position;
    rotation = other.rotation;
    CopyColor(diffuse, other.diffuse);
    CopyColor(ambient, other.ambient);
    CopyColor(specular, other.specular);
    CopyColor(emissive, other.emissive);
    power = other.power;
    reserved2 = other.reserved2;
    hitRect = other.hitRect;
    defaultEvent = other.defaultEvent;
    descriptions = other.descriptions;  // entries are owned values: copied one by one
    events = other.events;
    scale = other.scale;
    reserved4 = other.reserved4;
    visibilityCondition = other.visibilityCondition;
    ignoreWhenClicking = other.ignoreWhenClicking;
    soundFile = other.soundFile;
    soundLoop = other.soundLoop;
    soundStartFrame = other.soundStartFrame;
    sortingZ = other.sortingZ;
    defaultCursor = other.defaultCursor;
    cursors = other.cursors;
    hitPolygon = other.hitPolygon;
    polygonPointCount = std::int16_t(hitPolygon.size());
    BuildPolygonRegion();
    SetName(WString(name.view()));
}

void SceneObject::VisitCommonRecord(RecordVisitor& v) {
    v.BeginCommonRecord();
    if (v.NextFieldIsStored() && LockedWhenStored(kind)) locked = true;
    v.Field("name", name);
    v.Field("defaultDescription", defaultDescription);
    v.Field("useAlpha", useAlpha);
    v.Field("reserved1", reserved1);
    if (HasGroup(kGroupPosition)) {
        v.Field("position.x", position.x);
        v.Field("position.y", position.y);
        v.Field("position.z", position.z);
    }
    if (HasGroup(kGroupRotation)) {
        v.Field("rotation.yaw", rotation.yaw);
        v.Field("rotation.pitch", rotation.pitch);
        v.Field("rotation.roll", rotation.roll);
    }
    if (HasGroup(kGroupMaterial)) {
        v.Field("diffuse.r", diffuse.r);
        v.Field("diffuse.g", diffuse.g);
        v.Field("diffuse.b", diffuse.b);
        v.Field("ambient.r", ambient.r);
        v.Field("ambient.g", ambient.g);
        v.Field("ambient.b", ambient.b);
        v.Field("specular.r", specular.r);
        v.Field("specular.g", specular.g);
        v.Field("specular.b", specular.b);
        v.Field("emissive.r", emissive.r);
        v.Field("emissive.g", emissive.g);
        v.Field("emissive.b", emissive.b);
        v.Field("power", power);
    }
    v.Field("reserved2", reserved2);
    v.Field("hitRect.left", hitRect.left);
    v.Field("hitRect.top", hitRect.top);
    v.Field("hitRect.right", hitRect.right);
    v.Field("hitRect.bottom", hitRect.bottom);
    if (HasGroup(kGroupEventHandling)) {
        v.Field("defaultEvent", defaultEvent);
        v.Field("descriptions", descriptions);
        v.Field("events", events);
    }
    // A record that stores scale x but ends before y or z gives them the value of x.
    if (v.NextFieldIsStored()) scale.y = scale.z = -1.0f;
    v.Field("scale.x", scale.x);
    v.Field("reserved4", reserved4);
    v.Field("visibilityCondition", visibilityCondition);
    v.Field("scale.y", scale.y);
    v.Field("scale.z", scale.z);
    v.Field("reserved3", reserved3);
    v.Field("locked", locked);
    v.Field("ignoreWhenClicking", ignoreWhenClicking);
    v.Field("soundFile", soundFile);
    v.Field("soundLoop", soundLoop);
    v.Field("soundStartFrame", soundStartFrame);
    v.Field("sortingZ", sortingZ);
    v.Field("defaultCursor", defaultCursor);
    v.Field("cursors", cursors);
    v.Field("hitPolygon", hitPolygon);
    v.Field("hasZPriority", hasZPriority);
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
    if (scale.y == -1.0f) scale.y = scale.x;
    if (scale.z == -1.0f) scale.z = scale.x;
    SetName(WString(name.view()));
}

void SceneObject::SetEnabled(bool enable) {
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
    if (!soundFile.empty()) StopSoundFile(soundFile);
}

void SceneObject::Show() {
    shown = true;
    if (soundLoop && !soundFile.empty() && !IsSoundFilePlaying(soundFile)) PlayLoopingSound(soundFile);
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
    const auto* entry = events.First([useOnly](const auto& e) { return !useOnly || MentionsUse(e); },
                                     SceneConditionHolds);
    if (entry) {
        out = entry->text;
        return true;
    }
    if (useOnly) return false;
    out = defaultEvent;
    return true;
}

std::int16_t SceneObject::GetCursor() const {
    const auto* entry = cursors.First([](const auto&) { return true; }, SceneConditionHolds);
    return entry ? ParseCursorNumber(entry->text) : defaultCursor;
}

void SceneObject::AddPolygonPoint(std::int32_t x, std::int32_t y) {
    hitPolygon.push_back({x, y});
    ++polygonPointCount;
}

void SceneObject::BuildPolygonRegion() {
    if (hitPolygon.empty()) {
        polygonRegion.reset();
    } else {
        polygonRegion = std::make_unique<PolygonRegion>(hitPolygon);
    }
}
