#pragma once
// The common base of everything a scene shows or reacts to: pictures, animations, hidden items,
// hotspots, particle systems, and the pictures and effects that code creates. It holds what
// every kind shares (name, placement, material, hit area, conditional texts, visibility, sound,
// fade, draw order and click priority) and the operations through which the scene, the event
// commands, the cursor and click handling and the screens drive objects.
//
// Fields are public: the event commands, screens and puzzles read and set them directly.
#include <cstdint>
#include <memory>

#include "platform/Text.h"
#include "scene/ConditionTextList.h"
#include "scene/KindTag.h"
#include "scene/PolygonRegion.h"
#include "scene/RecordVisitor.h"

class EventQueue;
class SceneObjectList;

struct Vec2 {
    float x = 0, y = 0;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

// Radians.
struct YawPitchRoll {
    float yaw = 0, pitch = 0, roll = 0;
};

// 0.0 to 1.0 each.
struct ColorValue {
    float r = 0, g = 0, b = 0, a = 0;
};

// View pixels; left and top inclusive, right and bottom exclusive.
struct HitRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(std::int32_t x, std::int32_t y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
};

// The optional groups of the common record, as bits of `groups`; never stored in files.
enum RecordGroup : std::uint32_t {
    kGroupPosition = 1,
    kGroupRotation = 2,
    kGroupMaterial = 4,
    kGroupEventHandling = 8,
};

// Fade states.
enum FadeState : std::int16_t { kFadeNone = 0, kFadeOut = 1, kFadeIn = 2 };

class SceneObject {
public:
    // One fade step: 25 ms and 8 units of opacity, so a full fade takes 32 steps.
    static constexpr float kFadeStepSeconds = 0.025f;
    static constexpr std::int16_t kFadeStepOpacity = 8;
    static constexpr std::size_t kMaxPolygonPoints = 100;

    SceneObject() = default;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // Virtual operations, in the order of the interface.
    virtual ~SceneObject();
    // Copies the text into `name`; the kinds load their picture or texture. True when the
    // object's resource is ready (never for the base).
    virtual bool SetName(WStringView text);
    // Draws once at (x, y, z) with the given opacity (-1 keeps the current one), shown and
    // enabled for that call; every field is restored afterwards.
    virtual void DrawAt(float x, float y, float z, std::int16_t drawOpacity);
    virtual void Draw() {}
    virtual void PreDraw() {}
    virtual void PostDraw() {}
    // Advances the fade. Kinds that override it call this first.
    virtual void Update(float elapsed);
    virtual void Click() {}
    // Pixel hit on the picture (2D kinds); the base has no picture.
    virtual bool HitTestPixels(std::int16_t x, std::int16_t y, bool alphaTest, bool requireVisible);
    // The polygon when there is one, else the rectangle; false when neither exists. The same
    // for every kind (final: the scene's pointer search calls it directly).
    virtual bool HitTest(std::int16_t x, std::int16_t y, bool requireVisible) final;
    virtual void BeginDrag(std::int16_t x, std::int16_t y);
    virtual void Drag(std::int16_t x, std::int16_t y);
    virtual void SyncScrollOrigin() {}
    // Copies what the common record stores except `reserved3`, `locked` and `hasZPriority`,
    // rebuilds the region, then calls SetName with the copied name. Kinds call their base first.
    virtual void CopyFrom(const SceneObject& other);
    // The object's record: tag, common record, then each layer's chunk (each layer calls its
    // base first). The visitor is the binary writer, or scenec's JSON writer.
    virtual void Save(RecordVisitor& out);
    // Reads the common record, then calls SetName with the loaded name; kinds read their chunk
    // after calling their base. The scene reader has consumed the tag already.
    virtual void Load(RecordVisitor& in);
    virtual void SetEnabled(bool enable);
    // Shows or hides by the visibility condition while enabled; stops the sound when disabled.
    virtual void RefreshVisibility();
    virtual bool IsVisible() const final { return enabled && shown; }
    virtual void Hide();
    virtual void Show();
    virtual void ReleaseDeviceObjects() {}
    virtual void RestoreDeviceObjects() {}

