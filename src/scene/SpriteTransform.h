#pragma once
// Where a picture's pixels land in the view. A tile is scaled about its own top-left corner,
// rotated by yaw, pitch and roll about the rotation centre (relative to that corner), then moved
// to its place; the view is orthographic, so depth never changes x and y. Roll alone turns the
// picture clockwise on the screen (y points down).
#include "scene/SceneObject.h"

// Row vectors: a point p becomes p * m. Yaw turns about y, pitch about x, roll about z; roll is
// applied first, then pitch, then yaw.
struct Rotation3 {
    float m[3][3];
    static Rotation3 FromYawPitchRoll(const YawPitchRoll& angles);
    Vec3 Apply(const Vec3& p) const;
};

// x' = xx * x + yx * y + dx, y' = xy * x + yy * y + dy.
struct SpriteTransform {
    float xx = 1, yx = 0, xy = 0, yy = 1, dx = 0, dy = 0;

    // Scale, then the rotation about `centre`, then the translation.
    static SpriteTransform Make(const Vec3& scale, const Vec3& centre, const YawPitchRoll& rotation,
                                const Vec3& translation);
    Vec2 Apply(float x, float y) const { return {xx * x + yx * y + dx, xy * x + yy * y + dy}; }
    // The same transform moved by (x, y) in the view.
    SpriteTransform Moved(float x, float y) const {
        SpriteTransform moved = *this;
        moved.dx += x;
        moved.dy += y;
        return moved;
    }
};

// Turns a view point back about `centre` for the pixel hit test: the rotation is built from the
// yaw, the pitch and the roll's opposite (2 pi - roll), in the plane of the view.
Vec2 TurnBack(Vec2 point, Vec2 centre, const YawPitchRoll& rotation);
