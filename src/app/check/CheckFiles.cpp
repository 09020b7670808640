// The files that scene objects and music entries name: pictures (archives or loose files),
// the first frame of an animation, particle textures and sounds.
#include "app/check/CheckObjects.h"
#include "app/check/ContentChecker.h"
#include "scene/Hotspot.h"
#include "scene/KindTag.h"
#include "scene/Scene.h"
#include "scene/SceneObject.h"

namespace {

// The kinds whose name is the content path of a picture or texture.
bool NamesPicture(KindTag kind) {
    // A kind that is left out here is never looked up as a picture, so a new kind whose name is a
    // content path has to be added.
    return kind == kTagObject2D || kind == kTagAnimation2D || kind == kTagHiddenItem ||
           kind == kTagParticleSystem;
}

std::string Quoted(WStringView text) {
    return "\"" + Utf16ToUtf8(text) + "\"";
}

}  // namespace

std::string ObjectPlace(const SceneObject& object, std::size_t index) {
    // The index counts from 0 and the report from 1: index 4 becomes "object 5", followed by the
    // kind and the quoted name.
    return "object " + std::to_string(index + 1) + " (" + TagText(object.kind) + " " +
           Quoted(object.name.view()) + ")";
}

// Music is checked per scene, then the overload below takes each object with its index, which ends
// up in the report.
void ContentChecker::CheckObjectFiles() {
    for (const CheckedScene& checked : scenes_) {
        const std::string file = Utf16ToUtf8(checked.path);
        const Scene& scene = *checked.scene;
        for (std::size_t i = 0; i < scene.music.size(); ++i) {
            const WStringView path = scene.music[i].text.view();
            // An empty path means that the entry names no file, which is no error.
            if (!path.empty() && !FileExists(path))
                Report({file, "music " + std::to_string(i + 1)},
                       "the music " + Quoted(path) + " is missing");
        }
        const SceneObjectList& objects = *scene.objects;
        for (std::size_t i = 0; i < objects.size(); ++i) CheckObjectFiles(checked, *objects[i], i);
    }
}

void ContentChecker::CheckObjectFiles(const CheckedScene& checked, const SceneObject& object,
                                      std::size_t index) {
    const CheckPlace place{Utf16ToUtf8(checked.path), ObjectPlace(object, index)};
    if (NamesPicture(object.kind) && !PictureExists(object.name.view())) {
        Report(place, object.kind == kTagParticleSystem ? "its texture is missing"
                      : object.kind == kTagAnimation2D  ? "its first frame is missing"
                                                        : "its picture is missing");
    }
    // Shared by the three sound fields. An empty path is passed over, since an object may have no
    // sound.
    auto sound = [&](WStringView path, const char* what) {
        if (!path.empty() && !FileExists(path))
            Report(place, std::string(what) + " " + Quoted(path) + " is missing");
    };
    sound(object.soundFile.view(), "the sound");
    if (object.kind == kTagHotspot) {
        // The cast relies on the kind test just above: only an object tagged as a hotspot may be
        // read as one.
        const auto& hotspot = static_cast<const Hotspot&>(object);
        sound(hotspot.mouseOverSound.view(), "the mouse-over sound");
        sound(hotspot.clickSound.view(), "the click sound");
        // The mouse-over object is named, not pointed to, so the name is looked up in the
        // hotspot's own scene. An empty name asks for nothing.
        if (!hotspot.mouseOverObject.empty() &&
            !checked.scene->FindByName(hotspot.mouseOverObject.view(), 1, 0))
            Report(place, "its mouse-over object " + Quoted(hotspot.mouseOverObject.view()) +
                              " is not in the scene");
    }
}