    // True when a click would run a script: a default event, or an event entry whose condition
    // holds now or mentions "use".
    bool HasClickEvent() const;
    // The first description whose condition holds (with useOnly, only entries whose condition
    // mentions "use"); else, without useOnly, the default description.
    void GetDescription(FixedWString<512>& out, bool useOnly) const;
    // The same walk over the events. True when an entry was taken, or (without useOnly) with
    // the default event, which may be empty: callers test the text's length.
    bool GetEvent(FixedWString<512>& out, bool useOnly) const;
    // The first cursor entry whose condition holds (a text that is not a number gives 0),
    // else `defaultCursor`.
    std::int16_t GetCursor() const;
    // Draw order: `sortingZ` when it is not 0.0, else the depth.
    float SortKey() const { return sortingZ != 0.0f ? sortingZ : position.z; }
    void AddDescription(WStringView condition, WStringView text) {
        descriptions.Add(condition, text);
    }
    void AddEvent(WStringView condition, WStringView text) { events.Add(condition, text); }
    void AddCursor(WStringView condition, WStringView text) { cursors.Add(condition, text); }
    void AddPolygonPoint(std::int32_t x, std::int32_t y);
    // Builds `polygonRegion` from the points in list order (none when there are no points).
    void BuildPolygonRegion();
    // What the commands `fade` and `fadea` do: fade out from 255 or in from 0, shown, with or
    // without a queue to notify with "fade" when the fade ends.
    void StartFade(bool fadeOut, EventQueue* notify);
    bool HasGroup(RecordGroup group) const { return (groups & group) != 0; }

    // Fields, in declaration order.
    YawPitchRoll rotation;
    Vec3 position;
    Vec2 dragAnchor;
    Vec3 rotationCentre;  // relative to the picture's top-left corner; not stored in files
    ColorValue diffuse{1, 1, 1, 1};
    ColorValue ambient{1, 1, 1, 1};
    ColorValue specular{0, 0, 0, 1};
    ColorValue emissive{0, 0, 0, 1};
    float power = 5.0f;
    float sortingZ = 0.0f;
    FixedWString<256> name;  // also the content path of the picture or texture
    FixedWString<256> defaultDescription;
    FixedWString<512> defaultEvent;
    FixedWString<256> visibilityCondition;
    ObjectEntryList descriptions;
    ObjectEntryList events;
    ObjectEntryList cursors;  // texts are cursor numbers in decimal
    KindTag kind = 0;
    std::int16_t imageWidth = 0, imageHeight = 0;
    bool enabled = false;
    bool shown = true;
    bool useAlpha = false;
    std::uint32_t reserved1 = 1;
    std::uint32_t reserved2 = 0;
    std::int16_t defaultCursor = 0;  // 0 to 16, the cursor table's numbers
    HitRect hitRect;
    Vec3 scale{1, 1, 1};
    std::uint32_t reserved3 = 1;
    float reserved4 = 2000.0f;
    EventQueue* notifyTarget = nullptr;  // gets commandDone("fade") / ("play"); not owned
    bool locked = false;
    bool ignoreWhenClicking = false;
    bool hasZPriority = false;
    std::uint32_t groups = 0;
    FixedWString<256> soundFile;
    bool soundLoop = false;
    std::int16_t soundStartFrame = 0;
    std::int16_t opacity = 255;
    PolygonPoints hitPolygon;
    std::unique_ptr<PolygonRegion> polygonRegion;  // change through BuildPolygonRegion only
    std::int16_t polygonPointCount = 0;
    std::int16_t fadeState = kFadeNone;
    float fadeClock = 0.0f;

protected:
    // The common record's fields in stored order, skipping the groups this kind does not carry.
    void VisitCommonRecord(RecordVisitor& v);

private:
    friend class SceneObjectList;
    // The scene's list that holds the object, which counts the polygon regions of its objects;
    // null outside a scene (tools, cursor pictures). Not owned.
    SceneObjectList* list_ = nullptr;

private:
    void FinishFade();
};
