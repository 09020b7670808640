/*
 * Converts between a piece's position, its top-left corner, and its centre, and uses the current
 * scene to find the piece under a point. CentreOnPointer clamps the point first and then leaves
 * the conversion to PlaceCentre.
 */
#include "puzzles/DraggedPicture.h"

#include <algorithm>

#include "platform/Singletons.h"
#include "platform/ViewSize.h"
#include "scene/Scene.h"

namespace {

constexpr int kLeftmostX = 165;  // the sidebar's edge

}  // namespace

int PieceUnderPoint(std::span<SceneObject* const> pieces, int x, int y) {
    if (!g_currentScene) return -1;
    const SceneObject* found = g_currentScene->ObjectAt(static_cast<std::int16_t>(x),
                                                        static_cast<std::int16_t>(y), 0, true);
    if (!found) return -1;
    const auto it = std::find(pieces.begin(), pieces.end(), found);
    // An object outside the list that lies in front hides the piece beneath it, giving -1.
    return it == pieces.end() ? -1 : static_cast<int>(it - pieces.begin());
}

void RaiseAbove(SceneObject& piece, std::span<SceneObject* const> pieces) {
    int top = 0;
    for (const SceneObject* other : pieces)
        if (other) top = std::max(top, static_cast<int>(other->position.z));
    // Depths 2.7 and 1 give 2 + 1 = 3. A piece that is in the list counts itself too, so it rises
    // with every call.
    piece.position.z = static_cast<float>(top + 1);
}

PixelPoint CentreOf(const SceneObject& piece) {
    return {static_cast<int>(piece.position.x + piece.imageWidth / 2),
            static_cast<int>(piece.position.y + piece.imageHeight / 2)};
}

void PlaceCentre(SceneObject& piece, PixelPoint centre) {
    piece.position.x = static_cast<float>(centre.x - piece.imageWidth / 2);
    piece.position.y = static_cast<float>(centre.y - piece.imageHeight / 2);
}

void CentreOnPointer(SceneObject& piece, int x, int y) {
    // A pointer at x 100 puts the centre at 165, so half the piece may still overlap the sidebar.
    PlaceCentre(piece, {std::clamp(x, kLeftmostX, kViewWidth), std::clamp(y, 0, kViewHeight)});
}
